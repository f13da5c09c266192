/*
 * Exercises the application core's start-up and document handling against an in-memory profile and
 * a scripted UI. A fake module extension is registered process-wide to supply addresses and a
 * project signature. RecordingDoc stands in for the document, so each open request is captured as
 * a string instead of loading a project. The StartUp fixture writes the exported project file and
 * its profile entries, so the default case meets every condition for reopening and each test
 * breaks one of them. Other tests cover command-line parsing, the recent-file list and the PDF
 * documents built next to the program.
 */
#include "BuiltProgramApp.h"
#include "CAboutModel.h"
#include "CMainAppCore.h"
#include "CMainDoc.h"
#include "Profile.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Written both as the extension's signature and as the profile's PROJECT_SIGNATURE in SetUp, so by
// default the two match exactly.
const char* const kSignature = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

class FakeModuleExtension : public IModuleExtension {
public:
    // Each flag makes the matching query fail and leave its out-parameters untouched, so tests can
    // see whether the core keeps its earlier values.
    bool addressesOk = true;
    bool signatureOk = true;
    uint32_t ip = 0xC0A80A05, mask = 0xFFFFFF00, gateway = 0xC0A80A01;
    std::string signature = kSignature;

    // The signature is copied into out only on success; a failing call leaves the caller's string
    // as it was.
    bool GetProjectSignature(std::string& out) override
    {
        if (signatureOk)
            out = signature;
        return signatureOk;
    }
    bool GetModuleAddresses(uint32_t& i, uint32_t& m, uint32_t& g) override
    {
        if (addressesOk) {
            i = ip;
            m = mask;
            g = gateway;
        }
        return addressesOk;
    }
    // The remaining queries always report failure; none of the tests here needs their values.
    bool GetModuleLocation(std::string&, std::string&, std::string&) override { return false; }
    bool IsNewModule(bool&) override { return false; }
    bool IsOnline(bool&) override { return false; }
    bool SetConfiguration(const std::string&, const std::vector<uint8_t>&) override { return false; }
};

// A document that records what it was asked to open.
class RecordingDoc : public CMainDoc {
public:
    std::vector<std::string> opened;
    bool result = true;
    bool OpenProjectFile(const std::string& path, bool askForFolder) override
    {
        // The askForFolder flag is folded into the recorded string as " ask" or " noask", so one
        // vector comparison checks both the path and the flag.
        opened.push_back(path + (askForFolder ? " ask" : " noask"));
        // Setting result to false lets a test drive the core's failure message.
        return result;
    }
};

class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        // Creates a real file so the existence check for reopening passes by default; its content
        // is not a valid project, which ADamagedStartupFileIsReportedAndTheProjectStays relies on.
        exported = dir.Write("Plant.prj", "project");
        profile->WriteString("MAKECONFIG", "PROJECT_PATH", exported);
        profile->WriteString("MAKECONFIG", "PROJECT_SIGNATURE", kSignature);
    }
    // Unregisters the process-wide extension so a fake registered in one test does not reach later
    // tests.
    void TearDown() override { RegisterModuleExtension(nullptr); }

    // Returns the registered fake so a test can change its fields afterwards; the core reads them
    // only when it queries the extension.
    std::shared_ptr<FakeModuleExtension> Register()
    {
        auto fake = std::make_shared<FakeModuleExtension>();
        RegisterModuleExtension(fake);
        return fake;
    }
    // The addresses expected whenever no extension supplies them;
    // WithoutAModuleExtensionTheDefaultsStay shows ConnectAddOnProfile restores them even over an
    // earlier value.
    void ExpectDefaultAddresses()
    {
        EXPECT_EQ(app.m_moduleIpAddress, "192.168.0.250");
        EXPECT_EQ(app.m_moduleSubnetMask, "255.255.255.0");
        EXPECT_EQ(app.m_moduleGateway, "192.168.0.1");
    }

    // Declared before app and doc, so the memory profile and the scripted UI exist before those
    // are constructed and are destroyed after them.
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    std::string exported;
    CMainAppCore app;
    RecordingDoc doc;
};

}  // namespace

