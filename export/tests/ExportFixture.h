#pragma once
// A project with a path and its database, for the module configuration tests.
#include "AOPcfgNoFileGen.h"
#include "CMainDoc.h"
#include "ProjectDatabase.h"
#include "TestSupport.h"

#include <memory>
#include <string>
#include <vector>

class ExportFixture : public ::testing::Test {
protected:
    ExportFixture()
    {
        doc.SetProjectPath(dir / "P.prj");
        doc.SetProjectName("Plant");
        doc.m_project.signature = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    }

    // The project database, created with the mapping tables on first use.
    ProjectDatabase& Db()
    {
        if (!db) {
            db = std::make_unique<ProjectDatabase>(dir / "P.db", ProjectDatabase::OpenMode::Create);
            db->CreateMappingTables();
        }
        return *db;
    }
    void Exec(const std::string& sql, std::initializer_list<ProjectDatabase::Value> values = {})
    {
        ASSERT_TRUE(Db().Execute(sql, values)) << sql << ": " << Db().LastError();
    }
    // A TAGs row; isParent -1 stores NULL.
    void AddTag(const std::string& tagName, const std::string& mmsPath, const std::string& dataType,
                const std::string& doType, int isParent, int isCmdTag = 0)
    {
        ProjectDatabase::Value parent = isParent < 0 ? ProjectDatabase::Value(nullptr) : ProjectDatabase::Value(int64_t(isParent));
        Exec("INSERT INTO TAGs (IEDName, tagName, MMSPath, dataType, DOType, isParent, isCmdTag) VALUES "
             "('IED1', ?1, ?2, ?3, ?4, ?5, ?6)",
             {tagName, mmsPath, dataType, doType, parent, int64_t(isCmdTag)});
    }
    // A REPORTS row of IED1.
    void AddReport(const std::string& tagName, const std::string& doType, const std::string& group = "")
    {
        Exec("INSERT INTO REPORTS (groupName, IEDname, tagName, dotype) VALUES (?1, 'IED1', ?2, ?3)",
             {group, tagName, doType});
    }
    // The text xmllint gives for an XPath expression on file, without its line end.
    static std::string XPath(const std::string& file, const std::string& expression)
    {
        std::string out;
        EXPECT_EQ(RunTool({"xmllint", "--xpath", expression, file}, &out), 0) << expression;
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    // The names of the explicit data entries of a configuration, in attribute order.
    static std::vector<std::string> ExplicitNames(const std::string& file)
    {
        std::vector<std::string> names;
        const int count = std::stoi(XPath(file, "count(//Explicit/Map[@iid='1024' and @aid >= 10])"));
        for (int k = 0; k < count; ++k)
            names.push_back(
                XPath(file, "string(//Explicit/Map[@iid='1024' and @aid='" + std::to_string(10 + k) + "']/@n)"));
        return names;
    }
    // The list the layout-only pass leaves for this project.
    std::vector<std::string> LayoutList(const std::string& mode = "explicit")
    {
        db.reset();
        SetProjectDocument(&doc);
        AOPcfgNoFileGen pass;
        pass.ComputeLayout(mode);
        SetProjectDocument(nullptr);
        return pass.ExplicitDataList();
    }
    void AddConfiguredIeds(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto slot = std::make_unique<CMainDoc::_IED_DEVICE>();
            slot->state = SlotState::Configured;
            slot->deviceName = "IED" + std::to_string(i + 1);
            doc.m_iedSlots.push_back(std::move(slot));
            doc.m_iedSlots.push_back(std::make_unique<CMainDoc::_IED_DEVICE>());  // a free slot
        }
    }

    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    TempDir dir;
    CMainDoc doc;
    std::unique_ptr<ProjectDatabase> db;
};
