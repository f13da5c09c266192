// A small project archive written by hand in hex from the file layout, for the versions on both
// sides of every layout change. Each version must load into the same document, with the defaults
// for what it lacks; the current version must come out of the writer byte for byte.
#include "CMainDoc.h"
#include "CProjectArchive.h"
#include "CTQVTagsList.h"
#include "HexBytes.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The project path field: the length byte, then the characters.
std::string PathField(const std::string& path)
{
    return std::string(1, static_cast<char>(path.size())) + path;
}

// The archive of version v; path is the project path stored in H3.
std::string Golden(int v, const std::string& path)
{
    std::string hex;
    auto add = [&](const char* fragment) { hex += ' ' + std::string(fragment); };
    auto when = [&](bool present, const char* fragment) {
        if (present)
            add(fragment);
    };

    // H1 version text ("005" ... "016")
    char version[16];
    std::snprintf(version, sizeof version, "03 30 %02x %02x", 0x30 + v / 10, 0x30 + v % 10);
    add(version);
    std::string bytes = HexToBytes(hex) + HexToBytes("01 50") + PathField(path);  // H2 "P", H3
    hex.clear();
    add("00 01 4e");                                            // H4 "", H5 "N"
    when(v > 10, "01 35 03 33 30 30 04 39 30 30 30");           // H6-H8 "5" "300" "9000"
    add("08 31 30 2e 31 2e 31 2e 31 01 6d 01 67");              // H9-H11 "10.1.1.1" "m" "g"
    add("08 31 30 2e 32 2e 32 2e 32 01 4d 01 47");              // H12-H14 "10.2.2.2" "M" "G"
    add("01");                                                  // H15 auto-restart
    add("02 00 00 00 01 00 00 00 02 00 00 00");                 // H16-H18 model 2, ports 1, Modbus 2
    add("01 4e");                                               // H19 notes "N"
    add("01 73 02 31 35");                                      // H20-H21 "s" "15"
    when(v > 11, "01 30 02 31 32 01 33 01 31 01 30 01 32");     // H22-H27 "0" "12" "3" "1" "0" "2"
    when(v > 14, "01 35");                                      // H28 utcOffset "5"
    add("01 32 04 31 30 30 32 02 36 31 01 31 01 34");           // H29-H33 "2" "1002" "61" "1" "4"
    when(v >= 6, "05 36 35 30 30 30 05 36 35 30 30 31");        // H34-H35 "65000" "65001"
    add("00 00 04 31 38 30 31 02 36 31 00 00 00");              // H36-H42: "", "", "1801", "61", 3 x ""
    add("00 00 01 31");                                         // L1-L3: "", "", "1"
    add("01 00 00 00 00 00 00 00 06 00 00 00 01 00 00 00 05 00 00 00");  // step 1, conn 0, dir 6, 1, cat 5
    add("04 4d 73 67 31 01 50 05 49 4e 54 33 32 01 52 01");    // "Msg1" "P" "INT32" "R", assigned
    when(v >= 10, "01 31 01 61 01 62 01 63 01 64 01 65 01 66"); // FCDA: 1 record "a".."f"
    add("01 33 01 34");                                         // N1 "3", N2 "4"
    add("01 31 05 41 2e 69 63 64 05 41 2e 69 63 64 02 61 62");  // 1 file "A.icd" "A.icd" "ab"
    when(v > 15, "03 42 61 79 01");                             // group "Bay", in group
    add("01 31 01 4b 01 54 01 44 07 4b 4f 52 42 2d 2d 3e");     // 1 tag map "K" "T" "D" "KORB-->"
    add("01 31");                                               // 1 configured slot
    add("05 4d 61 6b 65 72 07 49 45 44 31 5f 41 52");           // S1 "Maker", S2 "IED1_AR"
    when(v > 15, "03 42 61 79 01");                             // S3 "Bay", S4 in group
    add("09 31 30 2e 31 2e 31 2e 32 30 01 6d 01 67 00");        // S5-S8 "10.1.1.20" "m" "g" ""
    add("04 49 45 44 31 04 31 30 30 30");                       // S9 "IED1", S10 "1000"
    add("00 00 00 00 00 02 31 32 00 00 00 00 00");              // S11-S15 "", S16 "12", S17-S21 ""
    add("04 31 30 36 36 01 35 05 41 2e 69 63 64");              // S22 "1066", S23 "5", S24 "A.icd"
    add("01 31 01 50 04 49 45 44 31 05 49 4e 54 33 32");        // 1 row: "P" "IED1" "INT32"
    add("01 52 00 00 06 52 65 70 6f 72 74 00 00 00 00 00");     // "R" "" "" "Report", 5 x ""
    add("01 31 01 4b");                                         // 1 item, key "K"
    add("01 4b 07 42 4f 4f 4c 45 41 4e 07 49 45 44 31 4c 44 30");  // M1 "K", M2 "BOOLEAN", M3 "IED1LD0"
    add("01 01 00 00 00 00 02 00 00 00");                       // M4, M5 set; M6 0, M7 2
    when(v >= 6, "01 31 05 73 74 56 61 6c 07 42 4f 4f 4c 45 41 4e 07 49 45 44 31 4c 44 30 02 53 54 01 72");
    add("00 07 49 45 44 31 4c 44 30 00 00 00 00 00");          // M10 unbuffered, M11 "IED1LD0", M12-M16
    add("e8 03 00 00 01 00 00 00 01");                          // M17 1000; dchg, gi
    add("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"); // M23-M39 all ""
    when(v >= 10, "05 67 63 62 30 31 01 4b");                   // M40 "gcb01", M41 "K"
    add("01 31 0c 43 6f 6e 74 72 6f 6c 4c 6f 67 69 78");        // 1 controller, P1 "ControlLogix"
    add("09 31 30 2e 31 2e 31 2e 33 30 01 6d 01 67");           // P2-P4 "10.1.1.30" "m" "g"
    add("00 00 00 00 00 04 31 31 30 36 01 35 00 00 00");        // P5-P9, P10 "1106", P11 "5", P12-P14
    add("08 00 00 00 01 30 01 30 01 31");                       // P15 kind 8, no rows, P18 "0", P19 "1"
    add("01 31 0c 43 6f 6e 74 72 6f 6c 54 79 70 65 34 01 33");  // 1 control type "ControlType4" "3"
    return bytes + HexToBytes(hex);
}

