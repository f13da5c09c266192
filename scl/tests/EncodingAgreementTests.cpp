// Every reader of the system decodes a file the same way: windows-1252 becomes UTF-8, text that
// claims UTF-8 but is not is refused.
#include "CXmlDocument.h"
#include "LoadIedFromScl.h"
#include "ReadIedHeader.h"
#include "SclXml.h"
#include "TestSupport.h"
#include "XMLParserHelper.h"

#include <gtest/gtest.h>

namespace {

// Records the desc attribute of the elements it is handed; a later element with a desc overwrites
// an earlier one, and in the files built here only the IED has one.
class DescReader : public XMLParserHelper {
public:
    std::string desc;

protected:
    void OnStartElement(XMLPath, const char** attributes) override
    {
        if (const char* value = FindAttribute(attributes, "desc"))
            desc = value;
    }
};

// Builds a minimal SCL file with one IED "A" and one ConnectedAP for it, so LoadIedFromScl finds
// one access point; declaration is inserted right after the version and must start with a blank,
// as in " encoding=\"UTF-8\"".
std::string File(const std::string& declaration, const std::string& desc)
{
    return "<?xml version=\"1.0\"" + declaration + "?>\n<SCL><IED name=\"A\" desc=\"" + desc +
           "\"><AccessPoint><Server/></AccessPoint></IED><Communication><SubNetwork><ConnectedAP iedName=\"A\">"
           "<Address><P type=\"IP\">10.0.0.1</P></Address></ConnectedAP></SubNetwork></Communication></SCL>\n";
}

}  // namespace

TEST(EncodingAgreement, EveryReaderDecodesWindows1252AndRefusesBrokenUtf8)
{
    // The exact UTF-8 bytes every reader must produce for the desc, whether the file is UTF-8 or
    // windows-1252.
    const std::string cafe = "Caf\xC3\xA9 \xE2\x82\xAC";
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
    };
    // Without an encoding declaration the text is read as UTF-8, so a lone windows-1252 byte is
    // refused just as in a file that declares UTF-8.
    const Case cases[] = {
        {"windows-1252", File(" encoding=\"windows-1252\"", "Caf\xE9 \x80"), true},
        {"utf-8", File(" encoding=\"UTF-8\"", cafe), true},
        {"utf-8 with a Latin-1 byte", File(" encoding=\"UTF-8\"", "Caf\xE9"), false},
        {"undeclared with a Latin-1 byte", File("", "Caf\xE9"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("e.cid", c.bytes);

        pugi::xml_document doc;
        SclXmlError error;
        EXPECT_EQ(LoadSclDocument(doc, path, &error), c.readable);
        std::vector<std::unique_ptr<CConnectedAP>> aps;
        // Its result is seen only through aps: an unreadable file must leave aps empty.
        LoadIedFromScl(path, aps, std::make_shared<GseAddressLog>());
        CXmlDocument xml;
        EXPECT_EQ(xml.Load(path), c.readable);
        DescReader reader;
        // Parse returns 0 on success and -1 on failure.
        EXPECT_EQ(reader.Parse(path.c_str()), c.readable ? 0 : -1);

        if (c.readable) {
            EXPECT_EQ(doc.child("SCL").child("IED").attribute("desc").value(), cafe);
            ASSERT_EQ(aps.size(), 1u);
            EXPECT_EQ(aps[0]->ied.desc, cafe);
            EXPECT_EQ(xml.GetDocumentElement().Node().child("IED").attribute("desc").value(), cafe);
            EXPECT_EQ(reader.desc, cafe);
            std::string header;
            // ReadIedHeader returns an empty string on success and writes the IED name, its desc
            // and a trailing comma.
            EXPECT_EQ(ReadIedHeader(header, path), "");
            EXPECT_EQ(header, "A," + cafe + ",");
        } else {
            // The UTF-8 failure code from the shared buffer loader reaches SclXmlError unchanged.
            EXPECT_EQ(error.code, kXmlInvalidUtf8);
            EXPECT_NE(error.reason.find("UTF-8"), std::string::npos) << error.reason;
            EXPECT_TRUE(aps.empty());
            EXPECT_NE(xml.LastError().find("UTF-8"), std::string::npos) << xml.LastError();
        }
    }
}
