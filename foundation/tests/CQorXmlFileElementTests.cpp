/*
 * Tests how CQorXml packs a file as a "File" element holding a base64 ZIP archive and how
 * ExtractFileElements unpacks such elements into a folder. WritePackage and Extract wrap opening,
 * writing and reading. ScopedScriptedUi records message boxes, so the tests compare exact texts
 * and icons. The cases cover reading with external tools, line layout, a round trip, name
 * confinement, malformed input, size limits, and CMemoryZip's size and CRC checks.
 */
#include "CMemoryZip.h"
#include "CQorXml.h"
#include "TestSupport.h"

#include "Paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>
#include <sstream>

using Dravken::Formats::CMemoryZip;
using Dravken::Formats::CQorXml;
using Dravken::Formats::_FILE_ELEMENT;
namespace fs = std::filesystem;

namespace {

// This is the closing box most failed extractions here are expected to show.
const char kWarning[] = "Error: Extracting file. Please try to upload again.";

std::string RandomBytes(std::size_t size, unsigned seed = 7)
{
    // The fixed seed makes the contents the same on every run, so the archive-size search below
    // finds the same size each time.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Writes a package holding one "File" element per (source, stored name) and returns its path.
std::string WritePackage(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files)
{
    const std::string path = dir / "package.prx";
    CQorXml xml;
    // Open with false is the writing mode used throughout; Extract opens with true to read.
    EXPECT_TRUE(xml.Open(path, false));
    xml.WriteStartElement("Package");
    for (const auto& [source, name] : files)
        EXPECT_TRUE(xml.AddFileElement(source, name));
    EXPECT_TRUE(xml.Close());
    return path;
}

bool Extract(const std::string& package, const std::string& folder)
{
    CQorXml xml;
    EXPECT_TRUE(xml.Open(package, true));
    return xml.ExtractFileElements(folder);
}

} // namespace

TEST(QorXmlFileElement, RealToolsReadThePackedFile)
{
    // Tests skip rather than fail when a needed tool is missing.
    if (!HaveTool("unzip") || !HaveTool("base64") || !HaveTool("xmllint"))
        ORVANTA_SKIP() << "unzip, base64 or xmllint missing";
    ScopedScriptedUi ui;
    TempDir dir;
    // A random head followed by a long run of one letter gives more than ten base64 lines and
    // content that deflate compresses.
    const std::string original = RandomBytes(5000) + std::string(20000, 'a');
    const std::string source = dir.Write("Plant.A/x.prj", original);
    const std::string path = dir / "out.prx";
    {
        CQorXml xml;
        ASSERT_TRUE(xml.Open(path, false));
        xml.WriteStartElement("Project");
        EXPECT_TRUE(xml.AddFileElement(source));
    }
    const std::string text = ReadFileText(path);
    EXPECT_EQ(RunTool({"xmllint", "--noout", path}), 0);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node file = doc.child("Project").child("File");
    // The expected Type is the text after the first "." anywhere in the source path, and the
    // folder Plant.A puts that dot before the file name.
    EXPECT_EQ(std::string(file.attribute("Type").value()), source.substr(source.find('.') + 1));
    // Without a stored name, Name holds the full source path.
    EXPECT_EQ(std::string(file.attribute("Name").value()), source);
    EXPECT_EQ(std::string(file.attribute("Encoding").value()), "BASE64_ZIP");
    // Attribute order is checked too: Type first, Encoding last.
    EXPECT_EQ(std::string(file.first_attribute().name()), "Type");
    EXPECT_EQ(std::string(file.last_attribute().name()), "Encoding");

    // Start tag on its own line, text from the next line, end tag right after the last line feed.
    const std::string start = "\n  <File Type=\"";
    ASSERT_NE(text.find(start), std::string::npos);
    // The base64 text starts after the ">\n" that closes the start tag and runs to "</File>".
    const std::size_t body = text.find(">\n", text.find(start)) + 2;
    const std::size_t end = text.find("</File>");
    const std::string base64 = text.substr(body, end - body);
    ASSERT_FALSE(base64.empty());
    EXPECT_EQ(base64.back(), '\n');
    std::istringstream lines(base64);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 72u);
        if (lines.peek() != EOF) {
            EXPECT_EQ(line.size(), 72u) << "only the last line may be short";
        }
        ++count;
    }
    // More than ten lines means more than 720 base64 characters were written.
    EXPECT_GT(count, 10u);

    const std::string b64File = dir.Write("archive.b64", base64);
    std::string zip;
    // The system tools must decode the text and list exactly one entry, named testFile, holding
    // the original bytes.
    ASSERT_EQ(RunTool({"base64", "-d", b64File}, &zip), 0);
    const std::string zipFile = dir.Write("archive.zip", zip);
    std::string listing;
    ASSERT_EQ(RunTool({"unzip", "-l", zipFile}, &listing), 0);
    EXPECT_NE(listing.find("testFile"), std::string::npos);
    EXPECT_NE(listing.find("1 file"), std::string::npos);
    std::string unpacked;
    ASSERT_EQ(RunTool({"unzip", "-p", zipFile, "testFile"}, &unpacked), 0);
    EXPECT_EQ(unpacked, original);
    std::string verbose;
    RunTool({"unzip", "-v", zipFile}, &verbose);
    // "Defl" in the verbose listing shows that the entry was deflated, not stored.
    EXPECT_NE(verbose.find("Defl"), std::string::npos);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(QorXmlFileElement, FilledLastLineEndsWithTwoLineFeeds)
{
    ScopedScriptedUi ui;
    TempDir dir;
    // Find a content whose archive is a multiple of 54 bytes (72 base64 characters).
    std::string bytes;
    std::string archive;
    // 54 bytes encode to exactly 72 base64 characters, so the search looks for content sizes from
    // 100 to 299 whose archive fills its last line; the assertion below catches a search that
    // finds none.
    for (std::size_t size = 100; size < 300; ++size) {
        bytes = RandomBytes(size, 11);
        ASSERT_TRUE(CMemoryZip::PackSingleEntry("testFile", bytes, archive));
        if (archive.size() % 54 == 0)
            break;
    }
    ASSERT_EQ(archive.size() % 54, 0u);
    const std::string filled = dir.Write("filled.bin", bytes);
    // A file one byte longer, whose last line the checks below take as short.
    const std::string other = dir.Write("other.bin", bytes + "x");
    const std::string path = WritePackage(dir, {{filled, "filled.bin"}, {other, "other.bin"}});
    const std::string text = ReadFileText(path);
    const std::size_t first = text.find("</File>");
    ASSERT_NE(first, std::string::npos);
    // A filled last line ends with a line feed and then one more before "</File>", so exactly two
    // line feeds precede the end tag.
    EXPECT_NE(text[first - 3], '\n');
    EXPECT_EQ(text.substr(first - 2, 2), "\n\n");
    const std::size_t second = text.find("</File>", first + 1);
    // The second element's short last line ends with a single line feed.
    EXPECT_EQ(text[second - 1], '\n');
    EXPECT_NE(text[second - 2], '\n');
}