class GoldenArchive : public ::testing::Test {
protected:
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
};

TEST_F(GoldenArchive, EveryVersionLoadsWithTheDefaultsOfWhatItLacks)
{
    for (int v : {5, 6, 10, 11, 12, 14, 15, 16}) {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string path = dir.Write("P.prj", Golden(v, "C:\\Old\\P.prj"));
        CMainDoc doc;
        doc.NewProject();
        ASSERT_TRUE(doc.LoadProject(path)) << ui->LastMessage();
        const CMainDoc::_PROJECT& p = doc.m_project;
        EXPECT_EQ(doc.GetProjectName(), "P");
        EXPECT_EQ(doc.GetProjectNotes(), "N");
        EXPECT_EQ(p.highPriorityRpi, v > 10 ? "5" : "4");
        EXPECT_EQ(p.reservedPriorityRpi, v > 10 ? "9000" : "9999.9");
        EXPECT_EQ(p.eth1IpAddress, "10.1.1.1");
        EXPECT_EQ(p.eth2Gateway, "G");
        EXPECT_EQ(p.gatewayModel, 2);
        EXPECT_EQ(p.modbusPort, 2);
        EXPECT_EQ(p.sntpUpdateMinutes, "15");
        EXPECT_EQ(p.vlanId, v > 11 ? "12" : "1");
        EXPECT_EQ(p.organizationSubtype, v > 11 ? "2" : "1");
        EXPECT_EQ(p.utcOffset, v > 14 ? "5" : "0");
        EXPECT_EQ(p.mbapConnections, "4");
        EXPECT_EQ(p.modbusStatusStart, v >= 6 ? "65000" : "65531");
        EXPECT_EQ(p.modbusRebootRegister, v >= 6 ? "65001" : "65535");
        EXPECT_EQ(p.maxTimePerKey, "1801");
        EXPECT_EQ(p.spare1, 3);
        EXPECT_EQ(p.spare2, 4);

        EXPECT_EQ(doc.Class1Inputs().GetCount() + doc.Class1Outputs().GetCount(), 0);
        ASSERT_EQ(doc.Class3Msgs().GetCount(), 1);
        const CMainDoc::_TAGS& tag = *doc.Class3Msgs().Tags()[0];
        EXPECT_EQ(tag.tagName, "Msg1");
        EXPECT_EQ(tag.direction, TagDirection::StringMessage);
        EXPECT_EQ(tag.category, TagCategory::String);
        EXPECT_EQ(doc.m_fcdaList.size(), v >= 10 ? 1u : 0u);
        ASSERT_EQ(doc.m_icdFiles.size(), 1u);
        EXPECT_EQ(doc.m_icdFiles[0]->crc32, "ab");
        EXPECT_EQ(doc.m_icdFiles[0]->group, v > 15 ? "Bay" : "");
        ASSERT_EQ(doc.m_tagMap.size(), 1u);
        EXPECT_EQ(doc.m_tagMap[0]->direction, "KORB-->");

        ASSERT_EQ(doc.CountDevices(DeviceKind::Ied), 1);
        const CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
        EXPECT_EQ(slot.deviceName, "IED1_AR");
        EXPECT_EQ(slot.group, v > 15 ? "Bay" : "");
        EXPECT_EQ(slot.inGroup, v > 15);
        EXPECT_EQ(slot.sclIedName, "IED1");
        EXPECT_EQ(slot.mmsPing, "12");
        EXPECT_EQ(slot.mappedRows, (std::vector<CMainDoc::Row>{{"P", "IED1", "INT32", "R", "", "", "Report"}}));
        const MappedItem& item = *slot.mappedItems.at("K");
        EXPECT_EQ(item.tagPath, "K");
        EXPECT_EQ(item.blockNumber2, 2);
        EXPECT_EQ(item.members.size(), v >= 6 ? 1u : 0u);
        EXPECT_EQ(item.domain, "IED1LD0");
        EXPECT_EQ(item.intgPd, 1000);
        EXPECT_TRUE(item.triggerDchg && item.triggerGi && !item.triggerQchg);
        EXPECT_EQ(item.dataPath, v >= 10 ? "gcb01" : "");

        const CMainDoc::CPLC_Device& device = *doc.m_plcDevices[0];
        EXPECT_EQ(device.ipAddress, "10.1.1.30");
        EXPECT_EQ(device.state, SlotState::Configured);
        EXPECT_EQ(device.kind, DeviceKind::CompactLogix);
        EXPECT_EQ(device.flagNumber1, 1);
        EXPECT_EQ(doc.GetControlTypeText("ControlType4"), "3");
    }
}

TEST_F(GoldenArchive, TheWriterWritesTheCurrentVersionByteForByte)
{
    const std::string path = dir / "P.prj";
    const std::string golden = Golden(16, path);
    dir.Write("P.prj", golden);
    CMainDoc doc;
    doc.NewProject();
    ASSERT_TRUE(doc.LoadProject(path)) << ui->LastMessage();
    EXPECT_EQ(BytesToHex(CProjectArchive(doc).Write()), BytesToHex(golden));
}

}  // namespace
