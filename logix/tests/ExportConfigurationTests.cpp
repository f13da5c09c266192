// Export Configuration as the module button runs it, on a copy of the demo project: the five files,
// what the tools that read them say, the outcomes with their texts and profile values, and the
// hand-over to the add-on profile.
#include "CBridgeButnCore.h"
#include "CMainDoc.h"
#include "CompressFileLzma.h"
#include "FileHelpers.h"
#include "LogixExportWriters.h"
#include "LogixTestSupport.h"
#include "LzmaStreamCompressor.h"
#include "LzmaTestSupport.h"
#include "OrvantaProfile.h"
#include "Paths.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A format string with one %s, filled with out.c_str(), giving the expected success message.
const char* const kThreeFiles = "Three files were written to subdir '%s'";

// The Logix writers, with a folder put where the export's "current.tlz" will be written.
CBridgeButnCore::Writers BlockingTheTlz()
{
    // Starts from the real writers and replaces only the tag-definition writer with a wrapper.
    CBridgeButnCore::Writers writers = LogixExportWriters();
    // The wrapper captures the original writer by value, so calling write inside it does not
    // recurse.
    writers.writeAopTagDefinitions = [write = writers.writeAopTagDefinitions](
                                         CMainDoc& doc, ModuleConfigState& state, L5xExportState& l5x,
                                         const std::string& cfgPath) {
        // A directory named kTlzName is created in the folder of the ".cfg" path the writer
        // receives, so the later write of that file fails.
        fs::create_directory(fs::path(cfgPath).parent_path() / CBridgeButnCore::kTlzName);
        return write(doc, state, l5x, cfgPath);
    };
    return writers;
}

// The module extension of the folder-backed stand-in, with calls that can be made to fail.
class FailingModuleExtension : public FolderModuleExtension {
public:
    using FolderModuleExtension::FolderModuleExtension;
    // When failIsNew is set, the call returns false without reaching the folder-backed base.
    bool IsNewModule(bool& isNew) override { return !failIsNew && FolderModuleExtension::IsNewModule(isNew); }
    bool SetConfiguration(const std::string& definitions, const std::vector<uint8_t>& tlz) override
    {
        // When failSet is set, the call fails without storing anything in the folder.
        return !failSet && FolderModuleExtension::SetConfiguration(definitions, tlz);
    }
    bool failIsNew = false;
    bool failSet = false;
};

class ExportConfiguration : public ::testing::Test {
public:
    // The four demo files are copied into the temporary folder, so each test changes only its own
    // copies.
    ExportConfiguration()
    {
        const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo/";
        for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
            fs::copy_file(demo + name, dir / name);
        fs::create_directory(out);
        EXPECT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
        // Messages from opening the project are cleared, so each test sees only what the export
        // shows.
        ui->Clear();
    }

    // Save As to Plant.prj, then the ".cfg" dialog answered with these names in turn ("" cancels).
    void Export(const std::vector<std::string>& cfgNames = {"Plant.cfg"})
    {
        // The first queued answer goes to Save As. Each following answer goes to one opening of
        // the ".cfg" dialog, in order, and an empty name queues a cancel.
        ui->QueueFile(dir / "Plant.prj");
        for (const std::string& name : cfgNames) {
            if (name.empty())
                ui->QueueFileCancel();
            else
                ui->QueueFile(out + "/" + name);
        }
        core->OnExportConfiguration();
    }
    // The export folder: name -> content.
    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> files;
        // Anything that is not a regular file is recorded as "<dir>", so a folder placed among the
        // files still changes the map.
        for (const auto& entry : fs::directory_iterator(out))
            files[entry.path().filename().string()] = entry.is_regular_file() ? ReadFileText(entry.path()) : "<dir>";
        return files;
    }
    // Reads from the kMakeConfig section, with "" when the key is missing.
    std::string ProfileValue(const char* key) { return (*profile).GetString(OrvantaProfile::kMakeConfig, key, ""); }
    // The files of an earlier export, marked so that a replacement shows.
    std::map<std::string, std::string> EarlierExport()
    {
        // Each file's content names the file, so a replaced file differs from its earlier text and
        // a kept file compares equal.
        for (const char* name : {"Plant.cfg", "Plant.xml", "Plant.L5X", "Plant.cid", "current.tlz"})
            dir.Write("out/" + std::string(name), std::string("earlier ") + name);
        return Folder();
    }
    std::string Failed(const std::string& reason) const
    {
        // The failure text names the export folder as given in out.
        return "Export Configuration failed: " + reason + "\nNo file in '" + out + "' was changed.";
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ScopedNoModuleExtension noExtension;
    TempDir dir;
    // Members are initialised in declaration order. out is built from dir, declared above it, and
    // core from doc, also declared above.
    const std::string out = dir / "out";
    CMainDoc doc;
    std::unique_ptr<CBridgeButnCore> core = Core(LogixExportWriters());

    std::unique_ptr<CBridgeButnCore> Core(CBridgeButnCore::Writers writers)
    {
        // The provider returns fixed module addresses. The ".cid" check below looks for the first
        // one.
        return std::make_unique<CBridgeButnCore>(
            doc, std::move(writers), [] { return ModuleAddresses{"10.1.2.3", "10.1.2.1", "255.255.0.0"}; });
    }
};