// Worked example: 0xC0A800FA splits into C0, A8, 00, FA and prints as 192.168.0.250.
TEST(FormatDottedAddress, MostSignificantByteFirst)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0x0A000001, "10.0.0.1"},
        {0, "0.0.0.0"},
        {0xC0A800FA, "192.168.0.250"},
        {0xFFFFFFFF, "255.255.255.255"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(CMainAppCore::FormatDottedAddress(value), text);
}

TEST_F(StartUp, ModuleExtensionGivesTheAddressesAndReopensTheExportedProject)
{
    // The fake's queries succeed and its signature matches the profile, so the exported project is
    // reopened with a folder prompt and no message is shown.
    Register();
    app.ConnectAddOnProfile(doc);
    EXPECT_EQ(app.m_moduleIpAddress, "192.168.10.5");
    EXPECT_EQ(app.m_moduleSubnetMask, "255.255.255.0");
    EXPECT_EQ(app.m_moduleGateway, "192.168.10.1");
    EXPECT_EQ(app.m_projectSignature, kSignature);
    EXPECT_NE(app.m_moduleExtension, nullptr);
    EXPECT_EQ(doc.opened, std::vector<std::string>{exported + " ask"});
    EXPECT_TRUE(ui->Messages().empty());
}

// The reopen is still attempted exactly once; its failure becomes exactly one message.
TEST_F(StartUp, AFailedReopenIsReported)
{
    Register();
    doc.result = false;
    app.ConnectAddOnProfile(doc);
    EXPECT_EQ(doc.opened.size(), 1u);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error in opening the previously saved project"});
}