TEST(QorXmlFileElement, PackAndExtractRoundTrip)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string prj = RandomBytes(70000, 3);
    const std::string db = std::string(100000, 'z') + "end";
    const std::string prjPath = dir.Write("src/Plant.prj", prj);
    const std::string dbPath = dir.Write("src/temp.db", db);
    // The .prj is stored under its full path and the .db under a Windows path; extraction uses
    // only the bare names.
    const std::string package = WritePackage(dir, {{prjPath, prjPath}, {dbPath, "C:\\Projects\\Plant.db"}});
    const std::string target = dir / "unpacked";
    // This existing Plant.db must be replaced by the packed content.
    dir.Write("unpacked/Plant.db", "old contents");

    EXPECT_TRUE(Extract(package, target));
    EXPECT_EQ(ReadFileText(target + "/Plant.prj"), prj);
    EXPECT_EQ(ReadFileText(target + "/Plant.db"), db);
    EXPECT_TRUE(ui->Messages().empty());
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2);
}

TEST(QorXmlFileElement, NamesAreConfinedToTheTargetFolder)
{
    ScopedScriptedUi ui;
    TempDir dir;
    TempDir outside;
    const std::string source = dir.Write("src/data.txt", "payload");
    const std::string target = dir / "target/inner";
    fs::create_directories(dir / "target");

    // Names that try to climb out are refused with the warning.
    for (const std::string name : {"..\\..\\evil.txt", "sub/../../x", "..", "a/..", "C:\\dir\\"}) {
        SCOPED_TRACE(name);
        ui->Clear();
        // A fresh folder for each case keeps the packages apart.
        TempDir work;
        const std::string package = WritePackage(work, {{source, name}});
        EXPECT_FALSE(Extract(package, target));
        EXPECT_EQ(ui->Messages(),
                  (std::vector<std::string>{"The embedded file name '" + name + "' is not allowed.", kWarning}));
        EXPECT_EQ(ui->Records().back().icon, MsgIcon::Warning);
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
        EXPECT_FALSE(fs::exists(dir / "x"));
        EXPECT_FALSE(fs::exists(dir / "target/evil.txt"));
        // The target may not have been created; if it was, it must stay empty.
        if (fs::exists(target)) {
            EXPECT_TRUE(fs::is_empty(target));
        }
    }

    // An absolute path (the usual stored source path) is unpacked under its bare name only.
    ui->Clear();
    // A stored absolute path outside the target must not be written there; it ends up under its
    // bare name inside the target.
    const std::string absolute = outside / "evil.txt";
    const std::string package = WritePackage(dir, {{source, absolute}});
    EXPECT_TRUE(Extract(package, target));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_EQ(ReadFileText(target + "/evil.txt"), "payload");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(QorXmlFileElement, ExtractionFailures)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string original = RandomBytes(3000, 5);
    const std::string source = dir.Write("src/a.bin", original);
    const std::string package = WritePackage(dir, {{source, "a.bin"}});
    const std::string text = ReadFileText(package);
    // 13 is the length of `BASE64_ZIP">` plus its line feed, so body is the first base64
    // character.
    const std::size_t body = text.find("BASE64_ZIP\">\n") + 13;
    const std::size_t mid = body + (text.find("</File>") - body) / 2;
    // The character halfway through must not be a line feed, so the change below alters a base64
    // digit.
    ASSERT_NE(text[mid], '\n');

    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> boxes;
    };
    std::string corrupt = text;
    // Swapping A and B keeps the text valid base64 but damages the archive.
    corrupt[mid] = corrupt[mid] == 'A' ? 'B' : 'A';
    std::string notBase64 = text.substr(0, body) + "!!!!" + text.substr(text.find("</File>"));
    std::string doctype = text;
    // An internal DOCTYPE with an entity must make extraction fail without any box.
    doctype.insert(doctype.find("<Package>"), "<!DOCTYPE Package [<!ENTITY e \"x\">]>\n");
    std::string noType = text;
    // Each replacement renames one attribute with the same length: Kind, Nome, Encodinx.
    noType.replace(noType.find("Type="), 4, "Kind");
    std::string noName = text;
    noName.replace(noName.find("Name="), 4, "Nome");
    std::string noEncoding = text;
    noEncoding.replace(noEncoding.find("Encoding="), 8, "Encodinx");
    // The expected box names the file under this fixed prefix rather than the real target folder.
    const std::string couldNot = "File '...\\SCLFiles\\a.bin' could not be created!";
    // A missing attribute shows one box without kWarning; the DOCTYPE case and the truncated
    // document show none.
    const Case cases[] = {
        {"corrupt zip", corrupt, {couldNot, kWarning}},
        {"no archive", notBase64, {couldNot, kWarning}},
        {"empty element", "<P><File Type=\"bin\" Name=\"a.bin\" Encoding=\"BASE64_ZIP\"/></P>", {couldNot, kWarning}},
        {"doctype", doctype, {}},
        {"not well-formed", text.substr(0, text.size() / 2), {}},
        {"no Type", noType, {"Error: Extracting file - Get Attribute Type. Please try to upload again."}},
        {"no Name", noName, {"Error: Extracting file - Get Attribute Name. Please try to upload again."}},
        {"no Encoding", noEncoding,
         {"Error: Extracting file - Get Attribute Encoding. Please try to upload again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->Clear();
        TempDir work;
        const std::string path = work.Write("in.prx", c.xml);
        // Every case must fail and leave no a.bin behind.
        EXPECT_FALSE(Extract(path, work / "out"));
        EXPECT_FALSE(fs::exists(work / "out/a.bin"));
        EXPECT_EQ(ui->Messages(), c.boxes);
    }
}

TEST(QorXmlFileElement, StopsAtTheFirstFailingElement)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string one = dir.Write("src/one.txt", "1");
    const std::string two = dir.Write("src/two.txt", "2");
    const std::string three = dir.Write("src/three.txt", "3");
    // The middle name climbs out of the folder, so extraction must stop there.
    const std::string package = WritePackage(dir, {{one, "one.txt"}, {two, "../two.txt"}, {three, "three.txt"}});
    std::string text = ReadFileText(package);
    // Elements named otherwise than exactly "File" are not embedded files.
    const std::string other = dir.Write("other.prx", "<P><file Type=\"t\" Name=\"x\" Encoding=\"e\">abc</file><FILE/></P>");

    EXPECT_FALSE(Extract(package, dir / "out"));
    // Work done before the failing element stays; the third element is never written.
    EXPECT_EQ(ReadFileText(dir / "out/one.txt"), "1");
    EXPECT_FALSE(fs::exists(dir / "out/three.txt"));
    EXPECT_FALSE(fs::exists(dir / "two.txt"));
    EXPECT_EQ(ui->LastMessage(), kWarning);

    ui->Clear();
    EXPECT_TRUE(Extract(other, dir / "out2"));
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(QorXmlFileElement, TargetFolderThatCannotBeCreated)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string source = dir.Write("src/a.txt", "a");
    const std::string package = WritePackage(dir, {{source, "a.txt"}});
    // A plain file where the folder must go makes the target impossible to create.
    dir.Write("blocker", "a file where the folder should be");
    EXPECT_FALSE(Extract(package, dir / "blocker/sub"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{kWarning});
    // The file must also not land in the program's Upload folder instead.
    EXPECT_FALSE(fs::exists(ProgramFolder() + "/Upload/a.txt"));
}

TEST(QorXmlFileElement, SourceMissingOrTooLarge)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string old = dir.Write("out.prx", "old");
    const std::string big = dir / "big.db";
    {
        std::ofstream create(big);
    }
    // The file is one byte over the embedding limit.
    fs::resize_file(big, CQorXml::kMaxEmbeddedFileSize + 1);
    for (const std::string& source : {dir / "missing.prj", big}) {
        SCOPED_TRACE(source);
        ui->Clear();
        CQorXml xml;
        // An existing package is opened for writing; after the failure, Close returns false and
        // the old contents remain.
        ASSERT_TRUE(xml.Open(old, false));
        xml.WriteStartElement("Project");
        EXPECT_FALSE(xml.AddFileElement(source));
        EXPECT_FALSE(xml.Ok());
        EXPECT_FALSE(xml.Close());
        EXPECT_EQ(ReadFileText(old), "old");
        ASSERT_EQ(ui->Messages().size(), 2u);
        // rfind with position 0 tests only for a prefix of the first box.
        EXPECT_EQ(ui->Messages()[0].rfind("Error: Adding file '" + source + "' to the XML file.\n", 0), 0u);
    }
    // After the loop the recorded boxes come from the oversized file, whose first box must state
    // the limit.
    EXPECT_NE(ui->Messages()[0].find("256 MiB"), std::string::npos);
}