TEST_F(ExportConfiguration, WritesFiveFilesThatTheirToolsAccept)
{
    if (!HaveTool("xmllint") || !HaveTool("xz") || !HaveTool("xxd"))
        ORVANTA_SKIP() << "xmllint, xz or xxd is not installed";
    // An empty SharedDir result means the schema folder is missing, and the test is skipped.
    const std::string schema = SharedDir("xsd").empty() ? "" : SharedDir("xsd") + "/SCL-2007B.xsd";
    if (schema.empty())
        ORVANTA_SKIP() << "../shared/xsd is absent";
    Export();

    EXPECT_EQ(doc.GetProjectPath(), dir / "Plant.prj");
    const std::map<std::string, std::string> files = Folder();
    std::set<std::string> names;
    for (const auto& [name, content] : files)
        names.insert(name);
    // The export folder must hold exactly these five names and nothing else.
    EXPECT_EQ(names, (std::set<std::string>{"Plant.cfg", "Plant.xml", "Plant.L5X", "Plant.cid", "current.tlz"}));

    const std::string cfg = out + "/Plant.cfg";
    for (const char* name : {"Plant.cfg", "Plant.xml", "Plant.L5X"})
        EXPECT_EQ(RunTool({"xmllint", "--noout", out + "/" + name}), 0) << name;
    // Only the ".cid" is validated against the SCL schema. The other three are checked for
    // well-formedness only.
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema", schema, out + "/Plant.cid"}), 0);
    EXPECT_NE(files.at("Plant.cid").find("10.1.2.3"), std::string::npos) << "the module's own address";

    std::string decompressed;
    ASSERT_EQ(RunTool({"xz", "--format=lzma", "-dc", out + "/current.tlz"}, &decompressed), 0);
    EXPECT_TRUE(decompressed == files.at("Plant.cfg"));
    // Fed while the ".cfg" was written, byte for byte what compressing the finished file gives.
    ASSERT_EQ(CompressFileLzma(cfg, dir / "whole.tlz"), LzmaResult::Ok);
    if (HaveTool("cmp"))
        EXPECT_EQ(RunTool({"cmp", dir / "whole.tlz", out + "/current.tlz"}), 0);
    else
        EXPECT_TRUE(ReadFileText(dir / "whole.tlz") == files.at("current.tlz"));
    std::string header;
    // Reads the first 13 bytes of the compressed file: a fixed 5-byte prefix, then 8 size bytes.
    ASSERT_EQ(RunTool({"xxd", "-p", "-l", "13", out + "/current.tlz"}, &header), 0);
    std::string size;
    // The ".cfg" length is emitted least significant byte first. For example, 300 (0x12c) gives
    // "2c01000000000000".
    for (uint64_t length = files.at("Plant.cfg").size(), i = 0; i < 8; ++i, length >>= 8)
        size += Format("%02x", static_cast<unsigned>(length & 0xff));
    EXPECT_EQ(header, "5d00000001" + size + "\n");

    // The only message is the success text. The profile then records the ".cfg" path, the project
    // signature and the saved project path.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{Format(kThreeFiles, out.c_str())});
    EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), cfg);
    EXPECT_EQ(ProfileValue(OrvantaProfile::kProjectSignature), doc.m_project.signature);
    EXPECT_EQ(ProfileValue(OrvantaProfile::kProjectPath), dir / "Plant.prj");
    EXPECT_FALSE(doc.m_project.signature.empty());

    // The ".cfg" dialog: after Save As, in the user's folder while "EXPORT" is empty.
    const FileDialogRequest& request = ui->Records().at(1).file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "Dravken Gateway Configuration files (*.cfg)|*.cfg|XML Files (*.xml)|*.xml");
    EXPECT_EQ(request.initialName, "Plant");
    // With EXPORT empty, the dialog starts in the home folder.
    EXPECT_EQ(request.initialFolder, HomeFolder());
    EXPECT_TRUE(request.overwritePrompt);
    // After the run, the wait cursor is fully released and no progress window is left shown.
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    EXPECT_FALSE(ui->ProgressShown());
}

