/*
 * Checks the path, file and text-encoding helpers against real temporary folders. Path texts are
 * split by string rules alone. Names handed to JoinInside must be bare file names. CRC texts and
 * copy, rename and delete results are checked against what lands on disk. Eight-bit text
 * conversion is compared byte for byte. TempDir gives each test its own scratch folder, and
 * ScopedScriptedUi captures every message the helpers show, so a test can demand either no
 * messages or exactly the expected ones in order.
 */
#include "CFileCrc32.h"
#include "FileHelpers.h"
#include "TextEncoding.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(PathTexts, FileNameFolderAndExtension)
{
    // Each case pairs a path with the three texts expected from it. The dir.x and b.c cases pin
    // that a dot inside a folder name is never taken as an extension, and the mixed case shows
    // both slash kinds acting as separators.
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"/home/u/p.prj", "p.prj", "/home/u", "/home/u/p"},
        {"C:\\P\\x.prj", "x.prj", "C:\\P", "C:\\P\\x"},
        {"C:\\P\\", "", "C:\\P\\", "C:\\P\\"},
        {"bare", "bare", "bare", "bare"},
        {"file.txt", "file.txt", "", "file"},
        {"C:\\dir.x\\file", "file", "C:\\dir.x\\file", "C:\\dir.x\\file"},
        {"/a/b.c/d.e", "d.e", "/a/b.c", "/a/b.c/d"},
        {"C:\\mixed/dir\\n.scd", "n.scd", "C:\\mixed/dir", "C:\\mixed/dir\\n"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags any failure with the path, so the failing case can be told apart
        // inside the loop.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameFromPath(c.path), c.fileName);
        EXPECT_EQ(GetFolderFromPath(c.path), c.folder);
        EXPECT_EQ(RemoveExtension(c.path), c.withoutExtension);
    }
    // ReplaceExtension swaps an existing extension and simply appends when the last part has none,
    // even if a folder name holds a dot.
    EXPECT_EQ(ReplaceExtension("/p/Plant.prj", ".db"), "/p/Plant.db");
    EXPECT_EQ(ReplaceExtension("/p.d/Plant", ".db"), "/p.d/Plant.db");
}

TEST(PathTexts, HasAndSetExtension)
{
    // The expected extension matches with or without its leading dot. These cases pin that a
    // lowercase extension matches an uppercase file extension, while an uppercase one does not.
    EXPECT_TRUE(HasExtension("C:\\P\\X.SCD", "scd"));
    EXPECT_FALSE(HasExtension("C:\\P\\X.SCD", "SCD"));
    EXPECT_TRUE(HasExtension("/p/a.cfg", ".cfg"));
    EXPECT_FALSE(HasExtension("g", ".cfg"));

    // SetExtension supplies a missing dot and treats a name starting with a dot as having no
    // extension, so .hidden gains .db instead of losing its name.
    EXPECT_EQ(SetExtension(".hidden", "db"), ".hidden.db");
    EXPECT_EQ(SetExtension("x", ".db"), "x.db");
    EXPECT_EQ(SetExtension("/p/Plant.prj", "prx"), "/p/Plant.prx");
    EXPECT_EQ(SetExtension("/p.d/Plant", ".db"), "/p.d/Plant.db");
    EXPECT_EQ(SetExtension("/p/.hidden", "db"), "/p/.hidden.db");
}

TEST(SafeNames, BareFileNamesOnly)
{
    TempDir dir;
    // Every rejected name, whether empty, a dot entry, one with any separator, a drive prefix or a
    // control character, must also make JoinInside return empty, so the caller gets no path at
    // all.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "..\\..\\evil.txt", "C:\\x", "/tmp/evil", "a\nb", "tab\t"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsSafeFileName(bad));
        EXPECT_EQ(JoinInside(dir.Path(), bad), "");
    }
    EXPECT_TRUE(IsSafeFileName("IED 1.icd"));
    EXPECT_EQ(JoinInside(dir.Path(), "IED 1.icd"), dir / "IED 1.icd");
    // An empty folder yields an empty result even for an acceptable name.
    EXPECT_EQ(JoinInside("", "a"), "");
}

TEST(Crc32, TextOfKnownContents)
{
    ScopedScriptedUi ui;
    TempDir dir;
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The CRC text is lowercase hex without leading zeros: the empty file gives "0" and "c" gives
    // seven digits. The NUL case uses the length-taking string constructor so the zero byte really
    // reaches the file.
    const Case cases[] = {
        {"123456789", "cbf43926"},
        {"", "0"},
        {"c", "6b9df6f"},
        {std::string("a\0b", 3), "15e87871"},
    };
    int n = 0;
    for (const auto& c : cases) {
        CFileCrc32 crc;
        // Each case writes its own file f0, f1 and so on, so no case reads an earlier case's
        // bytes.
        crc.SetFileName(dir.Write("f" + std::to_string(n++), c.bytes));
        EXPECT_EQ(crc.GetCrcText(), c.text);
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(Crc32, MissingFileAndEmptyName)
{
    ScopedScriptedUi ui;
    CFileCrc32 crc;
    // With no file name set, GetCrcText returns empty and shows nothing, unlike a name that cannot
    // be opened.
    EXPECT_EQ(crc.GetCrcText(), "");
    EXPECT_TRUE(ui->Messages().empty());
    crc.SetFileName("/nonexistent/x.icd");
    EXPECT_EQ(crc.GetCrcText(), "");
    TempDir dir;
    CFileCrc32 onFolder;
    // A folder fails to open just like a missing file. Each failure adds one message naming the
    // path, in call order, as the final check demands.
    onFolder.SetFileName(dir.Path());
    EXPECT_EQ(onFolder.GetCrcText(), "");
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"Failed to open file /nonexistent/x.icd.",
                                                        "Failed to open file " + dir.Path() + "."}));
}

