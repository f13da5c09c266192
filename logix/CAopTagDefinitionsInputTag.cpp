// The input image of a templated connection: the subscribed GOOSE data the packer placed in it,
// at the offsets the module configuration gives them, with the structure types they use.
#include "AopTagMembers.h"
#include "BasicTypeTables.h"
#include "CAopTagDefinitionsWriter.h"
#include "ProjectDatabase.h"
#include "TagRows.h"

#include <algorithm>

using namespace AopTagMembers;

namespace {

// The module configuration's input image starts 4 bytes into the connection data.
constexpr int kInputImageStart = 4;

// Replaces every '$' with '_'. Names are then joined to the connection number, e.g. type A$B with
// cxnNumber X gives A_B_X.
std::string Underscored(std::string name)
{
    std::replace(name.begin(), name.end(), '$', '_');
    return name;
}

// The Logix type a value of the module type is written as, with its dimension ("" for one).
std::pair<std::string, std::string> LogixValueType(const std::string& moduleType)
{
    // Only these six names are changed. Any other type, e.g. INT or REAL, is written under its own
    // name with no dimension.
    if (moduleType == "BOOL")
        return {"BIT", ""};
    if (moduleType == "BYTE")
        return {"SINT", ""};
    if (moduleType == "UBYTE")
        return {"USINT", ""};
    if (moduleType == "DATETIME")
        return {"LINT", ""};
    if (moduleType == "UBYTE[64]")
        return {"USINT", "64"};
    if (moduleType == "UBYTE[8]")
        return {"USINT", "8"};
    return {moduleType, ""};
}

}  // namespace

// A value type is one with a known module size and no STRING in its name. Anything else is treated
// as a structure that gets its own DataType template.
bool CAopTagDefinitionsWriter::IsValueType(const std::string& moduleType)
{
    return FindModuleTypeSize(moduleType).has_value() && moduleType.find("STRING") == std::string::npos;
}

// Succeeds only when the IEC type maps to a module type that has both a size and an alignment, so
// WriteInputStructure can dereference both. On failure the outputs are left untouched.
bool CAopTagDefinitionsWriter::KnownModuleType(const std::string& iecType, std::string& moduleType,
                                               std::string& logixType)
{
    const std::optional<IecTypeMapping> mapping = FindIecBasicType(iecType);
    if (!mapping || !FindModuleTypeSize(std::string(mapping->moduleType)) ||
        !FindTypeAlignment(std::string(mapping->moduleType)))
        return false;
    moduleType = mapping->moduleType;
    logixType = mapping->logixType;
    return true;
}

// Writes templates for the structure types first, then members at the byte offsets in
// gooseOffsets_, then tail padding. Once inputDone is set, later calls write only the Data array.
void CAopTagDefinitionsWriter::WriteTemplatedInputTag(const std::string& cxnNumber, CQorXml& xml, int hostCounter,
                                                      bool& inputDone, ProjectDatabase* database, int firstGoose,
                                                      int lastGoose)
{
    const auto& rows = config_.GooseRows;
    xml.WriteStartElement("InputTag");
    if (inputDone) {
        xml.WriteStartElement("Members");
        InputData(xml);
        xml.WriteFullEndElement();
        xml.WriteFullEndElement();
        return;
    }
    // Only lastGoose is clamped to the final row. If either end is negative, last is -1, so both
    // loops walk no rows.
    const bool range = firstGoose >= 0 && lastGoose >= 0;
    const int last = range ? std::min(lastGoose, static_cast<int>(rows.size()) - 1) : -1;
    // Rows without a packed offset in gooseOffsets_ are skipped in both passes.
    auto placed = [&](int i) { return gooseOffsets_.count(static_cast<std::size_t>(i)) > 0; };

    xml.WriteStartElement("Templates");
    // met limits each structure type to one template per call, even when several rows share it.
    std::vector<std::string> met;
    for (int i = range ? firstGoose : 0; i <= last; ++i) {
        const std::string type = TagType(rows[i].tagName);
        if (!placed(i) || type.empty() || IsValueType(type) ||
            std::find(met.begin(), met.end(), type) != met.end())
            continue;
        met.push_back(type);
        WriteInputStructure(xml, Underscored(type) + "_" + cxnNumber, rows[i].tagName, type, database);
        ++state_.DataTypeCount;
    }
    xml.WriteFullEndElement();

    xml.WriteStartElement("Members");
    int pad = 0;
    int offset = -1;  // bytes after the leading pad word; -1 before the first member
    for (int i = range ? firstGoose : 0; i <= last; ++i) {
        const std::string& name = rows[i].tagName;
        const std::string type = TagType(name);
        if (!placed(i) || type.empty())
            continue;
        // The first placed member is preceded by one hidden DINT pad. Offsets count from after it,
        // which is why target subtracts kInputImageStart.
        if (offset < 0) {
            PadWord(xml, ++pad);
            offset = 0;
        }
        // Fills the gap up to the packed offset with byte pads; a target at or below the current
        // offset writes none. E.g. an offset of 10 gives target 6, so six pads are written from
        // offset 0.
        for (const int target = gooseOffsets_[i] - kInputImageStart; offset < target; ++offset)
            PadByte(xml, ++pad);
        // A BOOL takes a host byte plus a bit aimed at it, and hostCounter steps by 2. pad is
        // advanced without writing a pad, so the pad numbers skip one after each BOOL.
        if (type == "BOOL") {
            hostCounter += 2;
            ++pad;
            BitHost(xml, hostCounter);
            Bit(xml, CutAtThirdUnderscore(Underscored(name)), hostCounter);
        } else if (IsValueType(type)) {
            const auto [logixType, dimension] = LogixValueType(type);
            std::vector<std::string> member{"Member", "DataType", logixType, "Name", CutBySegments(Underscored(name))};
            if (!dimension.empty())
                member.insert(member.end(), {"Dimension", dimension});
            xml.WriteEmptyElementAttributes(member);
        } else {
            xml.WriteEmptyElementAttributes({"Member", "DataType", Underscored(type) + "_" + cxnNumber, "Name",
                                             CutBySegments(Underscored(name))});
        }
        // Advances by the size config_.TypeSizes gives the type, or 0 when it has none.
        offset += TypeSize(type);
    }
    // Rounds the member bytes up to a multiple of 8. A remainder of 3 takes one byte and then a
    // DINT (3+1+4); a remainder of 4 takes a DINT; other remainders take byte pads, e.g. 5 gives
    // three. With no members, offset is -1 and nothing is added.
    switch (offset < 0 ? 0 : offset % 8) {
    case 3:
        PadByte(xml, ++pad);
        [[fallthrough]];
    case 4:
        PadWord(xml, ++pad);
        break;
    case 0:
        break;
    default:
        for (int p = offset % 8; p < 8; ++p)
            PadByte(xml, ++pad);
    }
    // An empty row list still gives the tag its Data array.
    if (rows.empty())
        InputData(xml);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    // Input is done once the range reaches the final row, or at once when there are no rows. With
    // no range and some rows, it stays false.
    inputDone = range ? lastGoose + 1 >= static_cast<int>(rows.size()) : rows.empty();
}