TEST_F(ExportConfiguration, SecondExportReplacesEveryFileAndStartsInTheLastFolder)
{
    const std::map<std::string, std::string> earlier = EarlierExport();
    (*profile).WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, out + "/Old.cfg");
    Export();
    const std::map<std::string, std::string> files = Folder();
    // The same five names remain, and each content differs from the earlier marked text.
    ASSERT_EQ(files.size(), earlier.size());
    for (const auto& [name, content] : earlier)
        EXPECT_NE(files.at(name), content) << name << " was not replaced";
    EXPECT_EQ(ui->Records().at(1).file.initialFolder, out);
}

// Another file of the export would overwrite the chosen one: the dialog comes again.
TEST_F(ExportConfiguration, NamesOfTheOtherExportFilesAreAskedAgain)
{
    // Each of the first four names is rejected, including the case-changed "plant.CID" and
    // "CURRENT.TLZ". Each rejection shows one message and reopens the dialog. The fifth, "Plant"
    // without an extension, is accepted.
    Export({"Plant.xml", "Plant.L5X", "plant.CID", "CURRENT.TLZ", "Plant"});
    std::vector<std::string> expected;
    for (const char* name : {"Plant.xml", "Plant.L5X", "plant.CID", "CURRENT.TLZ"})
        expected.push_back(Format("The configuration cannot be saved as '%s': another file of the export uses that "
                                  "name. Choose a name ending in .cfg.",
                                  name));
    expected.push_back(Format(kThreeFiles, out.c_str()));
    EXPECT_EQ(ui->Messages(), expected);
    // The accepted name "Plant" gets the ".cfg" extension added.
    EXPECT_EQ(Folder().count("Plant.cfg"), 1u) << "a name without extension gets .cfg";
    EXPECT_EQ(Folder().size(), 5u);
}

TEST_F(ExportConfiguration, ChosenNameIsAskedAgainWritingNothing)
{
    // The rejected name is followed by a cancel, so nothing is written. EXPORT stays empty because
    // no name was accepted.
    Export({"Plant.xml", ""});
    EXPECT_TRUE(Folder().empty());
    EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), "");
}

// Outcomes that stop before any file is changed; the profile is written once the ".cfg" was chosen.
TEST_F(ExportConfiguration, StopsLeaveTheExportFolderAsItWas)
{
    // One stop outcome: how it is arranged, the ".cfg" answers, the expected message and whether
    // EXPORT gets written.
    struct Case {
        const char* what;
        std::function<void(ExportConfiguration&)> arrange;
        std::vector<std::string> names;  // the ".cfg" dialog's answers
        std::string message;             // "" none
        bool profileWritten;
    };
    // The last three cases stop after the ".cfg" was chosen, so EXPORT holds its path even though
    // no file changed. The first two stop before that.
    const std::vector<Case> cases = {
        {"Save As cancelled", [](ExportConfiguration& t) { t.ui->QueueFileCancel(); }, {}, "", false},
        {".cfg dialog cancelled", nullptr, {""}, "", false},
        {"compression: target", [](ExportConfiguration& t) { t.core = t.Core(BlockingTheTlz()); },
         {"Plant.cfg"}, Failed("\"current.tlz\" could not be written (error -2)"), true},
        {"compression: encoder",
         [](ExportConfiguration& t) {
             // The compressor is built with kNoMemory passed in, and this case expects error -3.
             t.core->startCompression = [] {
                 return std::make_unique<LzmaStreamCompressor>(LzmaStreamCompressor::kQueueLimit, &kNoMemory);
             };
         },
         {"Plant.cfg"}, Failed("\"current.tlz\" could not be written (error -3)"), true},
        {"tag definitions",
         [](ExportConfiguration& t) { t.core = t.Core({nullptr, LogixExportWriters().writeL5xProgram}); },
         {"Plant.cfg"}, Failed("the tag definitions could not be written"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->Clear();
        (*profile).WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, "");
        const std::map<std::string, std::string> earlier = EarlierExport();
        // A fresh core for each case drops any writers or compressor set by the previous case's
        // arrange.
        core = Core(LogixExportWriters());
        if (c.arrange)
            c.arrange(*this);
        // The "Save As cancelled" arrange has already queued a cancel for the first dialog, so no
        // project answer is queued for it. Every other case answers Save As before its ".cfg"
        // answers.
        if (c.what != std::string("Save As cancelled"))
            ui->QueueFile(dir / "Plant.prj");
        for (const std::string& name : c.names)
            name.empty() ? ui->QueueFileCancel() : ui->QueueFile(out + "/" + name);
        // Comparing thread counts before and after shows that the compression thread does not
        // outlive the run.
        const std::size_t threads = ThreadCount();
        core->OnExportConfiguration();
        EXPECT_EQ(ThreadCount(), threads) << "the compression ends with the run";
        EXPECT_EQ(Folder(), earlier);
        EXPECT_EQ(ui->Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), c.profileWritten ? out + "/Plant.cfg" : "");
    }
}

