// Writes the demo project "Demo.prj" (with its package "Demo.prx" and its database "Demo.db") into
// a folder that holds the demo IED file "DemoRelay.icd", with that IED configured in the first slot
// and a small mapping of it in the database.
//   MakeDemoProject <folder>
// The project is made in a temporary folder that is removed afterwards, so the IED file path it
// stores does not exist: opening the demo finds the IED file beside the project wherever it is.
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "LoadIedFromScl.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "PublishingTables.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Value = ProjectDatabase::Value;

struct DemoTag {
    const char* mmsPath;
    const char* tagName;
    const char* dataType;
    const char* doType;
    const char* ctrlModel;
    int isParent;
    int isCmdTag;
    const char* subscription;
};

// A status object mapped whole, a plain value, a command structure, and the roots that a report
// and a GOOSE subscription deliver, each root followed by its members.
const DemoTag kDemoTags[] = {
    {"DemoRelayLD0/XCBR1$ST$Loc", "DemoRelay$LD0$XCBR1$ST$Loc", "", "DemoSPS", "", 1, 1, ""},
    {"stVal", "DemoRelay$LD0$XCBR1$ST$Loc.stVal", "BOOLEAN", "DemoSPS", "", 0, 0, ""},
    {"q", "DemoRelay$LD0$XCBR1$ST$Loc.q", "Quality", "DemoSPS", "", 0, 0, ""},
    {"t", "DemoRelay$LD0$XCBR1$ST$Loc.t", "Timestamp", "DemoSPS", "", 0, 0, ""},
    {"DemoRelayLD0/XCBR1$ST$OpCnt$stVal", "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal", "INT32", "DemoINS", "", 3, 1,
     ""},
    {"DemoRelayLD0/XCBR1$CO$Pos$Oper", "DemoRelay$LD0$XCBR1$CO$Pos$Oper", "", "DemoOperDPC", "1", 1, 1, ""},
    {"ctlVal", "DemoRelay$LD0$XCBR1$CO$Pos$Oper.ctlVal", "BOOLEAN", "DemoOperDPC", "1", 0, 0, ""},
    {"origin$orIdent", "DemoRelay$LD0$XCBR1$CO$Pos$Oper.origin$orIdent", "Octet64", "DemoOperDPC", "1", 0, 0,
     ""},
    {"ctlNum", "DemoRelay$LD0$XCBR1$CO$Pos$Oper.ctlNum", "INT8U", "DemoOperDPC", "1", 0, 0, ""},
    {"T", "DemoRelay$LD0$XCBR1$CO$Pos$Oper.T", "Timestamp", "DemoOperDPC", "1", 0, 0, ""},
    {"Test", "DemoRelay$LD0$XCBR1$CO$Pos$Oper.Test", "BOOLEAN", "DemoOperDPC", "1", 0, 0, ""},
    {"RPT/urcbMeasure:DemoRelayLD0/MMXU1$MX$TotW", "DemoRelay$LD0$MMXU1$MX$TotW", "", "DemoMV", "", 1, 0,
     "urcbMeasure"},
    {"mag$f", "DemoRelay$LD0$MMXU1$MX$TotW.mag$f", "FLOAT32", "DemoMV", "", 0, 0, "urcbMeasure"},
    {"q", "DemoRelay$LD0$MMXU1$MX$TotW.q", "Quality", "DemoMV", "", 0, 0, "urcbMeasure"},
    {"GSE/gcbStatus:DemoRelayLD0/XCBR1$ST$Pos", "DemoRelay$LD0$XCBR1$ST$Pos", "", "DemoDPC", "", 1, 0,
     "gcbStatus"},
    {"stVal", "DemoRelay$LD0$XCBR1$ST$Pos.stVal", "Dbpos", "DemoDPC", "", 0, 0, "gcbStatus"},
    {"q", "DemoRelay$LD0$XCBR1$ST$Pos.q", "Quality", "DemoDPC", "", 0, 0, "gcbStatus"},
};