// Builds one DataType from the database's leaf tags (isParent 0) whose names start with tagName
// and a dot, matched on DOType with or without a trailing '$'. Without a database, Members stays
// empty.
void CAopTagDefinitionsWriter::WriteInputStructure(CQorXml& xml, const std::string& typeName,
                                                   const std::string& tagName, const std::string& type,
                                                   ProjectDatabase* database)
{
    std::vector<std::pair<std::string, std::string>> members;  // member tag name, IEC type
    const std::string prefix = tagName + ".";
    if (database)
        database->Query("SELECT * FROM TAGs WHERE DOType = ?1 OR DOType = ?2", {type, type + "$"},
                        [&](const ProjectDatabase::Row& row) {
                            const _TAG_ROW tag = TagRowFrom(row);
                            if (tag.isParent == 0 && tag.tagName.compare(0, prefix.size(), prefix) == 0)
                                members.emplace_back(tag.tagName.substr(prefix.size()), tag.dataType);
                        });

    xml.WriteStartElementWithAttribute("DataType", "Name", typeName);
    xml.WriteStartElement("Members");
    // Because largest starts at 4, the end is padded to a multiple of at least 4.
    int offset = 0, pad = 0, host = 0, largest = 4;
    for (const auto& [member, iecType] : members) {
        std::string moduleType, logixType;
        // Members whose IEC type lacks a full mapping, or maps to no Logix type, are left out and
        // take no bytes.
        if (!KnownModuleType(iecType, moduleType, logixType) || logixType.empty())
            continue;
        const std::string name = Underscored(member);
        const std::string radix = logixType == "LINT" ? "Date/Time" : "Decimal";
        // Each bit takes one host byte and needs no alignment. Host numbers restart at 1 for every
        // structure.
        if (logixType == "BIT") {
            BitHost(xml, ++host);
            Bit(xml, name, host, radix);
            ++offset;
            continue;
        }
        const int alignment = *FindTypeAlignment(moduleType);
        largest = std::max(largest, alignment);
        // Aligns with byte pads, e.g. a 4-aligned member at offset 5 gets three pads first.
        for (; alignment > 1 && offset % alignment != 0; ++offset)
            PadByte(xml, ++pad);
        const auto [dataType, dimension] = LogixValueType(moduleType);
        if (!dimension.empty())
            ByteArray(xml, name, dimension, radix);
        else
            Plain(xml, dataType, name, radix);
        offset += *FindModuleTypeSize(moduleType);
    }
    // Pads the end to a multiple of the largest alignment seen, e.g. 6 bytes with largest 4 gets
    // two pads.
    for (; offset % largest != 0; ++offset)
        PadByte(xml, ++pad);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
}