// A plain file where the export folder should be: no private folder can be made there.
TEST_F(ExportConfiguration, ExportFolderThatCannotHoldTheNewFiles)
{
    // A plain file named "sub" in out, where the chosen ".cfg" expects a folder.
    dir.Write("out/sub", "a plain file");
    const std::map<std::string, std::string> earlier = Folder();
    ui->QueueFile(dir / "Plant.prj");
    ui->QueueFile(out + "/sub/Plant.cfg");
    core->OnExportConfiguration();
    EXPECT_EQ(Folder(), earlier);
    ASSERT_EQ(ui->Messages().size(), 1u);
    // The message must start with the failure text. It names "out/sub" as the folder that kept its
    // files.
    EXPECT_EQ(ui->Messages()[0].rfind("Export Configuration failed: no folder for the new files could be made in it", 0), 0u)
        << ui->Messages()[0];
    EXPECT_NE(ui->Messages()[0].find("No file in '" + out + "/sub' was changed."), std::string::npos);
    // The ".cfg" had been accepted before the failure, so EXPORT still records it.
    EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), out + "/sub/Plant.cfg");
}

// Beyond a connection limit: the limit's message, nothing changed, "EXPORT" written.
TEST_F(ExportConfiguration, ConnectionLimitsStopTheExport)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is not installed";
    struct Case {
        // 56 * 124 = 6944 values need 56 images, one past 55. The second case keeps 6760
        // subscribed values, within 55, and adds 171 * 125 = 21375 polled values, one connection
        // past 170.
        int subscribed;  // REAL values subscribed by GOOSE (124 fill a high-priority connection)
        int polled;      // REAL values polled (125 fill a normal-priority connection)
        const char* message;
    };
    const Case cases[] = {
        {56 * 124, 0,
         "Can not proceed with Export configuration.\nMapped tags has breached the Maximum High Priority "
         "Connections Limit."},
        {55 * 124 - 60, 171 * 125,
         "Can not proceed with Export configuration.\nMapped tags has breached the Maximum Connections Limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // After the first case's Export the project is Plant.prj, so later cases edit Plant.db,
        // the database the export actually reads.
        const std::string db = doc.GetProjectPath().empty() ? dir / "Demo.db" : SetExtension(doc.GetProjectPath(), "db");
        // The earlier GEN rows are deleted first, so each case starts from the demo data plus only
        // its own rows. %% leaves one % for LIKE after Format.
        ASSERT_EQ(RunTool({"sqlite3", db,
                           Format("DELETE FROM TAGs WHERE tagName LIKE 'DemoRelay$LD0$GEN%%';"
                                  "DELETE FROM GOOSE WHERE tagName LIKE 'DemoRelay$LD0$GEN%%';"
                                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
                                  "INSERT INTO TAGs (IEDName, tagName, MMSPath, dataType, DOType, isParent, isCmdTag) "
                                  "SELECT 'DemoRelay', 'DemoRelay$LD0$GENS' || (i / 100) || '$MX$G' || i || '$mag$f', "
                                  "'DemoRelayLD0/GENS' || (i / 100) || '$MX$G' || i || '$mag$f', 'FLOAT32', '', 3, 0 FROM n;"
                                  "INSERT INTO GOOSE (IEDname, tagName, rptid, datasetref, gcref, appid, mcmacadd, confrev) "
                                  "SELECT 'DemoRelay', tagName, 'g1', 'ds_g1', 'gc_g1', '0021', '01-0C-CD-01-00-21', '1' "
                                  "FROM TAGs WHERE tagName LIKE 'DemoRelay$LD0$GENS%%';"
                                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
                                  "INSERT INTO TAGs (IEDName, tagName, MMSPath, dataType, DOType, isParent, isCmdTag) "
                                  "SELECT 'DemoRelay', 'DemoRelay$LD0$GENP' || (i / 100) || '$MX$P' || i || '$mag$f', "
                                  "'DemoRelayLD0/GENP' || (i / 100) || '$MX$P' || i || '$mag$f', 'FLOAT32', '', 3, 1 FROM n;",
                                  c.subscribed, std::max(c.polled, 1))}),
                  0);
        ui->Clear();
        (*profile).WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, "");
        const std::map<std::string, std::string> earlier = EarlierExport();
        const std::size_t threads = ThreadCount();
        Export();
        // Threads are compared because the stop can come after the compression has already been
        // fed part of the ".cfg".
        EXPECT_EQ(ThreadCount(), threads) << "the half-fed compression is stopped";
        EXPECT_EQ(Folder(), earlier);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui->Records().back().icon, MsgIcon::Error);
        // The limit check happens after the ".cfg" was chosen, so EXPORT is written even though
        // nothing changed.
        EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), out + "/Plant.cfg");
    }
}

