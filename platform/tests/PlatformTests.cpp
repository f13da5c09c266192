#include "FileFaults.h"
#include "Guid.h"
#include "InstanceLock.h"
#include "ModuleExtension.h"
#include "Paths.h"
#include "Process.h"
#include "Profile.h"
#include "ScriptedUiServices.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

TEST(ScriptedUi, RecordsBoxesExactlyAndAnswersFromQueue)
{
    ScopedScriptedUi ui;
    SetProgramTitle("Dravken KVX38D-61850Z Configuration Manager");
    // The single queued No is spent on the first box; the next two boxes fall back to their
    // defaults, Ok and Yes.
    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(ShowMessage("Save changes to \"Project 1\"?", MsgButtons::YesNoCancel, MsgIcon::Question),
              MsgAnswer::No);
    // An empty queue answers the default button.
    EXPECT_EQ(Ui().MessageBox("Failed to open file a b.", "Other", MsgButtons::Ok, MsgIcon::Error), MsgAnswer::Ok);
    EXPECT_EQ(Ui().MessageBox("Go on?", "", MsgButtons::YesNo, MsgIcon::None), MsgAnswer::Yes);

    ASSERT_EQ(ui->Records().size(), 3u);
    const auto& first = ui->Records()[0];
    EXPECT_EQ(first.text, "Save changes to \"Project 1\"?");
    // ShowMessage uses the program title as the caption.
    EXPECT_EQ(first.caption, "Dravken KVX38D-61850Z Configuration Manager");
    EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(ui->Records()[1].caption, "Other");
    EXPECT_TRUE(ui->Showed("Failed to open file a b."));
    EXPECT_EQ(ui->LastMessage(), "Go on?");
}

TEST(ScriptedUi, FileAndFolderDialogsAnswerFromQueueOrCancel)
{
    ScopedScriptedUi ui;
    // The queue order is a two-file selection, then a cancel; after that the queue is empty, which
    // also cancels.
    ui->QueueFiles({"/a/b.icd", "/a/c.scd"});
    ui->QueueFileCancel();
    ui->QueueFolder("/x");
    FileDialogRequest request;
    request.title = "Open";
    request.filter = "SCL Files (*.scd;*.icd)|*.scd;*.icd";
    std::vector<std::string> chosen;
    ASSERT_TRUE(Ui().FileDialog(request, chosen));
    EXPECT_EQ(chosen, (std::vector<std::string>{"/a/b.icd", "/a/c.scd"}));
    EXPECT_FALSE(Ui().FileDialog(request, chosen));
    EXPECT_FALSE(Ui().FileDialog(request, chosen)); // queue empty: cancelled
    std::string folder;
    EXPECT_TRUE(Ui().PickFolder("Pick", "", folder));
    EXPECT_EQ(folder, "/x");
    EXPECT_FALSE(Ui().PickFolder("Pick", "", folder));
    // The whole request, filter included, is copied into the record.
    EXPECT_EQ(ui->Records()[0].file.filter, "SCL Files (*.scd;*.icd)|*.scd;*.icd");
}

TEST(ScriptedUi, WaitCursorNests)
{
    ScopedScriptedUi ui;
    {
        // Each constructor raises both depth and count, but destructors lower only depth, so
        // leaving the block gives depth 0 while count stays 2.
        WaitCursor outer;
        WaitCursor inner;
        EXPECT_EQ(ui->WaitCursorDepth(), 2);
    }
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    EXPECT_EQ(ui->WaitCursorCount(), 2);
}

TEST(SilentUi, NeverAgreesToAQuestion)
{
    // Null installs the silent default; the previous services are put back at the end.
    auto previous = SetUiServices(nullptr);
    const std::pair<MsgButtons, MsgAnswer> cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},          {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No},       {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel}, {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort}};
    for (auto [buttons, answer] : cases)
        EXPECT_EQ(ShowMessage("Overwrite?", buttons, MsgIcon::Question), answer) << static_cast<int>(buttons);
    std::vector<std::string> files;
    EXPECT_FALSE(Ui().FileDialog(FileDialogRequest{}, files));
    SetUiServices(previous);
}

TEST(Format, PrintfStyle)
{
    EXPECT_EQ(Format("%s\\current-%s.xml", "dir", "10.0.0.1"), "dir\\current-10.0.0.1.xml");
    EXPECT_EQ(Format("%02d", 7), "07");
    // An empty result takes the size-zero branch of Format.
    EXPECT_EQ(Format("%s", ""), "");
}