TEST(MemoryZip, UnpackChecksSizeAndCrc)
{
    const std::string bytes = RandomBytes(4000, 9);
    std::string archive;
    ASSERT_TRUE(CMemoryZip::PackSingleEntry("testFile", bytes, archive));
    std::string out;
    EXPECT_TRUE(CMemoryZip::UnpackFirstEntry(archive, bytes.size(), out));
    EXPECT_EQ(out, bytes);
    // A maximum size one byte below the content fails and leaves out empty.
    EXPECT_FALSE(CMemoryZip::UnpackFirstEntry(archive, bytes.size() - 1, out));
    EXPECT_TRUE(out.empty());

    // Stored CRC changed in the local and the central header.
    std::string badCrc = archive;
    badCrc[14] = static_cast<char>(badCrc[14] ^ 0x55);
    const std::size_t central = badCrc.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    badCrc[central + 16] = static_cast<char>(badCrc[central + 16] ^ 0x55);
    // Both stored copies are changed so that neither matches the data; the 1 MiB limit rules out
    // size as the cause of the failure.
    EXPECT_FALSE(CMemoryZip::UnpackFirstEntry(badCrc, 1 << 20, out));
    // A truncated archive and empty input must both fail.
    EXPECT_FALSE(CMemoryZip::UnpackFirstEntry(archive.substr(0, archive.size() / 2), 1 << 20, out));
    EXPECT_FALSE(CMemoryZip::UnpackFirstEntry("", 1 << 20, out));
}