// A damaged number in the project database: the export ends at once with one message naming table,
// row and column, and the export folder keeps every byte. Without the check the first case loops
// 2^31 times and the second overflows the member number.
TEST_F(ExportConfiguration, DamagedDatabaseValuesStopTheExportAtOnce)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is not installed";
    const std::string db = dir / "Demo.db";
    auto first = [&](const std::string& query) {
        std::string text;
        EXPECT_EQ(RunTool({"sqlite3", db, query}, &text), 0) << query;
        // sqlite3 ends its output with a newline, which is dropped. Empty output is returned as
        // is.
        return text.empty() ? text : text.substr(0, text.size() - 1);
    };
    const std::string group = first("SELECT TagName FROM FCDAObject WHERE Datatype = 'BOOL' ORDER BY rowid LIMIT 1");
    const std::string object = first("SELECT GooseName FROM GooseOjbects ORDER BY rowid LIMIT 1");
    const std::string tag = first("SELECT tagName FROM TAGs ORDER BY rowid LIMIT 1");
    const std::string report = first("SELECT tagName FROM REPORTS ORDER BY rowid LIMIT 1");
    ASSERT_FALSE(group.empty() || object.empty() || tag.empty() || report.empty());
    // The first BOOL row must have Is_stVal 1 for the FCDAObject cases below to apply.
    ASSERT_EQ(first("SELECT Is_stVal FROM FCDAObject WHERE TagName = '" + group + "'"), "1");

    struct Case {
        std::string change;
        std::string damage;
    };
    // Each case puts one value outside the range quoted in its expected message. The message names
    // the table, the row's key and the column.
    const std::vector<Case> cases = {
        {"UPDATE FCDAObject SET DataCount = 2147483647 WHERE TagName = '" + group + "'",
         "FCDAObject row '" + group + "' has DataCount 2147483647 (allowed 1 to 1260)"},
        {"UPDATE FCDAObject SET StartOffset = 2147483647, DataCount = 2 WHERE TagName = '" + group + "'",
         "FCDAObject row '" + group + "' has StartOffset 2147483647 (allowed 1 to 9999)"},
        {"UPDATE FCDAObject SET DataCount = -1 WHERE TagName = '" + group + "'",
         "FCDAObject row '" + group + "' has DataCount -1 (allowed 1 to 1260)"},
        {"UPDATE FCDAObject SET StartOffset = -5 WHERE TagName = '" + group + "'",
         "FCDAObject row '" + group + "' has StartOffset -5 (allowed 1 to 9999)"},
        {"UPDATE Dataset SET ByteCount = -28", "Dataset row 'DemoPublish' has ByteCount -28 (allowed 0 to 1260)"},
        {"UPDATE GooseOjbects SET AppID = '1099511627776'",
         "GooseOjbects row '" + object + "' has AppID 1099511627776 (allowed 0 to 65535)"},
        {"UPDATE GooseOjbects SET VlanPriority = '70000'",
         "GooseOjbects row '" + object + "' has VlanPriority 70000 (allowed 0 to 4095)"},
        {"UPDATE TAGs SET connNum = 2147483648 WHERE rowid = (SELECT min(rowid) FROM TAGs)",
         "TAGs row '" + tag + "' has connNum 2147483648 (allowed 0 to 225)"},
        {"UPDATE REPORTS SET intpd = -1", "REPORTS row '" + report + "' has intpd -1 (allowed 0 to 2147483647)"},
    };
    // A dump of the valid database is taken once. Each case rebuilds the current database from it
    // plus one change, so the damages never accumulate.
    const std::string valid = first(".dump");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string project = doc.GetProjectPath();
        // The first case damages Demo.db. After its Export saved the project as Plant.prj, later
        // cases damage Plant.db.
        const std::string current = SetExtension(project, "db");
        // The database is removed so sqlite3 creates it fresh from the dump rather than replaying
        // the dump onto existing tables.
        fs::remove(current);
        ASSERT_EQ(RunTool({"sqlite3", current, valid + "\n" + c.change}), 0);
        ui->Clear();
        (*profile).WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, "");
        const std::map<std::string, std::string> earlier = EarlierExport();
        const std::size_t threads = ThreadCount();
        Export();
        EXPECT_EQ(ThreadCount(), threads) << "the compression stopped with the export";
        EXPECT_EQ(Folder(), earlier);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The project database is damaged: " + c.damage +
                                                           ". Export Configuration was stopped."});
        EXPECT_EQ(ui->Records().back().icon, MsgIcon::Error);
        // The damage is found after the ".cfg" was chosen, so EXPORT is written.
        EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), out + "/Plant.cfg");
    }
}