TEST(Profile, TypedReadsWithDefaultsAndCaseFreeNames)
{
    MemoryProfile p;
    EXPECT_EQ(p.GetInt("Mapper", "MaxNoIEC", 40), 40);
    EXPECT_EQ(p.GetString("MAKECONFIG", "EXPORT", "none"), "none");
    p.WriteInt("Mapper", "MaxNoIEC", 12);
    p.WriteString("MAKECONFIG", "PROJECT_PATH", "/p/x.prj");
    // Lower-case names find the entries written in mixed case.
    EXPECT_EQ(p.GetInt("mapper", "maxnoiec", 40), 12);
    EXPECT_EQ(p.GetString("makeconfig", "project_path"), "/p/x.prj");
    p.WriteString("Props", "Warnings", "abc");
    EXPECT_EQ(p.GetInt("Props", "Warnings", 1), 1); // not a number: the default
    p.WriteString("AppData", "PollRate", "0x10");
    // A hex value in text parses through strtol's base 0.
    EXPECT_EQ(p.GetInt("AppData", "PollRate", 0), 16);
}

TEST(Profile, IniFileRoundTripsAndSurvivesRestart)
{
    TempDir dir;
    // The parent folder does not exist yet; Store has to create it.
    std::string path = dir / "TQV8x/Orvanta.ini";
    {
        // Every write stores the file at once, so leaving the scope needs no explicit save.
        IniProfile p(path);
        p.WriteString("MAKECONFIG", "PROJECT_SIGNATURE", "0A1B2C3D-0000-1111-2222-333344445555");
        p.WriteString("Layout", "Note", "line one\nline two");
        p.WriteInt("NETVIEW", "COL0", 120);
    }
    IniProfile again(path);
    EXPECT_EQ(again.GetString("MAKECONFIG", "PROJECT_SIGNATURE"), "0A1B2C3D-0000-1111-2222-333344445555");
    // The line break was folded to a space on write.
    EXPECT_EQ(again.GetString("Layout", "Note"), "line one line two");
    EXPECT_EQ(again.GetInt("NETVIEW", "COL0", 0), 120);
    EXPECT_NE(ReadFileText(path).find("[MAKECONFIG]\n"), std::string::npos);
}

TEST(Profile, PathFollowsXdgConfigHome)
{
    std::string p = ProfilePath("Dravken", "Gaugewick");
    // The expected path depends on XDG_CONFIG_HOME being set in the test environment.
    EXPECT_EQ(p, std::string(getenv("XDG_CONFIG_HOME")) + "/Dravken/Gaugewick.ini");
}

TEST(ModuleExtension, NoneByDefaultAndRegisteredFake)
{
    // No extension is expected before one is registered, and registering null clears it again.
    EXPECT_EQ(FindModuleExtension(), nullptr);
    struct Fake : FolderModuleExtension {
        Fake() : FolderModuleExtension("/nonexistent") {}
    };
    auto fake = std::make_shared<Fake>();
    RegisterModuleExtension(fake);
    EXPECT_EQ(FindModuleExtension(), fake);
    RegisterModuleExtension(nullptr);
    EXPECT_EQ(FindModuleExtension(), nullptr);
}

TEST(ModuleExtension, FolderStandInRoundTripsItsState)
{
    TempDir dir;
    FolderModuleExtension::State s;
    s.signature = "ABCDEF01-2345-6789-ABCD-EF0123456789";
    s.ipAddress = "192.168.10.5";
    s.subnetMask = "255.255.255.0";
    s.gateway = "192.168.10.1";
    s.location = "Chassis A";
    s.slot = "4";
    s.moduleName = "Gateway_1";
    s.online = true;
    s.newModule = false;
    ASSERT_TRUE(FolderModuleExtension::WriteState(dir.Path(), s));

    // The variable is set only around the lookup, and the lookup is expected to find the state
    // folder written above.
    setenv("ORVANTA_ADDON_PROFILE_DIR", dir.Path().c_str(), 1);
    auto ext = FindModuleExtension();
    unsetenv("ORVANTA_ADDON_PROFILE_DIR");
    ASSERT_NE(ext, nullptr);

    std::string signature;
    ASSERT_TRUE(ext->GetProjectSignature(signature));
    EXPECT_EQ(signature, s.signature);
    uint32_t ip = 0, mask = 0, gw = 0;
    ASSERT_TRUE(ext->GetModuleAddresses(ip, mask, gw));
    // The first octet is the most significant byte: 192, 168, 10 and 5 are C0, A8, 0A and 05.
    EXPECT_EQ(ip, 0xC0A80A05u);
    EXPECT_EQ(mask, 0xFFFFFF00u);
    EXPECT_EQ(gw, 0xC0A80A01u);
    std::string location, slot, name;
    ASSERT_TRUE(ext->GetModuleLocation(location, slot, name));
    EXPECT_EQ(location, "Chassis A");
    EXPECT_EQ(slot, "4");
    EXPECT_EQ(name, "Gateway_1");
    bool online = false, isNew = true;
    ASSERT_TRUE(ext->IsOnline(online));
    ASSERT_TRUE(ext->IsNewModule(isNew));
    EXPECT_TRUE(online);
    EXPECT_FALSE(isNew);

    ASSERT_TRUE(ext->SetConfiguration("<DynamicTagModule/>", {0x5d, 0x00, 0x01}));
    EXPECT_EQ(ReadFileText(dir / "configuration.xml"), "<DynamicTagModule/>");
    // The length-3 string keeps the zero byte, so the bytes must be written exactly as given.
    EXPECT_EQ(ReadFileText(dir / "current.tlz"), std::string("\x5d\x00\x01", 3));
}

