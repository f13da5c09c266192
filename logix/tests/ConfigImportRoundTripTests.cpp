// The demo project's configuration, carrying the project's files, opened again and exported a
// second time: the module configuration and the Logix file come out the same.
#include "CL5xWriter.h"
#include "CMainDoc.h"
#include "CModuleConfigWriter.h"
#include "CQorXml.h"
#include "Guid.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Every "File" element of an XML text, each on a line of its own.
std::string FileElements(const std::string& text)
{
    std::string elements;
    for (size_t at = text.find("<File "); at != std::string::npos; at = text.find("<File ", at)) {
        const size_t end = text.find("</File>", at) + 7;
        elements += "  " + text.substr(at, end - at) + "\n";
        at = end;
    }
    return elements;
}

struct Exported {
    std::string configuration;
    std::string logix;
};

class ConfigImportRoundTrip : public ::testing::Test {
protected:
    // The export of the open project into folder with the export and instruction dates masked.
    // Save As gives the project a new signature at every export; both runs get the same one here,
    // since the Logix file also carries it in its module configuration bytes.
    Exported Export(const std::string& folder)
    {
        fs::create_directories(folder);
        doc.m_project.signature = signature_;
        ModuleConfigState state;
        L5xExportState l5x;
        const std::string cfg = folder + "/Demo.cfg";
        EXPECT_TRUE(CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg));
        const L5xWriteResult logix = CL5xWriter(doc, state, l5x).WriteL5xProgram(cfg);
        EXPECT_EQ(logix.outcome, L5xWriteResult::Written) << logix.reason;
        return {ReadFileText(cfg),
                std::regex_replace(ReadFileText(logix.path), std::regex("(ExportDate|CreatedDate|EditedDate)=\"[^\"]*\""),
                                   "$1=\"\"")};
    }

    const std::string signature_ = NewGuidText();
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ScopedNoModuleExtension noExtension;
    TempDir dir;
    CMainDoc doc;
};

TEST_F(ConfigImportRoundTrip, DemoConfigurationCarryingItsProjectExportsTheSameAgain)
{
    const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo/";
    fs::create_directories(dir / "first");
    for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
        fs::copy_file(demo + name, dir / (std::string("first/") + name));
    ASSERT_TRUE(doc.OpenProjectFile(dir / "first/Demo.prj", false)) << ui->LastMessage();
    const Exported first = Export(dir / "first/export");
    ASSERT_FALSE(first.configuration.empty());

    // The package's "prj" and "db" elements and the IED file, inserted at the end of a copy.
    const std::string package = ReadFileText(dir / "first/Demo.prx");
    std::string inserted = FileElements(package);
    {
        Dravken::Formats::CQorXml xml;
        ASSERT_TRUE(xml.Open(dir / "ied.xml", false));
        xml.WriteStartElement("Files");
        ASSERT_TRUE(xml.AddFileElement(dir / "first/DemoRelay.icd", "C:\\Projects\\Demo\\DemoRelay.icd"));
        ASSERT_TRUE(xml.Close());
    }
    inserted += FileElements(ReadFileText(dir / "ied.xml"));
    std::string carrying = ReadFileText(dir / "first/export/Demo.cfg");
    const size_t end = carrying.rfind("</DeviceConfig>");
    ASSERT_NE(end, std::string::npos);
    carrying.insert(end, inserted);
    const std::string source = dir.Write("mail/Demo.cfg", carrying);
    ASSERT_EQ(RunTool({"xmllint", "--noout", source}), 0);

    fs::create_directories(dir / "second");
    ui->Clear();
    ui->QueueFolder(dir / "second");
    doc.NewProject();
    ASSERT_TRUE(doc.OpenProjectFile(source, true)) << ui->LastMessage();
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    EXPECT_EQ(doc.GetProjectPath(), dir / "second/Demo.prj");
    ASSERT_FALSE(doc.m_icdFiles.empty());
    EXPECT_EQ(doc.m_icdFiles.front()->path, dir / "second/SCLFiles/DemoRelay.icd");

    const Exported second = Export(dir / "second/export");
    EXPECT_EQ(second.configuration, first.configuration);
    EXPECT_EQ(second.logix, first.logix);
}

} // namespace
