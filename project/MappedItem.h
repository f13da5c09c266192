#pragma once
// One IEC 61850 item of an IED as chosen for mapping: a data attribute, a control object, or a
// report or GOOSE control block seen through one member of its dataset (CMainDoc::_MAPPED_ITEM).
// The IED tree makes one per leaf, drag payloads make more, the mapping grid consumes them, every
// IED slot keeps its chosen ones in a map, and the project archive stores that map.
//
// A plain value type. The numbers in the comments are the field numbers, in declaration order.
// The fills are the IED tree fills (data attribute, control object, report, GOOSE); "payload" is
// the drag payload. Fields marked [kept] are stored in the project archive.
//
// Copying and assignment copy the whole item. AssignKeepingPayload copies only fields 1-3, 8,
// 10-24, 26, 30-45, 47-56 and 61-68 and leaves the target's 4-7, 9, 25, 27-29, 46 and 57-60 as
// they were; reading an item from the archive stores it that way.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ArchiveReader;
class ArchiveWriter;
class CDataSet;

class MappedItem {
public:
    // One member of a GOOSE dataset, as the tree fill builds it.
    struct Member {
        std::string fc;            // 1 functional constraint [kept]
        std::string basicType;     // 2 bType [kept]
        std::string dottedName;    // 3 such as Oper.ctlVal [kept]
        std::string referencePath; // 4 LN$FC$DO$DA [kept]
        std::string domain;        // 5 IED name + LD inst [kept]
        std::string spare;         // 6 never set
        bool operator==(const Member&) const = default;
    };

    // What the IED tree fill made the item, as fields 22-24 tell it.
    enum class Kind { DataAttribute, ControlObject, Report, Goose };

    // Indexes into optionalFields (48-56), the report's OptFields in this order.
    enum OptionalField {
        OptBufOvfl, OptConfigRef, OptDataRef, OptDataSet, OptEntryId, OptReasonCode, OptSeqNum,
        OptTimeStamp, OptSegmentation, OptionalFieldCount
    };
    // Indexes into gooseTexts (61-68).
    enum GooseText {
        GooseDomain,          // 61 IED name + LD inst
        GooseSpare,           // 62 never set
        GooseConfRev,         // 63
        GooseDatSet,          // 64
        GooseDataSetRef,      // 65 domain/LN$datSet
        GooseControlBlockRef, // 66 domain/LN$GO$name
        GooseMacAddress,      // 67 bytes separated by blanks
        GooseAppId,           // 68
        GooseTextCount
    };

    // 1 "name" [kept, version >= 10]. Item payload: the data path, IED$LD$LN$FC$DO$DA...;
    // report fill: the report control block instance name.
    std::string dataPath;
    // 2 "tag path" [kept, twice]. Tree fills: the leaf's reference path LN$FC$DO$DA; item payload:
    // the object reference IEDLD/LN$FC$DO$DA (the MMS path). The IED slot's map is keyed by it.
    std::string tagPath;
    bool payloadFlag1 = false;       // 3 payload: a structured data attribute was passed
    bool cdcSupported = true;        // 4 the data object's common data class can be mapped
    bool payloadFlag2 = false;       // 5 payload: the report control block is indexed
    std::string payloadText1;        // 6 payload: subscription name, ldInst_LN_name
    std::string payloadText2;        // 7 payload: LD_LN_report item name
    std::string spareText1;          // 8 the IED name by role
    std::string treeText;            // 9 payload: "RPT/" or "GSE/" + control block name
    std::string fillText3;           // 10 basic type (SCL bType); empty on structures [kept]
    std::string fillText2;           // 11 MMS domain, IED name + LD inst [kept]
    std::string functionalConstraint; // 12 "XX" when none
    std::string lnName;              // 13 prefix + lnClass + lnInst
    std::string doName;              // 14
    std::string spareText2;          // 15 never set
    std::string daName;              // 16
    std::string ldInstance;          // 17
    std::string attributeReference;  // 18 payload: the data type name, "$"-separated
    std::string controlModelName;    // 19 control fill: Oper, Cancel, ...
    std::string controlModelNumber = "0"; // 20 control model as decimal text; "0" = status only
    bool payloadMarker = false;      // 21 payload of a control block dragged whole; root mark
    bool isControlItem = false;      // 22 control fill
    bool isControlBlockItem = false; // 23 report and GOOSE fills [kept]
    bool isGooseItem = false;        // 24 GOOSE fill [kept]
    bool spareFlag = false;          // 25 the subscribed mark by role; every fill clears it
    int32_t spareInt1 = 0;           // 26 never set
    int32_t payloadInt1 = 0;         // 27 the parent code by role; report payload sets 1
    int32_t spareInt2 = 0;           // 28 never set
    int32_t payloadInt2 = 0;         // 29 payload: the report's dataset
    int32_t spareInt3 = 0;           // 30 never set
    int32_t blockNumber1 = 0;        // 31 the member's index, from 0 [kept]
    int32_t blockNumber2 = 0;        // 32 the number of members [kept]
    std::vector<Member> members;     // 33 GOOSE fill [kept, version >= 6; texts 3, 2, 5, 1, 4]
    bool buffered = false;           // 34 [kept]
    std::string domain;              // 35 IED name + LD inst [kept]
    std::string reportReference;     // 36 [kept]
    std::string rptId;               // 37 [kept]
    std::string bufTime;             // 38 [kept]
    std::string confRev;             // 39 [kept]
    std::string reportText;          // 40 member boundaries "0,3,5" [kept]
    int32_t intgPd = 0;              // 41 integrity period [kept]
    bool triggerDchg = false;        // 42 [kept]
    bool triggerQchg = false;        // 43 [kept]
    bool triggerDupd = false;        // 44 [kept]
    bool triggerPeriod = false;      // 45 [kept]
    bool spareTrigger = false;       // 46 never set
    bool triggerGi = false;          // 47 [kept]
    std::array<std::string, OptionalFieldCount> optionalFields; // 48-56 [kept]
    std::string payloadText3;        // 57 payload: the LN prefix
    std::string lnClass;             // 58
    std::string lnInst;              // 59
    int32_t payloadInt3 = 0;         // 60 the size in bytes by role
    std::array<std::string, GooseTextCount> gooseTexts; // 61-68 [kept]
    // Payload: the report's dataset (not owned, not archived, kept by AssignKeepingPayload).
    const CDataSet* dataSet = nullptr;