// An exception out of a writer leaves no thread and no file behind.
TEST_F(ExportConfiguration, ExceptionFromAWriterStopsTheCompression)
{
    const std::map<std::string, std::string> earlier = EarlierExport();
    CBridgeButnCore::Writers throwing = LogixExportWriters();
    // A writer that throws instead of returning, to check the cleanup on an exception.
    throwing.writeAopTagDefinitions = [](CMainDoc&, ModuleConfigState&, L5xExportState&, const std::string&) -> bool {
        throw std::runtime_error("writer broke");
    };
    core = Core(throwing);
    const std::size_t threads = ThreadCount();
    // The exception reaches the caller of OnExportConfiguration. The thread count and the folder
    // must still be as they were before.
    EXPECT_THROW(Export(), std::runtime_error);
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(Folder(), earlier);
}

// Registers the failable extension, backed by the "aop" folder, so the export can hand its result
// over. State writes the online and new-module flags that the extension reports.
class ExportHandOver : public ExportConfiguration {
protected:
    ExportHandOver()
    {
        fs::create_directory(stand);
        extension = std::make_shared<FailingModuleExtension>(stand);
        RegisterModuleExtension(extension);
    }
    void State(bool online, bool newModule)
    {
        FolderModuleExtension::State state;
        state.online = online;
        state.newModule = newModule;
        ASSERT_TRUE(FolderModuleExtension::WriteState(stand, state));
    }
    // True if either file that a hand-over stores appears in the extension's folder.
    bool HandedOver() const { return FileExists(stand + "/configuration.xml") || FileExists(stand + "/current.tlz"); }

    const std::string stand = dir / "aop";
    std::shared_ptr<FailingModuleExtension> extension;
};

TEST_F(ExportHandOver, OnlineWithANewModuleHandsTheWholeDefinitionsAndTlzOver)
{
    State(true, true);
    Export();
    const std::string three = Format(kThreeFiles, out.c_str());
    const std::string confirmation = "Configuration exported to Add-On Profile successfully.\n\nFiles exported to "
                                     "the folder '" + out + "'\n- Plant.L5X\n- Plant.cid";
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{three, confirmation}));
    EXPECT_EQ(ui->Records().back().caption, "Project Export");
    std::string definitions = ReadFileText(out + "/Plant.xml");
    // The definitions must exceed 4096 characters, so a hand-over limited to one read would be
    // caught.
    ASSERT_GT(definitions.size(), 4096u) << "longer than the 4,095 characters of one read";
    // The handed-over definitions hold no CR or LF, so both are removed before comparing.
    std::erase(definitions, '\r');
    std::erase(definitions, '\n');
    EXPECT_TRUE(ReadFileText(stand + "/configuration.xml") == definitions);
    EXPECT_TRUE(ReadFileText(stand + "/current.tlz") == ReadFileText(out + "/current.tlz"));
    // The core keeps the registered extension after the hand-over.
    EXPECT_EQ(core->HeldModuleExtension(), extension);
}