// Each case uses a fresh core and document so earlier requests do not count, and registering again
// replaces the previous fake. The addresses are taken from the extension whether or not the
// project is reopened.
TEST_F(StartUp, NothingIsReopenedUnlessBothSignaturesMatchExactlyAndTheFileExists)
{
    struct Case {
        const char* name;
        std::string extensionSignature;
        std::string profileSignature;
        bool removeFile;
    } cases[] = {
        {"letter case differs", kSignature, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", false},
        {"other signature", "11111111-2222-3333-4444-555555555555", kSignature, false},
        {"extension without signature", "", kSignature, false},
        {"profile without signature", kSignature, "", false},
        {"both empty", "", "", false},
        {"project file gone", kSignature, kSignature, true},
    };
    for (const Case& c : cases) {
        auto fake = Register();
        fake->signature = c.extensionSignature;
        profile->WriteString("MAKECONFIG", "PROJECT_SIGNATURE", c.profileSignature);
        // The removal persists, so this case has to stay last.
        if (c.removeFile)
            std::remove(exported.c_str());
        CMainAppCore fresh;
        RecordingDoc target;
        fresh.ConnectAddOnProfile(target);
        EXPECT_TRUE(target.opened.empty()) << c.name;
        EXPECT_EQ(fresh.m_moduleIpAddress, "192.168.10.5") << c.name;
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(StartUp, WithoutAModuleExtensionTheDefaultsStay)
{
    app.m_moduleIpAddress = "1.2.3.4";
    app.ConnectAddOnProfile(doc);
    ExpectDefaultAddresses();
    EXPECT_EQ(app.m_moduleExtension, nullptr);
    EXPECT_TRUE(app.m_projectSignature.empty());
    EXPECT_TRUE(doc.opened.empty());
    EXPECT_TRUE(ui->Messages().empty());
}

// FindModuleExtension reports true once an extension is registered, even when both of its queries
// fail; the failed queries then change neither the addresses nor the stored signature.
TEST_F(StartUp, FailingExtensionCallsKeepTheDefaultsAndTheSignature)
{
    auto fake = Register();
    fake->addressesOk = false;
    fake->signatureOk = false;
    app.m_projectSignature = "earlier";
    EXPECT_TRUE(app.FindModuleExtension());
    ExpectDefaultAddresses();
    EXPECT_EQ(app.m_projectSignature, "earlier");
}

// The profile holds only the first 49 of 60 characters; the comparison uses the whole signature,
// so nothing is reopened, while the core still keeps all 60 characters.
TEST_F(StartUp, ALongSignatureIsComparedWhole)
{
    const std::string longSignature(60, 'A');
    auto fake = Register();
    fake->signature = longSignature;
    profile->WriteString("MAKECONFIG", "PROJECT_SIGNATURE", longSignature.substr(0, 49));
    app.ConnectAddOnProfile(doc);
    EXPECT_EQ(app.m_projectSignature, longSignature);
    EXPECT_TRUE(doc.opened.empty());
}

TEST_F(StartUp, TheCommandLineFileIsOpenedAsAProject)
{
    // The option starting with "--" is skipped and only the first remaining argument is kept, so
    // "second.prj" is ignored. The expected entry dir / "Line.prj ask" is the path plus
    // RecordingDoc's suffix.
    app.ParseCommandLine({"--verbose", dir / "Line.prj", "second.prj"});
    EXPECT_EQ(app.m_startupFileName, dir / "Line.prj");
    app.OpenStartupFile(doc);
    EXPECT_EQ(doc.opened, std::vector<std::string>{dir / "Line.prj ask"});

    CMainAppCore relative;
    // A relative name is made absolute against the current directory and normalised:
    // "sub/../Plant.prj" becomes the current directory followed by "/Plant.prj".
    relative.ParseCommandLine({"sub/../Plant.prj"});
    EXPECT_EQ(relative.m_startupFileName, std::filesystem::current_path().string() + "/Plant.prj");

    CMainAppCore none;
    // With no arguments the startup name stays empty and OpenStartupFile asks the document for
    // nothing.
    none.ParseCommandLine({});
    RecordingDoc untouched;
    none.OpenStartupFile(untouched);
    EXPECT_TRUE(untouched.opened.empty());
}

// The exported file only holds the word "project", so a real CMainDoc rejects it; one message
// names the file, and the new project keeps its name and its empty path.
TEST_F(StartUp, ADamagedStartupFileIsReportedAndTheProjectStays)
{
    CMainDoc real;
    real.NewProject();
    app.ParseCommandLine({exported});
    app.OpenStartupFile(real);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_TRUE(ui->LastMessage().starts_with("Error: The project file '" + exported + "' is damaged"));
    EXPECT_EQ(real.GetProjectName(), "Project 1");
    EXPECT_EQ(real.GetProjectPath(), "");
}

TEST_F(StartUp, ASavedStartupProjectIsOpenedAndTheStartupNameCleared)
{
    CMainDoc saved;
    saved.ResetProject();
    saved.SetProjectPath(dir / "Saved.prj");
    ASSERT_TRUE(saved.SaveProject());
    // The core is registered process-wide only while the startup file opens, and it is
    // unregistered before the checks so no later test sees it.
    SetMainAppCore(&app);
    CMainDoc real;
    real.ResetProject();
    app.ParseCommandLine({dir / "Saved.prj"});
    app.OpenStartupFile(real);
    SetMainAppCore(nullptr);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(real.GetProjectPath(), dir / "Saved.prj");
    EXPECT_TRUE(app.m_startupFileName.empty());
}

// Worked trace: adding p0 to p4 keeps the four newest, p4 p3 p2 p1; adding p2 again moves it to
// the top, giving p2 p4 p3 p1, and the profile's File1 to File4 follow that order.
TEST_F(StartUp, RecentFilesKeepFourNewestFirstAndDropMissingOnes)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(dir.Write("p" + std::to_string(i) + ".prj", "x"));
    for (const auto& p : paths)
        app.AddRecentFile(p);
    app.AddRecentFile(paths[2]);
    EXPECT_EQ(app.m_recentFiles.Entries(), (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}));
    EXPECT_EQ(profile->GetString("Recent File List", "File1"), paths[2]);
    EXPECT_EQ(profile->GetString("Recent File List", "File4"), paths[1]);

    // A second core loading from the same profile must rebuild the identical list.
    CMainAppCore reloaded;
    reloaded.LoadRecentFiles();
    EXPECT_EQ(reloaded.m_recentFiles.Entries(), app.m_recentFiles.Entries());

    // Opening moves the entry to the top; a missing file leaves the list and opens nothing.
    app.OpenRecentFile(2, doc);
    // Index 2 was p3, opened without a folder prompt and moved to the top: p3 p2 p4 p1.
    EXPECT_EQ(doc.opened, std::vector<std::string>{paths[3] + " noask"});
    EXPECT_EQ(app.m_recentFiles.Entry(0), paths[3]);
    std::remove(paths[4].c_str());
    // Index 2 is now p4, whose file is gone, so nothing opens, the list drops to p3 p2 p1 and the
    // profile loses File4.
    app.OpenRecentFile(2, doc);
    EXPECT_EQ(doc.opened.size(), 1u);
    EXPECT_EQ(app.m_recentFiles.Entries(), (std::vector<std::string>{paths[3], paths[2], paths[1]}));
    EXPECT_FALSE(profile->Has("Recent File List", "File4"));
    // An index past the end opens nothing.
    app.OpenRecentFile(7, doc);
    EXPECT_EQ(doc.opened.size(), 1u);
}

TEST(ProgramDocuments, BuiltBesideTheProgramAsPdf)
{
    // Each document must exist in the build folder and begin with the PDF signature "%PDF".
    for (const char* name : {CMainAppCore::kFossDocument, CMainAppCore::kReleaseNotes}) {
        const std::string path = std::string(ORVANTA_BIN_DIR) + "/" + name;
        const std::string text = ReadFileText(path);
        ASSERT_GT(text.size(), 4u) << path;
        EXPECT_EQ(text.substr(0, 4), "%PDF") << path;
    }
}

namespace {
// The Debian package that installed a shared library, found through its real path.
std::string PackageOf(const std::string& library)
{
    // canonical resolves symbolic links so dpkg is asked about the file itself; with the error
    // code a failure gives an empty path instead of throwing.
    std::error_code error;
    std::string path = std::filesystem::canonical(library, error).string();
    std::vector<std::string> candidates{path};
    // dpkg may have recorded the file without the /usr prefix, so "/usr/lib/x/libz.so.1" is also
    // tried as "/lib/x/libz.so.1".
    if (path.starts_with("/usr/"))
        candidates.push_back(path.substr(4));
    for (const std::string& candidate : candidates) {
        std::string out;
        // dpkg-query -S prints text like "zlib1g:amd64: /lib/x/libz.so.1"; everything before the
        // first colon, "zlib1g", is taken as the package.
        if (RunTool({"dpkg-query", "-S", candidate}, &out) == 0)
            return out.substr(0, out.find(':'));
    }
    // An empty result means no candidate path belonged to a package.
    return std::string();
}
}  // namespace

TEST(ProgramDocuments, FossListNamesEveryLinkedLibraryWithItsDebianVersion)
{
    const std::string program = std::string(ORVANTA_BIN_DIR) + "/Orvanta";
    // Skipped unless ldd, dpkg-query, Ghostscript's gs and the built program are all present.
    if (!HaveTool("ldd") || !HaveTool("dpkg-query") || !HaveTool("gs") || ReadFileText(program).empty())
        ORVANTA_SKIP() << "needs ldd, dpkg-query, gs and the built program";
    std::string linked, text;
    ASSERT_EQ(RunTool({"ldd", program}, &linked), 0);
    // Ghostscript's txtwrite device turns the FOSS PDF into plain text on standard output for the
    // row search below.
    ASSERT_EQ(RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=txtwrite", "-sOutputFile=-",
                       std::string(ORVANTA_BIN_DIR) + "/" + CMainAppCore::kFossDocument},
                      &text),
              0);
    // Each pair is a soname prefix to find in ldd's output and the component name that starts the
    // matching row of the document.
    const std::pair<const char*, const char*> libraries[] = {
        {"libwx_gtk3u_core-3.2.so", "wxWidgets"}, {"libpugixml.so", "pugixml"}, {"libexpat.so", "Expat"},
        {"libsqlite3.so", "SQLite"}, {"libz.so", "zlib"}, {"libminizip.so", "minizip"},
        {"liblzma.so", "liblzma"}, {"libb64.so", "libb64"}, {"libuuid.so", "libuuid"},
        {"libgtk-3.so", "GTK 3"},
    };
    for (auto [soname, component] : libraries) {
        const size_t at = linked.find(std::string(soname));
        ASSERT_NE(at, std::string::npos) << soname << " is not linked";
        const size_t arrow = linked.find("=> ", at);
        // For an ldd line "libz.so.1 => /lib/x/libz.so.1 (0x...)" the path runs from after "=> "
        // up to the next space: "/lib/x/libz.so.1".
        const std::string path = linked.substr(arrow + 3, linked.find(' ', arrow + 3) - arrow - 3);
        const std::string package = PackageOf(path);
        ASSERT_FALSE(package.empty()) << path;
        std::string version;
        ASSERT_EQ(RunTool({"dpkg-query", "-W", "-f=${Version}", package}, &version), 0);
        // The trailing space keeps a name from matching a longer one that starts with it; the row
        // runs to the end of that text line and must name both the package and its installed
        // version.
        const size_t line = text.find(std::string(component) + " ");
        ASSERT_NE(line, std::string::npos) << component;
        const std::string row = text.substr(line, text.find('\n', line) - line);
        EXPECT_NE(row.find(package), std::string::npos) << row;
        EXPECT_NE(row.find(version), std::string::npos) << row;
    }
}

