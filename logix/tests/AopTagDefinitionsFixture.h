#pragma once
// A project with a path and its database for the tag definitions tests: the module configuration
// of the project is written first, then the tag definitions from the state it left.
#include "CAopTagDefinitionsWriter.h"
#include "CModuleConfigWriter.h"
#include "ExportFixture.h"
#include "LogixTestSupport.h"
#include "ScriptedUiServices.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class AopTagDefinitionsFixture : public ExportFixture {
protected:
    AopTagDefinitionsFixture() { Exec("PRAGMA synchronous = OFF"); }

    void AddGoose(const std::string& tagName)
    {
        Exec("INSERT INTO GOOSE (IEDname, tagName, rptid, datasetref, gcref, appid, mcmacadd, confrev) VALUES "
             "('IED1', ?1, 'g1', 'ds_g1', 'gc_g1', '0021', '01-0C-CD-01-00-21', '1')",
             {tagName});
    }
    // A structure of doType with its members (name, IEC type), subscribed by GOOSE.
    void AddSubscribedStructure(const std::string& tagName, const std::string& doType,
                                const std::vector<std::pair<std::string, std::string>>& members)
    {
        AddTag(tagName, tagName, "", doType, 1);
        for (const auto& [name, type] : members)
            AddTag(tagName + "." + name, name, type, doType, 0);
        AddGoose(tagName);
    }
    // A control structure "...$Oper" of the single point control type SPC_1.
    void AddControl(const std::string& tagName)
    {
        AddTag(tagName, "Oper", "", "SPC_1", 1, 1);
        for (const auto& [name, type] : std::vector<std::pair<const char*, const char*>>{
                 {"ctlVal", "BOOLEAN"}, {"origin$orCat", "Enum"}, {"origin$orIdent", "Octet64"},
                 {"ctlNum", "INT8U"}, {"T", "Timestamp"}, {"Test", "BOOLEAN"}, {"Check", "Check"}})
            AddTag(tagName + "." + name, name, type, "SPC_1", 0);
    }
    void AddPublished(const std::string& dataset, const std::string& type, int count, int start)
    {
        Exec("CREATE TABLE IF NOT EXISTS GooseOjbects (GooseName TEXT, DatasetName TEXT, MacAddress TEXT)");
        Exec("CREATE TABLE IF NOT EXISTS FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, "
             "StartOffset INTEGER, Is_kvx38d_61850z INTEGER)");
        Exec("INSERT INTO GooseOjbects VALUES ('G_' || ?1, ?1, '01-0C-CD-01-00-01')", {dataset});
        Exec("INSERT INTO FCDAObject VALUES (?1, ?2, ?3, ?4, 0)", {dataset, type, int64_t(count), int64_t(start)});
    }
    // Structured and plain GOOSE subscriptions over two input images, a control and a dataset.
    void AddFixtureProject()
    {
        for (int i = 0; i < 36; ++i) {
            const std::string n = std::to_string(i);
            AddSubscribedStructure("IED1$LD0$GGIO1$ST$Ind" + n, "SPS_1",
                                   {{"stVal", "BOOLEAN"}, {"q", "Quality"}, {"t", "Timestamp"}});
            const std::string flag = "IED1$LD0$GGIO2$ST$Flag" + n + "$stVal";
            AddTag(flag, flag, "BOOLEAN", "", 3);
            AddGoose(flag);
            if (i % 3 == 0) {
                const std::string count = "IED1$LD0$GGIO3$ST$Cnt" + n + "$stVal";
                AddTag(count, count, "INT16", "", 3);
                AddGoose(count);
            }
        }
        AddControl("IED1$LD0$CSWI1$CO$Pos$Oper");
        AddPublished("DS1", "INT", 2, 1);
        AddPublished("DS1", "BOOL", 3, 1);
    }
    // Normal-priority connections straight into the working state, one per polled value.
    void AddDataConnections(int count)
    {
        config.TypeRawSizes["BIG"] = 300;
        for (int i = 0; i < count; ++i) {
            _TAG_ROW row;
            row.tagName = "IED1$LD0$GGIO1$ST$V" + std::to_string(i);
            row.doType = "BIG";
            row.isParent = 3;
            row.isCmdTag = 1;
            config.TagRows.push_back(row);
        }
    }
    // A command entry of the type, whose value member has the module type valueType.
    void AddCommand(const std::string& tagName, const std::string& type, const std::string& valueType)
    {
        config.CommandParents.push_back({tagName, "Oper", type});
        config.TagTypes[tagName] = type;
        config.TypeSizes[type] = valueType == "DINT" || valueType == "REAL" ? 96 : 88;
        std::string key = type;
        std::replace(key.begin(), key.end(), '$', '_');
        config.TypeMemberLayouts[key] = {valueType + "#ctlVal#0", "BYTE#origin$orCat#0"};
    }

    std::string ExportConfiguration()
    {
        const std::string cfg = dir / "Plant.cfg";
        EXPECT_TRUE(CModuleConfigWriter(doc, config, l5x).WriteModuleConfig(cfg));
        return cfg;
    }
    // Writes the tag definitions of the export path dir/Plant.cfg; the file, checked by xmllint.
    std::string WriteDefinitions()
    {
        EXPECT_TRUE(CAopTagDefinitionsWriter(doc, config, l5x).WriteAopTagDefinitions(dir / "Plant.cfg"));
        const std::string file = dir / "Plant.xml";
        EXPECT_EQ(RunTool({"xmllint", "--noout", file}), 0);
        return file;
    }
    // The bytes of a member: its type's size times its dimension, a bit none, a structure the
    // sum of its template's members.
    static int MemberSize(const pugi::xml_document& xml, pugi::xml_node member)
    {
        const std::string type = member.attribute("DataType").value();
        const int dimension = member.attribute("Dimension") ? member.attribute("Dimension").as_int() : 1;
        int size = 0;
        if (type == "SINT" || type == "USINT")
            size = 1;
        else if (type == "INT" || type == "UINT")
            size = 2;
        else if (type == "DINT" || type == "UDINT" || type == "REAL")
            size = 4;
        else if (type == "LINT" || type == "ULINT" || type == "DREAL")
            size = 8;
        else if (type != "BIT")
            size = TemplateSize(xml, type);
        return size * dimension;
    }
    static int TemplateSize(const pugi::xml_document& xml, const std::string& name)
    {
        const pugi::xml_node type =
            xml.select_node(("//DataType[@Name='" + name + "']").c_str()).node();
        EXPECT_TRUE(type) << name;
        int size = 0;
        for (pugi::xml_node m : type.child("Members").children("Member"))
            size += MemberSize(xml, m);
        return size;
    }
    // Each templated connection's input members (a bit at its host) lie at the "Map o" offsets of
    // the configuration's high-priority input image of the same number.
    static void ExpectInputOffsetsAgree(const std::string& cfgFile, const std::string& file)
    {
        pugi::xml_document cfg, xml;
        ASSERT_TRUE(cfg.load_file(cfgFile.c_str()));
        ASSERT_TRUE(xml.load_file(file.c_str()));
        int connections = 0;
        for (pugi::xpath_node c : xml.select_nodes("//CIPConnection[@RPI='4']")) {
            const std::string number = c.node().attribute("CxnNumber").value();
            std::vector<int> expected, offsets;
            for (pugi::xpath_node map :
                 cfg.select_nodes(("//Connection[@No='" + number + "']/Input[@packing='U']/Map").c_str()))
                expected.push_back(map.node().attribute("o").as_int());
            int offset = 0, host = 0;
            for (pugi::xml_node m : c.node().child("InputTag").child("Members").children("Member")) {
                const std::string name = m.attribute("Name").value();
                if (std::string(m.attribute("DataType").value()) == "BIT")
                    offsets.push_back(host);
                else if (!m.attribute("Hidden") && name != "Data")
                    offsets.push_back(offset);
                if (name.rfind("ZZZZZZZZZZDI", 0) == 0)
                    host = offset;
                offset += MemberSize(xml, m);
            }
            EXPECT_EQ(offsets, expected) << "connection " << number;
            ++connections;
        }
        EXPECT_GT(connections, 0);
    }

    ModuleConfigState config;
    L5xExportState l5x;
};
