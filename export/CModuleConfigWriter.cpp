/*
 * Writes the module configuration XML: a DeviceConfig root with the tag database and the
 * resources, built from the project rows held in state_. WriteTagDB refills the basic type tables,
 * drops plain tags of unknown types and lists type names and tag entries. WriteTagTypes then lays
 * out each structure's members (offsets, size, alignment) and writes them. WritePublishedType adds
 * the GOOSE-published type, and WriteTags writes the tags with the status and reconnection-count
 * tags. The computed sizes, layouts and tag types stay in state_ after the run, and ComputeLayout
 * fills them without saving a document; connection counting goes through ConnectionPacker over the
 * same state.
 */
#include "CModuleConfigWriter.h"

#include "BasicTypeTables.h"
#include "CMainDoc.h"
#include "CQorXml.h"
#include "ProjectCodes.h"
#include "UiServices.h"

#include <algorithm>
#include <set>

namespace {

// One basic type's entries for the size, raw size and alignment tables; a -1 field leaves that
// table without the type.
struct BasicType {
    const char* name;
    int size;       // -1: no entry
    int rawSize;    // -1: no entry
    int alignment;  // -1: no entry
};

// Some types fill only part of the tables: BOOLEAN has only an alignment, BIT has no alignment,
// and the PubWithQ_ types have no raw size.
constexpr BasicType kBasicTypes[] = {
    {"BIT", 1, 1, -1},          {"BOOL", 1, 1, 1},          {"BOOLEAN", -1, -1, 1},
    {"BYTE", 1, 1, 1},          {"UBYTE", 1, 1, 1},         {"USINT", 1, 1, 1},
    {"SINT", 1, 1, 1},          {"INT", 2, 2, 2},           {"UINT", 2, 2, 2},
    {"DINT", 4, 4, 4},          {"UDINT", 4, 4, 4},         {"REAL", 4, 4, 4},
    {"DREAL", 8, 8, 8},         {"LINT", 8, 8, 8},          {"ULINT", 8, 8, 8},
    {"UBYTE[8]", 8, 8, 4},      {"UBYTE[64]", 64, 64, 4},   {"DATETIME", 8, 8, 8},
    {"PhyComAddr", 16, 16, 4},  {"STRING3", 3, 3, 4},       {"STRING32", 32, 32, 4},
    {"STRING64", 64, 64, 4},    {"STRING65", 65, 65, 4},    {"STRING128", 128, 128, 4},
    {"STRING129", 129, 129, 4}, {"STRING255", 255, 255, 4}, {"PubWithQ_BOOL", 4, -1, 4},
    {"PubWithQ_USINT", 4, -1, 4}, {"PubWithQ_SINT", 4, -1, 4}, {"PubWithQ_INT", 4, -1, 4},
    {"PubWithQ_UINT", 4, -1, 4}, {"PubWithQ_DINT", 8, -1, 4},
};

// IEC type names with their numeric codes, copied into state_.IecTypeCodes and written as the "x"
// attribute of fields and tags.
constexpr std::pair<const char*, int> kIecTypeCodes[] = {
    {"BOOLEAN", 1},       {"INT8", 2},          {"INT8U", 3},         {"INT16", 4},
    {"INT16U", 5},        {"INT32", 6},         {"INT32U", 7},        {"INT64", 8},
    {"INT64U", 9},        {"INT128", 10},       {"FLOAT32", 20},      {"FLOAT64", 21},
    {"Timestamp", 256},   {"EntryTime", 257},   {"Quality", 512},     {"Dbpos", 513},
    {"Tcmd", 514},        {"Check", 515},       {"TrgOps", 516},      {"OptFlds", 517},
    {"SvOptFlds", 518},   {"Octet64", 768},     {"EntryID", 769},     {"VisString255", 1024},
    {"ObjRef", 1025},     {"VisString129", 1026}, {"VisString128", 1027}, {"VisString65", 1028},
    {"VisString64", 1029}, {"VisString32", 1030}, {"Currency", 1031},  {"Unicode255", 1280},
    {"Enum", 1536},       {"PhyComAddr", 2048},
};

// Unknown IEC types give 0, and callers write no "x" attribute for code 0.
int CodeOf(const ModuleConfigState& state, const std::string& iecType)
{
    auto it = state.IecTypeCodes.find(iecType);
    return it == state.IecTypeCodes.end() ? 0 : it->second;
}

// "BASE[DIM]" split into base and dimension; false when the type has no "[" past its start.
bool SplitArray(const std::string& type, std::string& base, std::string& dimension)
{
    const std::size_t open = type.find('[');
    if (open == std::string::npos || open == 0)
        return false;
    const std::size_t close = type.find(']', open);
    base = type.substr(0, open);
    // "UBYTE[64]" gives base "UBYTE" and dimension "64"; without a closing "]" the dimension is
    // the rest of the text.
    dimension = type.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return true;
}

std::string Replace(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

}  // namespace

// Writes the whole configuration to path, or to sink when one is given; false when the file cannot
// be opened, the run is stopped, writing fails or closing fails.
bool CModuleConfigWriter::WriteModuleConfig(const std::string& path, std::function<void(std::string_view)> sink)
{
    // Every table, list and cache is emptied first, so no result of an earlier run or layout pass
    // leaks into this file.
    state_.Reset();
    l5x_.ResetConfigLists();
    l5x_.ResetLogixLists();
    l5x_.DataTypeCount = 0;
    reportedTypes_.clear();
    configuredNodes_ = -1;
    stopped_ = false;

    CQorXml xml;
    if (!xml.Open(path, false))
        return false;
    if (sink)
        xml.SetOutputSink(std::move(sink));
    try {
        // The tables stay loaded until the end of the try block, through all of the writing below.
        std::unique_ptr<ProjectDatabase> database = LoadProjectTables();
        xml.WriteStartElementAttributes({"DeviceConfig", "moduleName", doc_.GetProjectName(), "productName",
                                         "KV138D-61850Z", "DriverAutoRestart", "Yes", "ProjectSignature",
                                         doc_.m_project.signature});
        WriteTagDB(xml);
        WriteResources(xml);
        xml.WriteFullEndElement();
    } catch (const RunStopped&) {
        // A stopped run discards the partial document and marks stopped_ instead of throwing; any
        // other exception also discards the document and then propagates.
        xml.Discard();
        stopped_ = true;
        return false;
    } catch (...) {
        xml.Discard();
        throw;
    }
    // Close runs only when every write succeeded, so a partly written document is never kept.
    if (!xml.Ok()) {
        xml.Discard();
        return false;
    }
    return xml.Close();
}

// Fills state_ with the same sizes, layouts, tag types and connection count a real write would,
// without producing a file; a stopped table load leaves state_ empty.
void CModuleConfigWriter::ComputeLayout()
{
    state_.Reset();
    reportedTypes_.clear();
    configuredNodes_ = -1;
    std::unique_ptr<ProjectDatabase> database;
    try {
        database = LoadProjectTables();
    } catch (const RunStopped&) {
        state_.Reset();
        return;
    }
    // The tag database is computed through the writer into a document that is never saved.
    CQorXml discarded;
    WriteTagDB(discarded);
    discarded.Discard();
}

// Gives the module type only when the IEC type maps to one whose size and alignment are both
// known. Otherwise it returns nothing.
std::optional<std::string> CModuleConfigWriter::ModuleTypeOf(const std::string& iecType)
{
    std::optional<IecTypeMapping> mapping = FindIecBasicType(iecType);
    if (mapping && FindModuleTypeSize(std::string(mapping->moduleType)) &&
        FindTypeAlignment(std::string(mapping->moduleType)))
        return std::string(mapping->moduleType);
    // For a failing type, the Map or Get call that matches its first missing piece is made once
    // per run. Repeats are skipped through reportedTypes_, which each run clears.
    if (reportedTypes_.insert(iecType).second) {
        std::string moduleType, logixType;
        if (!mapping)
            MapIecBasicType(iecType, moduleType, logixType);
        else if (!FindModuleTypeSize(std::string(mapping->moduleType)))
            GetModuleTypeSize(std::string(mapping->moduleType));
        else
            GetTypeAlignment(std::string(mapping->moduleType));
    }
    return std::nullopt;
}

// Clearing first also removes structure sizes and alignments that WriteTagTypes added in an
// earlier run.
void CModuleConfigWriter::FillBasicTypeTables()
{
    state_.TypeSizes.clear();
    state_.TypeRawSizes.clear();
    state_.TypeAlignments.clear();
    state_.IecTypeCodes.clear();
    for (const BasicType& type : kBasicTypes) {
        if (type.size >= 0)
            state_.TypeSizes[type.name] = type.size;
        if (type.rawSize >= 0)
            state_.TypeRawSizes[type.name] = type.rawSize;
        if (type.alignment >= 0)
            state_.TypeAlignments[type.name] = type.alignment;
    }
    for (const auto& [name, code] : kIecTypeCodes)
        state_.IecTypeCodes[name] = code;
}

// The offset is rounded up to the type's alignment before the size is added. For example, offset 3
// with DINT (alignment 4, size 4) becomes 4, then 8. An alignment of 0 or 1 does no rounding.
int CModuleConfigWriter::AdvanceTypeOffset(int offset, const std::string& type)
{
    const int alignment = GetTypeAlignment(type);
    if (alignment > 1)
        offset = (offset + alignment - 1) / alignment * alignment;
    return offset + GetModuleTypeSize(type);
}

// FillBasicTypeTables must run before any ModuleTypeOf call here, since the lookups read those
// tables.
void CModuleConfigWriter::WriteTagDB(CQorXml& xml)
{
    FillBasicTypeTables();
    state_.TypeNames.clear();
    state_.TagEntries.clear();

    // A plain tag of a basic type the tables do not know is dropped from the run.
    auto& rows = state_.TagRows;
    // Because these rows are removed here, dereferencing ModuleTypeOf for plain rows in the loop
    // below always finds a value.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](const _TAG_ROW& row) {
                                  return row.isParent == 3 && !row.dataType.empty() &&
                                         !ModuleTypeOf(row.dataType);
                              }),
               rows.end());

    auto addTypeName = [this](const std::string& name) {
        if (std::find(state_.TypeNames.begin(), state_.TypeNames.end(), name) == state_.TypeNames.end())
            state_.TypeNames.push_back(name);
    };
    // The first row's structure type always leads the list, even when its own tag name has a dot;
    // addTypeName keeps later repeats out.
    if (!rows.empty() && rows.front().isParent != 3)
        state_.TypeNames.push_back(rows.front().doType);
    for (const _TAG_ROW& row : rows) {
        // Plain tags become "moduleType|name|code", and structure heads (isParent 1) become
        // "doType|name|0"; WriteTags splits these strings at the two "|" characters.
        if (row.isParent == 3 && !row.dataType.empty()) {
            const std::string moduleType = *ModuleTypeOf(row.dataType);
            state_.TagEntries.push_back(moduleType + "|" + row.tagName + "|" +
                                        std::to_string(CodeOf(state_, row.dataType)));
        } else if (row.tagName.find('.') == std::string::npos) {
            addTypeName(row.doType);
            if (row.isParent == 1)
                state_.TagEntries.push_back(row.doType + "|" + row.tagName + "|0");
        }
    }

    xml.WriteStartElement("TagDB");
    WriteTagTypes(xml);
    WriteTags(xml);
    xml.WriteFullEndElement();
}