TEST(ProgramDocuments, OpenSourceAndReleaseNotesOpenFromTheProgramFolder)
{
    // BuiltProgramApp points the program folder at the build output and records documents instead
    // of opening them, so the exact file names can be compared.
    BuiltProgramApp built;
    CMainAppCore& app = built.app;
    const std::vector<std::string>& opened = built.opened;
    EXPECT_TRUE(app.OpenSource());
    CAboutModel about(app, true);
    EXPECT_TRUE(about.OpenReleaseNotes());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          std::string(ORVANTA_BIN_DIR) + "/KVX38D-61850Z FOSS-BOM.pdf",
                          std::string(ORVANTA_BIN_DIR) + "/KVX38D-61850Z Configuration Manager Release Notes.pdf"}));

    TempDir empty;
    // With the folder pointed at an empty directory the document is not found, OpenSource reports
    // false and nothing more is recorded.
    app.m_programFolder = empty.Path();
    EXPECT_FALSE(app.OpenSource());
    EXPECT_EQ(opened.size(), 2u);
}

TEST(ProgramDocuments, AboutShowsTheBuildVersionWhileADocumentExists)
{
    CMainAppCore app;
    EXPECT_FALSE(CAboutModel::ProgramVersion().empty());
    // The bool given to CAboutModel says whether a document exists; without one the version text
    // is empty.
    EXPECT_EQ(CAboutModel(app, true).VersionText(), "Software Version : " + CAboutModel::ProgramVersion());
    EXPECT_EQ(CAboutModel(app, false).VersionText(), "");
    EXPECT_EQ(std::string(CAboutModel::kCaption), " About Dravken KVX38D-61850Z Configuration Manager");
}