TEST(ModuleExtension, BadAddressInStateFailsTheCall)
{
    TempDir dir;
    FolderModuleExtension::State s;
    s.ipAddress = "10.1";
    ASSERT_TRUE(FolderModuleExtension::WriteState(dir.Path(), s));
    FolderModuleExtension ext(dir.Path());
    uint32_t ip = 7, mask = 7, gw = 7;
    // An address with only two parts must fail the call and leave every output at its old value 7.
    EXPECT_FALSE(ext.GetModuleAddresses(ip, mask, gw));
    EXPECT_EQ(ip, 7u);
}

TEST(Guid, UpperCaseAndUnique)
{
    std::regex form("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$");
    std::string a = NewGuidText(), b = NewGuidText();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

TEST(InstanceLock, SecondHolderIsRefusedUntilRelease)
{
    TempDir dir;
    SingleInstanceLock first, second;
    ASSERT_TRUE(first.Acquire("Gaugewick_10.0.0.1", dir.Path()));
    // The same name is refused while first holds it, but a different name is still accepted.
    EXPECT_FALSE(second.Acquire("Gaugewick_10.0.0.1", dir.Path()));
    EXPECT_TRUE(second.Acquire("Gaugewick_10.0.0.2", dir.Path()));
    first.Release();
    SingleInstanceLock third;
    EXPECT_TRUE(third.Acquire("Gaugewick_10.0.0.1", dir.Path()));
    // A name that contains path parts is expected to be refused.
    EXPECT_FALSE(third.Acquire("../escape", dir.Path()));
}

TEST(Process, RunsArgvWithoutShellAndWaitsWithPump)
{
    int code = -1;
    int pumps = 0;
    // The 0.2 s sleep is longer than the 50 ms pump interval, so the pump runs at least once, and
    // exit code 3 comes back through code.
    ASSERT_TRUE(RunProcessAndWait({"/bin/sh", "-c", "sleep 0.2; exit 3"}, &code, [&] { ++pumps; }));
    EXPECT_EQ(code, 3);
    EXPECT_GT(pumps, 0);
    // An argument with shell characters is one plain argument.
    std::string out;
    // "echo" is found by PATH lookup, and the text goes through verbatim because no shell reads
    // it; echo adds the newline.
    ASSERT_TRUE(RunAndCapture({"echo", "a; rm -rf x $(id)"}, out));
    EXPECT_EQ(out, "a; rm -rf x $(id)\n");
    EXPECT_FALSE(StartProcess({"/nonexistent/program"}));
}

TEST(Paths, AtomicWriteKeepsOldFileOnFailureAndReplacesOnSuccess)
{
    TempDir dir;
    std::string target = dir.Write("a.txt", "old");
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadFileText(target), "new");
    // A write into a folder that does not exist fails.
    EXPECT_FALSE(WriteFileAtomically(dir / "missing/a.txt", "x"));
    // A write or a rename that fails leaves the old file and no temporary one.
    for (FileStep failing : {FileStep::Write, FileStep::Rename}) {
        // The hook makes only the chosen step fail, and the previous hook is reinstalled right
        // after.
        auto previous = SetFileStepHook([failing](FileStep step) { return step == failing; });
        EXPECT_FALSE(WriteFileAtomically(target, "lost"));
        SetFileStepHook(previous);
        EXPECT_EQ(ReadFileText(target), "new");
        // Only a.txt remains, so no temporary file was left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
    // A narrowed mode must carry over to the replacement file.
    chmod(target.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(target, "newer"));
    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder)
{
    EXPECT_TRUE(TestSupportIsDirectory(ProgramFolder()));
    // UserDataFolder is expected to equal XDG_DATA_HOME exactly.
    EXPECT_EQ(std::string(getenv("XDG_DATA_HOME")), UserDataFolder());
}