    MappedItem() = default;
    MappedItem(const MappedItem&) = default;
    MappedItem(MappedItem&&) = default;
    MappedItem& operator=(const MappedItem&) = default;
    MappedItem& operator=(MappedItem&&) = default;
    ~MappedItem() = default;
    // The partial copy described above.
    MappedItem& AssignKeepingPayload(const MappedItem& other);

    // The kind the flags 22-24 give (a combination no fill makes counts as a report when 23 is
    // set, else as a control object when 22 is set); SetKind sets the three flags.
    Kind GetKind() const;
    void SetKind(Kind kind);
    bool operator==(const MappedItem&) const = default;

    // Names by role, as the mapping grid and the drag payloads speak of the fields. The data path
    // (1), the CDC-supported flag (4), the functional constraint (12) and the dataset-member
    // locator (17 ldInstance, 13 lnName, 14 doName, 16 daName) carry their role names already.
    std::string& MmsPath() { return tagPath; }                      // 2
    bool& StructuredAttribute() { return payloadFlag1; }            // 3
    bool& Indexed() { return payloadFlag2; }                        // 5
    std::string& SubscriptionName() { return payloadText1; }        // 6
    std::string& IedName() { return spareText1; }                   // 8
    std::string& KindText() { return treeText; }                    // 9
    std::string& DataType() { return fillText3; }                   // 10
    std::string& MmsDomain() { return fillText2; }                  // 11
    std::string& TypeIdentifier() { return attributeReference; }    // 18
    std::string& ControlModel() { return controlModelNumber; }      // 20
    bool& ControlBlockPayload() { return payloadMarker; }           // 21, also the root mark
    bool& RootMark() { return payloadMarker; }                      // 21
    bool& CommandFlag() { return isControlItem; }                   // 22
    bool& ReportNode() { return isControlBlockItem; }               // 23
    bool& GooseNode() { return isGooseItem; }                       // 24
    bool& Subscribed() { return spareFlag; }                        // 25
    int32_t& ParentCode() { return payloadInt1; }                   // 27
    std::string& BlockingText() { return reportReference; }         // 36, a data drop adds nothing
    std::string& LnPrefix() { return payloadText3; }                // 57
    int32_t& SizeInBytes() { return payloadInt3; }                  // 60

    const std::string& MmsPath() const { return tagPath; }
    bool StructuredAttribute() const { return payloadFlag1; }
    bool Indexed() const { return payloadFlag2; }
    const std::string& SubscriptionName() const { return payloadText1; }
    const std::string& IedName() const { return spareText1; }
    const std::string& KindText() const { return treeText; }
    const std::string& DataType() const { return fillText3; }
    const std::string& MmsDomain() const { return fillText2; }
    const std::string& TypeIdentifier() const { return attributeReference; }
    const std::string& ControlModel() const { return controlModelNumber; }
    bool ControlBlockPayload() const { return payloadMarker; }
    bool RootMark() const { return payloadMarker; }
    bool CommandFlag() const { return isControlItem; }
    bool ReportNode() const { return isControlBlockItem; }
    bool GooseNode() const { return isGooseItem; }
    bool Subscribed() const { return spareFlag; }
    int32_t ParentCode() const { return payloadInt1; }
    const std::string& BlockingText() const { return reportReference; }
    const std::string& LnPrefix() const { return payloadText3; }
    int32_t SizeInBytes() const { return payloadInt3; }

    // The item's block of the project archive (always the current layout, version 16).
    void Write(ArchiveWriter& out) const;
    // Reads a block of an archive of the given version into a default item and stores that in
    // this item by AssignKeepingPayload. On a damaged or truncated block the reader fails, false is returned and this item
    // is left as it was.
    bool Read(ArchiveReader& in, int version);
    // The fewest bytes a block of that version takes (all texts empty, no members).
    static size_t MinArchiveBytes(int version);

    // The item map of an IED slot and its part of the archive: the number of items, then per item
    // its key (the archive calls it the data path; the tree fills file items by tag path) and its
    // block. A key read twice keeps the later item. ReadMap empties the map and fills it; on a
    // damaged part it returns false and leaves the map as it was.
    using Map = std::map<std::string, MappedItem>;
    static void WriteMap(ArchiveWriter& out, const Map& items);
    static bool ReadMap(ArchiveReader& in, int version, Map& items);
};