// Writes one type element per structure name, with its members taken from the first instance of
// that structure in the rows. It records member types, names and layouts, the padded size, raw
// size and alignment under that name in state_.
void CModuleConfigWriter::WriteTagTypes(CQorXml& xml)
{
    struct Member {
        std::string matchName;
        std::string name;
        std::string iecType;
    };
    xml.WriteStartElement("types");
    const auto& rows = state_.TagRows;
    // With exactly one row no structure types are written, only the published type.
    if (rows.size() != 1) {
        for (const std::string& typeName : state_.TypeNames) {
            int offset = 0;
            int rawSize = 0;
            int alignment = 4;
            std::vector<Member> members;
            std::string firstStructure, structureName, structureType, prefix;
            bool haveFirst = false;
            for (const _TAG_ROW& row : rows) {
                // A structure head row sets the instance that the member rows after it belong to.
                if (row.isParent == 1) {
                    structureName = row.tagName;
                    structureType = row.doType;
                    continue;
                }
                if (row.isParent == 3 || structureType != typeName)
                    continue;
                // Only the first instance of each structure type is read; the loop stops once a
                // second instance begins.
                if (!haveFirst) {
                    firstStructure = structureName;
                    haveFirst = true;
                } else if (structureName != firstStructure) {
                    break;
                }
                const std::size_t dot = row.tagName.find('.');
                const std::string memberPrefix = dot == std::string::npos ? "" : row.tagName.substr(0, dot);
                // Members keep the prefix before the first dot of the first dotted member; other
                // prefixes are skipped. Members without a dot keep the prefix empty until a dotted
                // one sets it.
                if (prefix.empty())
                    prefix = memberPrefix;
                if (memberPrefix != prefix)
                    continue;
                // Members are matched by tag name with dots as "$". Of two matches, the one with
                // the longer MMS path wins and moves to the end of the list.
                Member member{Replace(row.tagName, '.', '$'), row.mmsPath, row.dataType};
                auto same = std::find_if(members.begin(), members.end(),
                                         [&](const Member& m) { return m.matchName == member.matchName; });
                if (same == members.end()) {
                    members.push_back(member);
                } else if (member.name.size() > same->name.size()) {
                    members.erase(same);
                    members.push_back(member);
                }
            }

            xml.WriteStartElementWithAttribute("type", "n", typeName);
            std::vector<std::string>& memberTypes = state_.TypeMemberTypes[typeName];
            std::vector<std::string>& memberNames = state_.TypeMemberNames[typeName];
            std::vector<std::string> layouts;
            for (const Member& member : members) {
                const std::optional<std::string> moduleType = ModuleTypeOf(member.iecType);
                if (!moduleType)
                    continue;
                const int code = CodeOf(state_, member.iecType);
                const std::string& type = *moduleType;
                // rawSize adds sizes without padding, while offset pads each member. For example,
                // INT then BOOL gives raw size 3 and offset 3, which the final rounding at
                // alignment 4 makes 4.
                rawSize += GetModuleTypeSize(type);
                offset = AdvanceTypeOffset(offset, type);
                // The alignment never drops below 4, whatever the member types.
                alignment = std::max(alignment, GetTypeAlignment(type));
                std::string base, dimension;
                std::vector<std::string> fld{"fld"};
                // Array types are written with their base in "t" and their dimension in "d0";
                // layouts read "base#name#dimension", or "type#name#0" for non-arrays.
                if (SplitArray(type, base, dimension)) {
                    fld.insert(fld.end(), {"t", base, "d0", dimension, "n", member.name});
                    memberTypes.push_back(member.name + "_" + base + "[" + dimension + "]");
                    layouts.push_back(base + "#" + member.name + "#" + dimension);
                } else {
                    fld.insert(fld.end(), {"t", type, "n", member.name});
                    memberTypes.push_back(member.name + "_" + type);
                    layouts.push_back(type + "#" + member.name + "#0");
                }
                if (code > 0)
                    fld.insert(fld.end(), {"x", std::to_string(code)});
                xml.WriteEmptyElementAttributes(fld);
                memberNames.push_back(member.name);
            }
            // Layouts are stored under the name with "$" turned into "_", but sizes and alignment
            // under the name as written.
            state_.TypeMemberLayouts[Replace(typeName, '$', '_')] = layouts;
            xml.WriteFullEndElement();
            offset = (offset + alignment - 1) / alignment * alignment;
            state_.TypeAlignments[typeName] = alignment;
            state_.TypeSizes[typeName] = offset;
            state_.TypeRawSizes[typeName] = rawSize;
        }
    }
    WritePublishedType(xml);
    xml.WriteFullEndElement();
}