// The fourth "$"-separated field of a tag name: its functional constraint.
std::string FunctionalConstraint(const std::string& tagName)
{
    std::size_t start = 0;
    for (int field = 0; field < 3; ++field) {
        start = tagName.find('$', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    const std::size_t end = tagName.find('$', start);
    return end == std::string::npos ? "" : tagName.substr(start, end - start);
}

bool InsertDemoRows(ProjectDatabase& db)
{
    const std::string ied = "DemoRelay";
    for (const DemoTag& tag : kDemoTags) {
        if (!db.Execute("INSERT INTO TAGs (groupName, isInGroup, MMSPath, tagName, IEDName, dataType, DOType, FC, "
                        "ctrlModel, isParent, isCmdTag, nonIndexReportName) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                        {std::string(), int64_t{0}, std::string(tag.mmsPath), std::string(tag.tagName), ied,
                         std::string(tag.dataType), std::string(tag.doType), FunctionalConstraint(tag.tagName),
                         std::string(tag.ctrlModel), int64_t{tag.isParent}, int64_t{tag.isCmdTag},
                         std::string(tag.subscription)}))
            return false;
    }
    const std::vector<Value> report = {
        std::string(), int64_t{0}, ied, std::string("DemoRelay$LD0$MMXU1$MX$TotW"), std::string("DemoMV"),
        std::string(), std::string("DemoRelayLD0"), std::string("LLN0$RP$urcbMeasure"),
        std::string("urcbMeasure"), std::string("DemoRelayLD0/LLN0$RP$urcbMeasure"), int64_t{1}, int64_t{1000},
        std::string("1"), int64_t{0}, int64_t{0}, int64_t{1}, int64_t{1}, int64_t{0}, int64_t{1}, int64_t{0},
        std::string(), std::string("urcbMeasure")};
    const std::vector<Value> goose = {
        std::string(), int64_t{0}, ied, std::string("DemoRelay$LD0$XCBR1$ST$Pos"), std::string("DemoDPC"),
        std::string(), std::string("DemoRelayLD0/LLN0$dsStatus"), std::string("gcbStatus"),
        std::string("DemoRelayLD0/LLN0$GO$gcbStatus"), std::string("0021"), std::string("01-0C-CD-01-00-21"),
        std::string("1"), std::string("Y"), std::string("gcbStatus")};
    const std::vector<Value> dataset = {std::string("DemoPublish"), int64_t{2}, int64_t{28},
                                        std::string("Breaker state and counters of the module")};
    const std::vector<Value> boolGroup = {
        std::string("DemoPublish"), std::string("B0001"), std::string("QORV_61850Z$GGIO$ST$Ind1$stVal"),
        std::string("BOOL"), int64_t{4}, int64_t{1}, int64_t{1}, int64_t{1}, int64_t{4}, int64_t{4},
        std::string("B0001 - B0004"), std::string("QORV_61850Z$GGIO$ST$Ind0001 - QORV_61850Z$GGIO$ST$Ind0004")};
    const std::vector<Value> intGroup = {
        std::string("DemoPublish"), std::string("I0001"), std::string("QORV_61850Z$GGIO$ST$IntIn1"),
        std::string("INT"), int64_t{2}, int64_t{1}, int64_t{0}, int64_t{0}, int64_t{6}, int64_t{24},
        std::string("I0001 - I0002"), std::string("QORV_61850Z$GGIO$ST$IntIn0001 - QORV_61850Z$GGIO$ST$IntIn0002")};
    const std::vector<Value> publication = {
        std::string("DemoGoose"), std::string("Publishes the dataset DemoPublish"), std::string("DemoPublish"),
        std::string("GseId1"), std::string("10"), std::string("1000"), std::string("1"),
        std::string("01-0C-CD-01-00-31"), std::string("0031"), std::string("001"), std::string("4")};
    return db.Execute("INSERT INTO REPORTS (groupName, isInGroup, IEDname, tagName, dotype, datatype, domname, "
                      "datapath, rptname, rptid, enable, intpd, confrev, buffered, bufferedReport, trgopdchg, "
                      "trgopqchg, trgopdupd, trgopintpd, trgopgi, dynattribute, nonIndexReportName) VALUES "
                      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
                      "?20, ?21, ?22)",
                      report) &&
           db.Execute("INSERT INTO GOOSE (groupName, isInGroup, IEDname, tagName, dotype, datatype, datasetref, "
                      "rptid, gcref, appid, mcmacadd, confrev, enable, gooseFullName) VALUES "
                      "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                      goose) &&
           db.Execute("INSERT INTO LDNAME (groupName, isInGroup, IEDname, ldInst, ldName) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)",
                      {std::string(), int64_t{0}, ied, std::string("LD0"), std::string("DemoRelayLD0")}) &&
           db.Execute("INSERT INTO IED (IEDname) VALUES (?1)", {std::string("QORV_61850Z")}) &&
           db.Execute("INSERT INTO Dataset (Name, FCDAObjectCount, ByteCount, Description) "
                      "VALUES (?1, ?2, ?3, ?4)",
                      dataset) &&
           db.Execute("INSERT INTO FCDAObject (DatasetName, TagName, Path_61850, Datatype, DataCount, StartOffset, "
                      "Is_stVal, Is_kvx38d_61850z, DataAttributeCount, ByteCount, TagDbRange, FcdaRange_61850) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                      boolGroup) &&
           db.Execute("INSERT INTO FCDAObject (DatasetName, TagName, Path_61850, Datatype, DataCount, StartOffset, "
                      "Is_stVal, Is_kvx38d_61850z, DataAttributeCount, ByteCount, TagDbRange, FcdaRange_61850) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                      intGroup) &&
           db.Execute("INSERT INTO GooseOjbects (GooseName, Description, DatasetName, GooseID, MinTime, MaxTime, "
                      "ConfigRev, MacAddress, AppID, VlanPriority, VlanID) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                      publication);
}

bool WriteDemoDatabase(const std::string& path)
{
    ProjectDatabase db(path, ProjectDatabase::OpenMode::Create);
    if (!db.IsOpen() || !db.CreateMappingTables().empty() || !PublishingTables::Create(db).empty()) {
        std::fprintf(stderr, "MakeDemoProject: cannot create %s\n", path.c_str());
        return false;
    }
    return db.RunTransaction("Writing the demo mapping", [&] { return InsertDemoRows(db); });
}

}  // namespace

static int MakeDemo(const std::string& work, const std::string& folder)
{
    const std::string icd = work + "/DemoRelay.icd";
    if (!CopyFileTo(icd, folder + "/DemoRelay.icd", false))
        return 1;
    SetAppProfile(std::make_shared<MemoryProfile>());

    CMainDoc doc;
    doc.ResetProject();
    doc.AddIedFile(icd);

    std::vector<std::unique_ptr<CConnectedAP>> accessPoints;
    auto gseAddresses = std::make_shared<GseAddressLog>();
    LoadIedFromScl(icd, accessPoints, gseAddresses);
    if (accessPoints.empty() || doc.m_iedSlots.empty()) {
        std::fprintf(stderr, "MakeDemoProject: no IED with an access point in %s\n", icd.c_str());
        return 1;
    }
    const CConnectedAP& ap = *accessPoints.front();
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots.front();
    slot.state = SlotState::Configured;
    slot.sclIedName = ap.ied.name;
    slot.deviceName = ap.ied.name;
    slot.manufacturer = ap.ied.manufacturer;
    slot.sclFilePath = icd;
    slot.ipAddress = ap.ip;
    slot.subnetMask = ap.subnet;
    slot.gateway = ap.gateway;
    slot.apTitle = ap.apTitle;
    slot.aeQualifier = ap.aeQualifier;
    slot.psel = ap.psel;
    slot.ssel = ap.ssel;
    slot.tsel = ap.tsel;

    if (!WriteDemoDatabase(work + "/Demo.db"))
        return 1;
    doc.SetProjectPath(work + "/Demo.prj");
    doc.SetProjectName("Demo.prj");
    doc.SetProjectNotes("Demonstration project: one feeder relay (DemoRelay) configured.");
    if (!doc.SaveProject())
        return 1;
    for (const char* name : {"/Demo.prj", "/Demo.prx", "/Demo.db"})
        if (!CopyFileTo(folder + name, work + name, true))
            return 1;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDemoProject <folder holding DemoRelay.icd>\n");
        return 2;
    }
    std::error_code ec;
    const std::string folder = std::filesystem::absolute(argv[1], ec).lexically_normal().string();
    if (ec || !FileExists(folder + "/DemoRelay.icd")) {
        std::fprintf(stderr, "MakeDemoProject: %s/DemoRelay.icd is missing\n", folder.c_str());
        return 1;
    }
    std::string work = (std::filesystem::temp_directory_path() / "orvanta-demo-XXXXXX").string();
    if (!mkdtemp(work.data()))
        return 1;
    const int result = MakeDemo(work, folder);
    DeleteFolderTree(work);
    return result;
}