TEST_F(ExportHandOver, RefusalsAndFailuresHandNothingOver)
{
    struct Case {
        const char* what;
        bool online, newModule, failIsNew, failSet;
        std::string message;
        std::string caption;
    };
    // An online existing module and a failed IsNewModule stop before SetConfiguration, under the
    // program's title. A failed SetConfiguration reports under "Project Export".
    const std::vector<Case> cases = {
        {"online, existing module", true, false, false, false,
         "The project cannot be exported for an existing module while Studio 5000 is online with the controller.",
         "Orvanta"},
        {"IsNewModule fails", true, false, true, false,
         "The project cannot be exported: the Add-On Profile did not report whether Studio 5000 is online with the "
         "controller.",
         "Orvanta"},
        {"SetConfiguration fails", false, true, false, true, "Problem encountered sending XML document to AOP.",
         "Project Export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->Clear();
        State(c.online, c.newModule);
        extension->failIsNew = c.failIsNew;
        extension->failSet = c.failSet;
        Export();
        EXPECT_EQ(ui->Messages(), (std::vector<std::string>{Format(kThreeFiles, out.c_str()), c.message}));
        // The "Orvanta" caption in a case stands for ProgramTitle(); other captions are compared
        // as written.
        EXPECT_EQ(ui->Records().back().caption, c.caption == "Orvanta" ? ProgramTitle() : c.caption);
        EXPECT_FALSE(HandedOver());
        EXPECT_EQ(ProfileValue(OrvantaProfile::kExport), out + "/Plant.cfg");
        // A refused or failed hand-over still leaves all five export files written.
        EXPECT_EQ(Folder().size(), 5u);
    }
}

// The confirmation names the files this run wrote.
TEST_F(ExportHandOver, ConfirmationNamesTheFilesWritten)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is not installed";
    // Offline with a new module, so every run below reaches SetConfiguration.
    State(false, true);
    const std::string head =
        "Configuration exported to Add-On Profile successfully.\n\nFiles exported to the folder '" + out + "'";

    // The Logix writer refuses: the earlier ".L5X" goes, the ".cid" is named alone.
    EarlierExport();
    // This L5X writer shows its own message and returns Refused. The earlier ".L5X" is then gone,
    // and the confirmation lists only the ".cid".
    CBridgeButnCore::Writers refusing = LogixExportWriters();
    refusing.writeL5xProgram = [](CMainDoc&, ModuleConfigState&, L5xExportState&, const std::string&, std::string&) {
        ShowMessage("refused");
        return LogixFileOutcome::Refused;
    };
    core = Core(refusing);
    Export();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"refused", head + "\n- 'Plant.cid'"}));
    EXPECT_EQ(Folder().count("Plant.L5X"), 0u);
    EXPECT_TRUE(HandedOver());

    // No publications: no ".cid" written, the earlier one stays; the Logix file alone.
    ui->Clear();
    dir.Write("out/Plant.cid", "earlier Plant.cid");
    // The project is now Plant.prj, so its database is edited. With no publications no ".cid" is
    // written, and the earlier one keeps its text.
    ASSERT_EQ(RunTool({"sqlite3", dir / "Plant.db", "DELETE FROM GooseOjbects; DELETE FROM FCDAObject; DELETE FROM Dataset;"}), 0);
    core = Core(LogixExportWriters());
    Export();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{Format(kThreeFiles, out.c_str()), head + "\n- 'Plant.L5X'"}));
    EXPECT_EQ(Folder().at("Plant.cid"), "earlier Plant.cid");

    // Neither: the first line alone.
    ui->Clear();
    // With the L5X writer refusing and no publications, no file is listed and the confirmation is
    // its first line alone.
    core = Core(refusing);
    Export();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"refused", "Configuration exported to Add-On Profile successfully."}));
}

}  // namespace