// Writes nothing, and leaves the published lists empty, when there are no GOOSE objects; WriteTags
// then also omits the "S" tag.
void CModuleConfigWriter::WritePublishedType(CQorXml& xml)
{
    state_.PublishedFcdaRows.clear();
    state_.PublishedMembers.clear();
    if (state_.GooseObjectRows.empty())
        return;
    xml.WriteStartElementWithAttribute("type", "n", "Server61850DB");
    std::set<std::string> datasets;
    for (const _GOOSE_OBJECT_ROW& object : state_.GooseObjectRows)
        datasets.insert(object.datasetName);
    std::set<std::string> written;
    // All rows with isKvx38d61850z other than 1 are written first as PubWithQ_ types. Then the
    // rows with 1 follow with plain types and "sg" "c". Datasets are taken in sorted order, and
    // FCDA rows of datasets that no GOOSE object names are skipped.
    for (const bool plainValues : {false, true}) {
        for (const std::string& dataset : datasets) {
            for (const _FCDA_OBJECT_ROW& row : state_.FcdaObjectRows) {
                if (row.datasetName != dataset || (row.isKvx38d61850z == 1) != plainValues)
                    continue;
                state_.PublishedFcdaRows.push_back(row);
                std::string type = "PubWithQ_" + row.dataType;
                // SINT and USINT plain values are written as BYTE and UBYTE.
                if (plainValues)
                    type = row.dataType == "SINT" ? "BYTE" : row.dataType == "USINT" ? "UBYTE" : row.dataType;
                // Each row yields dataCount names from its start offset; a BOOL row at offset 10
                // with count 3 gives B0010, B0011 and B0012.
                for (int k = 0; k < row.dataCount; ++k) {
                    const std::string name =
                        Format(row.dataType == "BOOL" ? "B%04d" : "I%04d", row.startOffset + k);
                    // A name already written in any dataset or pass is skipped, although its row
                    // is still added to PublishedFcdaRows.
                    if (!written.insert(name).second)
                        continue;
                    std::vector<std::string> fld{"fld", "t", type, "n", name};
                    if (plainValues)
                        fld.insert(fld.end(), {"sg", "c"});
                    xml.WriteEmptyElementAttributes(fld);
                    state_.PublishedMembers.push_back({type, name});
                }
            }
        }
    }
    xml.WriteFullEndElement();
}