TEST(Folders, CreateDeleteAndNeverFollowLinks)
{
    TempDir dir;
    EXPECT_TRUE(CreateFolder(dir / "one"));
    // CreateFolder succeeds again on an existing folder but does not create missing parents;
    // CreateFolderTree builds the whole chain and is also repeatable.
    EXPECT_TRUE(CreateFolder(dir / "one"));
    EXPECT_FALSE(CreateFolder(dir / "no/such/level"));
    EXPECT_TRUE(CreateFolderTree(dir / "a/b/c"));
    EXPECT_TRUE(CreateFolderTree(dir / "a/b/c"));

    // Something outside that a link inside points to must survive the delete.
    std::string outside = dir.Write("keep/precious.txt", "x");
    dir.Write("a/b/c/file.txt", "y");
    fs::create_directory_symlink(dir / "keep", dir / "a/b/link");
    // The trailing slash still deletes the folder itself, and the link inside it is removed
    // without its target's contents being touched.
    DeleteFolderTree(dir / "a/");
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_TRUE(fs::exists(outside));

    // A link named as the folder is removed as a link only.
    fs::create_directory_symlink(dir / "keep", dir / "alias");
    DeleteFolderTree(dir / "alias");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "alias")));
    EXPECT_TRUE(fs::exists(outside));
}

TEST(Files, CopyRenameRemoveWithExplicitOverwrite)
{
    TempDir dir;
    std::string src = dir.Write("src.txt", "source");
    std::string dst = dir.Write("dst.txt", "old");
    // With overwrite false an existing target is left untouched and the call fails; only true
    // replaces the contents.
    EXPECT_FALSE(CopyFileTo(dst, src, false));
    EXPECT_EQ(ReadFileText(dst), "old");
    EXPECT_TRUE(CopyFileTo(dst, src, true));
    EXPECT_EQ(ReadFileText(dst), "source");
    EXPECT_TRUE(CopyFileSilent(dir / "copy.txt", src));
    // A missing source fails even when overwriting is allowed.
    EXPECT_FALSE(CopyFileTo(dir / "x.txt", dir / "missing.txt", true));

    // A folder copies with everything in it.
    dir.Write("tree/sub/a.pem", "key");
    EXPECT_TRUE(CopyFileTo(dir / "tree2", dir / "tree", false));
    EXPECT_EQ(ReadFileText(dir / "tree2/sub/a.pem"), "key");

    // RenameFileTo refuses an existing target without overwrite, just as CopyFileTo does.
    EXPECT_FALSE(RenameFileTo(dst, src, false));
    EXPECT_TRUE(RenameFileTo(dir / "moved.txt", src, false));
    EXPECT_FALSE(FileExists(src));
    EXPECT_TRUE(FileExists(dir / "moved.txt"));
    EXPECT_TRUE(PathExists(dir.Path()));

    EXPECT_TRUE(RemoveFile(dir / "moved.txt"));
    EXPECT_FALSE(RemoveFile(dir / "moved.txt"));
    // RemoveFile refuses a folder, and a second remove of the same file fails because it is
    // already gone.
    EXPECT_FALSE(RemoveFile(dir / "tree2"));
    EXPECT_FALSE(FileExists(""));
}

TEST(TextEncoding, Utf8KeptOtherBytesReadAsWindows1252)
{
    // Input that is already valid UTF-8 passes unchanged. Otherwise high bytes are read as
    // Windows-1252 and re-encoded as UTF-8, so one byte becomes two or three.
    EXPECT_EQ(EightBitToUtf8("Schaltfeld \xC3\xBC"), "Schaltfeld \xC3\xBC");
    EXPECT_EQ(EightBitToUtf8("Schaltfeld \xFC \x80 \x9F"), "Schaltfeld \xC3\xBC \xE2\x82\xAC \xC5\xB8");
    // An unassigned byte keeps its value as a C1 control.
    EXPECT_EQ(EightBitToUtf8("\x81"), "\xC2\x81");
    EXPECT_TRUE(IsUnassignedWindows1252(0x81));
    EXPECT_FALSE(IsUnassignedWindows1252(0x80));
    // Overlong forms and surrogates are no UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
}