// Writes each tag entry, then the "S" tag, the four module status tags, one node status tag per
// configured node and one reconnection counter per connection, filling TagTypes and TagBaseTypes.
void CModuleConfigWriter::WriteTags(CQorXml& xml)
{
    xml.WriteStartElement("tags");
    for (const std::string& entry : state_.TagEntries) {
        const std::size_t first = entry.find('|');
        const std::size_t second = entry.find('|', first + 1);
        std::string type = entry.substr(0, first);
        std::string name = entry.substr(first + 1, second - first - 1);
        const std::string code = entry.substr(second + 1);
        // A control tag is cut back to its Oper part: "CSWI1$Oper$ctlVal" becomes "CSWI1$Oper". A
        // later entry with the same resulting name overwrites the earlier one's type maps, though
        // both tags are written.
        const std::size_t control = name.find("$Oper$ctlVal");
        if (control != std::string::npos && control > 0)
            name = name.substr(0, control) + "$Oper";
        state_.TagTypes[name] = type;
        if (code != "0") {
            std::string base, dimension;
            // Only coded array tags are split into base and dimension. Structure entries carry
            // code "0" and keep their full type in both maps.
            if (SplitArray(type, base, dimension)) {
                xml.WriteEmptyElementAttributes({"tag", "t", base, "d0", dimension, "n", name, "x", code});
                type = base;
            } else {
                xml.WriteEmptyElementAttributes({"tag", "t", type, "n", name, "x", code});
            }
        } else {
            xml.WriteEmptyElementAttributes({"tag", "t", type, "n", name});
        }
        state_.TagBaseTypes[name] = type;
    }
    if (!state_.GooseObjectRows.empty())
        xml.WriteEmptyElementAttributes({"tag", "t", "Server61850DB", "n", "S"});
    static const char* const kStatusTags[][2] = {{"STATUSModule", "StatusModule"},
                                                 {"STATUSPRP", "StatusPRP"},
                                                 {"STATUSTessoltBP", "StatusTessoltBP"},
                                                 {"STATUSIEC61850ZBase", "StatusIEC61850ZBase_Eth0"}};
    for (const auto& tag : kStatusTags)
        xml.WriteEmptyElementAttributes({"tag", "t", tag[0], "n", tag[1], "sg", "c"});
    const int nodes = ConfiguredNodeCount();
    for (int node = 0; node < nodes; ++node)
        xml.WriteEmptyElementAttributes(
            {"tag", "t", "STATUSIEC61850ZNode", "n", Format("StatusIEC61850ZNode_Eth0_%02d", node), "sg", "c"});
    state_.HasInputConnections = false;
    state_.HasCommandConnections = false;
    state_.ConnectionCount = 0;
    // In a layout-only run, input connections are counted from 1 and output connections continue
    // from that result; the total is then rounded by RoundConnectionCount.
    if (run_ == Run::LayoutOnly) {
        IPackingSink counting;
        ConnectionPacker packer(state_);
        const int all = packer.CountOutputConnections(packer.CountInputConnections(1, "conf", counting), "conf", counting);
        state_.ConnectionCount = ConnectionPacker::RoundConnectionCount(all);
    } else {
        state_.ConnectionCount = ComputeConnectionCount();
    }
    // Counters are numbered from 001 up to the connection count, so a count of 0 writes none.
    for (int j = 1; j <= state_.ConnectionCount; ++j)
        xml.WriteEmptyElementAttributes(
            {"tag", "t", "INT", "n", Format("StatusTessoltBP_ReconnectionCount_%03d", j), "sg", "c"});
    xml.WriteFullEndElement();
}

// Each of these calls builds a fresh ConnectionPacker over state_, with a counting sink where one
// is needed, so nothing but state_ carries over between calls.
int CModuleConfigWriter::ComputeConnectionCount()
{
    IPackingSink counting;
    return ConnectionPacker(state_).ComputeConnectionCount(counting);
}

int CModuleConfigWriter::CountInputConnections(int first, const std::string& mode)
{
    IPackingSink counting;
    return ConnectionPacker(state_).CountInputConnections(first, mode, counting);
}

int CModuleConfigWriter::CountOutputConnections(int first, const std::string& mode)
{
    IPackingSink counting;
    return ConnectionPacker(state_).CountOutputConnections(first, mode, counting);
}

int CModuleConfigWriter::AdvanceMemberOffset(int offset, const std::string& type, const std::string& nextType)
{
    return ConnectionPacker(state_).AdvanceMemberOffset(offset, type, nextType);
}

bool CModuleConfigWriter::TypeHasStringMember(const std::string& type)
{
    return ConnectionPacker(state_).TypeHasStringMember(type);
}

void CModuleConfigWriter::AddExplicitMembers(const std::string& type, const std::string& tagName)
{
    ConnectionPacker(state_).AddExplicitMembers(type, tagName);
}
