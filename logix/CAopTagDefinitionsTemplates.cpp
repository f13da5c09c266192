// The templated connections of the tag definitions and their output images: operate command
// types, value-with-quality types and the publication fields packed into words.
#include "AopTagMembers.h"
#include "CAopTagDefinitionsWriter.h"
#include "CMainDoc.h"

#include <algorithm>

using namespace AopTagMembers;

namespace {

// The most bytes one connection's output image holds. Walks over commands and publications stop
// once their running total passes it.
constexpr int kOutputImageSize = 496;

const char* const kPubWithQTypes[] = {"PubWithQ_BOOL", "PubWithQ_SINT", "PubWithQ_USINT",
                                      "PubWithQ_INT",  "PubWithQ_UINT", "PubWithQ_DINT"};

// The bytes a publication field takes in the output image.
int PublicationSize(const std::string& type)
{
    // Plain scalars count their own width, and unknown types count 0, so they add nothing to the
    // running total.
    if (type == "PubWithQ_DINT")
        return 8;
    if (type.rfind("PubWithQ_", 0) == 0)
        return 4;
    if (type == "BIT" || type == "BYTE" || type == "BOOL" || type == "SINT" || type == "USINT" || type == "UBYTE")
        return 1;
    if (type == "INT" || type == "UINT")
        return 2;
    if (type == "DINT")
        return 4;
    return 0;
}

// Gives the type's position in kPubWithQTypes, which follows the value-type order in
// WritePubWithQTemplates. Unknown names fall back to 0, the BOOL form.
int PubWithQIndex(const std::string& type)
{
    for (int k = 0; k < 6; ++k)
        if (type == kPubWithQTypes[k])
            return k;
    return 0;
}

// The bytes an entry of the last publication group counts for its trailing pads.
int GroupWeight(const std::string& type)
{
    // Unlike PublicationSize, this counts LINT and ULINT as 8 and counts pads, BOOLs and PubWithQ
    // types as 1.
    if (type == "LINT" || type == "ULINT")
        return 8;
    if (type == "DINT" || type == "UDINT")
        return 4;
    if (type == "INT" || type == "UINT")
        return 2;
    return 1;
}

// The connection ranges use -1 for an absent end, so a range is active only when both ends are
// non-negative.
bool HasRange(int first, int last)
{
    return first >= 0 && last >= 0;
}

// A command's tag name as its operate member is named.
std::string OperateMemberName(std::string name)
{
    // E.g. A$$B_C becomes A__B_C, and the search resumes at the same spot, so any run of
    // underscores collapses to one: A_B_C. The result is then cut by CutAtThirdUnderscore.
    std::replace(name.begin(), name.end(), '$', '_');
    for (std::size_t at = name.find("__"); at != std::string::npos; at = name.find("__", at))
        name.erase(at, 1);
    return CAopTagDefinitionsWriter::CutAtThirdUnderscore(name);
}

}  // namespace

std::string CAopTagDefinitionsWriter::TagType(const std::string& tagName) const
{
    auto it = config_.TagTypes.find(tagName);
    return it == config_.TagTypes.end() ? std::string() : it->second;
}

int CAopTagDefinitionsWriter::TypeSize(const std::string& type) const
{
    auto it = config_.TypeSizes.find(type);
    return it == config_.TypeSizes.end() ? 0 : it->second;
}

// Writes one CIPConnection for each entry of HighPriorityConnectionRanges, numbered from first,
// and returns the next unused number. A number without an entry gets all six ranges at -1: goose
// rows, commands, publications.
int CAopTagDefinitionsWriter::WriteTemplatedConnections(CQorXml& xml, ProjectDatabase* database, int first)
{
    bool outputDone = false;
    bool inputDone = false;
    const int count = static_cast<int>(config_.HighPriorityConnectionRanges.size());
    int c = first;
    for (; c < first + count; ++c) {
        std::array<int, 6> ranges;
        ranges.fill(-1);
        if (auto it = config_.HighPriorityConnectionRanges.find(c); it != config_.HighPriorityConnectionRanges.end())
            ranges = it->second;
        const std::string cxnNumber = CxnNumberText(c);
        // Operate templates advance hostCounter, and the input tag continues from the value they
        // leave.
        int hostCounter = 1;
        xml.WriteStartElementAttributes({"CIPConnection", "CxnNumber", cxnNumber, "RPI",
                                         doc_.m_project.highPriorityRpi, "Type", "Standard"});
        xml.WriteStartElement("OutputTag");
        // Once every command and publication has been placed, later connections get only the
        // Reserved output member.
        if (outputDone) {
            Reserved(xml);
        } else {
            WriteOutputTemplates(xml, ranges, hostCounter, cxnNumber);
            if (!config_.CommandParents.empty() || !config_.PublishedMembers.empty())
                WriteOutputMembers(xml, ranges, cxnNumber);
            else
                Reserved(xml);
            outputDone = commandsReached_ >= config_.CommandParents.size() &&
                         publicationsReached_ >= config_.PublishedMembers.size();
        }
        xml.WriteFullEndElement();
        WriteTemplatedInputTag(cxnNumber, xml, hostCounter, inputDone, database, ranges[0], ranges[1]);
        xml.WriteFullEndElement();
        // Cleared for each connection, so a type used on several connections gets an operate
        // template in each.
        operateTypes_.clear();
    }
    return c;
}

void CAopTagDefinitionsWriter::WriteOutputTemplates(CQorXml& xml, const std::array<int, 6>& ranges, int& hostCounter,
                                                    const std::string& cxnNumber)
{
    xml.WriteStartElement("Templates");
    // Both walks share outputTotal_, so publications fit only in the space commands left, unless
    // the command walk overflowed and reset it.
    outputTotal_ = 0;
    // Walks first..last while the running total stays within the image; the index reached.
    auto walk = [this](int first, int last, auto size, auto fitted) {
        int i = first;
        for (; i <= last; ++i) {
            const int bytes = size(i);
            // An item larger than the whole image is skipped without counting; WriteOutputMembers
            // skips the same commands.
            if (bytes > kOutputImageSize)
                continue;
            outputTotal_ += bytes;
            // The first item that overflows is not written and ends the walk, so the returned
            // index points at it. E.g. with 200-byte commands, the third makes 600 and stops the
            // walk.
            if (outputTotal_ > kOutputImageSize) {
                outputTotal_ = 0;
                break;
            }
            fitted(i);
        }
        // Returns last+1 when every item fitted.
        return static_cast<std::size_t>(i);
    };
    if (HasRange(ranges[2], ranges[3])) {
        auto type = [this](int i) { return TagType(config_.CommandParents[i].tagName); };
        const std::size_t reached = walk(ranges[2], ranges[3], [&](int i) { return TypeSize(type(i)); }, [&](int i) {
            // Only the first command of each type writes an operate template and counts a
            // DataType.
            if (std::find(operateTypes_.begin(), operateTypes_.end(), type(i)) == operateTypes_.end()) {
                operateTypes_.push_back(type(i));
                WriteOperateTemplate(i, xml, hostCounter, cxnNumber);
                ++state_.DataTypeCount;
            }
        });
        // reached only grows across connections, through max.
        commandsReached_ = std::max(commandsReached_, reached);
    }
    if (HasRange(ranges[4], ranges[5])) {
        auto type = [this](int k) -> const std::string& { return config_.PublishedMembers[k].type; };
        const std::size_t reached = walk(ranges[4], ranges[5], [&](int k) { return PublicationSize(type(k)); }, [&](int k) {
            if (type(k).find("PubWithQ") != std::string::npos &&
                std::find(pubWithQTypes_.begin(), pubWithQTypes_.end(), type(k)) == pubWithQTypes_.end()) {
                pubWithQTypes_.push_back(type(k));
                WritePubWithQTemplates(PubWithQIndex(type(k)), xml);
                ++state_.DataTypeCount;
            }
        });
        publicationsReached_ = std::max(publicationsReached_, reached);
    }
    xml.WriteFullEndElement();
    // Cleared after each connection's templates; the caller clears operateTypes_.
    pubWithQTypes_.clear();
}

// Writes one operate member per command that fits, then packs publication fields into groups of
// word bytes.
void CAopTagDefinitionsWriter::WriteOutputMembers(CQorXml& xml, const std::array<int, 6>& ranges,
                                                  const std::string& cxnNumber)
{
    xml.WriteStartElement("Members");
    bool operate = false;
    if (HasRange(ranges[2], ranges[3])) {
        for (int i = ranges[2]; i <= ranges[3]; ++i) {
            const _COMMAND_PARENT& command = config_.CommandParents[i];
            const std::string type = TagType(command.tagName);
            if (TypeSize(type) > kOutputImageSize)
                continue;  // kept out of the image: it has no operate type
            Plain(xml, OperateTypeName(type, cxnNumber), OperateMemberName(command.tagName));
            operate = true;
        }
    }
    const bool fields = HasRange(ranges[4], ranges[5]);
    // word is 8 when any operate member was written or any field is a PubWithQ type, and 4
    // otherwise.
    int word = operate ? 8 : 4;
    if (fields)
        for (int k = ranges[4]; k <= ranges[5]; ++k)
            if (config_.PublishedMembers[k].type.find("PubWithQ") != std::string::npos)
                word = 8;

    if (fields) {
        std::vector<PublicationEntry> group;
        int pos = 0;
        int padCounter = 1;
        int hostCounter = 1;
        auto writePads = [&](int count) {
            for (int p = 0; p < count; ++p)
                PadByte(xml, padCounter++);
        };
        for (int k = ranges[4]; k <= ranges[5]; ++k) {
            const PublishedMember& field = config_.PublishedMembers[k];
            const PublicationEntry entry{false, field.type, field.name};
            const int s = PublicationSize(field.type);
            // A field that leaves room joins the group. In an 8-byte word, a field that would
            // cross byte 4 is first moved there with pad entries, e.g. pos 3 and a 2-byte INT: one
            // pad, then the INT at 4.
            if (pos + s < word) {
                if (word == 8 && pos < 4 && pos + s > 4) {
                    for (; pos < 4; ++pos)
                        group.push_back({true, "SINT", "Pad" + std::to_string(padCounter++)});
                }
                group.push_back(entry);
                pos += s;
                continue;
            }
            // Otherwise the group closes. A field that exactly fills the word joins it and pos
            // restarts at 0. An 8-byte field after 4 bytes adds no pads. Any other case pads the
            // rest of the word, e.g. pos 6 with a 4-byte field gives 2 pads.
            int trailing = 0;
            if (pos + s == word) {
                group.push_back(entry);
                pos = 0;
            } else if (pos == 4 && s == 8) {
                trailing = 0;
            } else {
                trailing = word - pos;
            }
            WritePublicationGroup(xml, group, hostCounter);
            writePads(trailing);
            group.clear();
            // An overflowing field starts the next group, with pos set to its size.
            if (pos + s > word) {
                group.push_back(entry);
                pos = s;
            }
        }
        // The last group's pads are counted from GroupWeight rather than pos. When the weights
        // reach word or more, no pads are written.
        if (!group.empty()) {
            int n = 0;
            for (const PublicationEntry& entry : group)
                n += GroupWeight(entry.type);
            WritePublicationGroup(xml, group, hostCounter);
            writePads(word - n);
        }
    }
    xml.WriteFullEndElement();
}

// Entries are written in order. Pads become hidden SINTs; BOOLs become a host byte with Hidden
// True plus a bit; UBYTE and BYTE become USINT and SINT; other types keep their name.
void CAopTagDefinitionsWriter::WritePublicationGroup(CQorXml& xml, const std::vector<PublicationEntry>& group,
                                                     int& hostCounter)
{
    for (const PublicationEntry& entry : group) {
        if (entry.pad) {
            xml.WriteEmptyElementAttributes(
                {"Member", "DataType", "SINT", "Name", entry.name, "Radix", "Decimal", "Hidden", "true"});
        } else if (entry.type == "BOOL") {
            BitHost(xml, hostCounter, "True");
            Bit(xml, entry.name, hostCounter);
            ++hostCounter;
        } else {
            Plain(xml, entry.type == "UBYTE" ? "USINT" : entry.type == "BYTE" ? "SINT" : entry.type, entry.name);
        }
    }
}

// The control value's type is the part before '#' in the first layout entry for the type, looked
// up with '$' as '_'. DINT and REAL widen the pads after origin_orCat and ctlNum, from 2 and 3 to
// 3 and 7. With no entry, or another type, no ctlVal is written.
void CAopTagDefinitionsWriter::WriteOperateTemplate(std::size_t command, CQorXml& xml, int& hostCounter,
                                                    const std::string& cxnNumber)
{
    const std::string type = TagType(config_.CommandParents[command].tagName);
    std::string key = type;
    std::replace(key.begin(), key.end(), '$', '_');
    std::string value;
    if (auto it = config_.TypeMemberLayouts.find(key); it != config_.TypeMemberLayouts.end() && !it->second.empty())
        value = it->second.front().substr(0, it->second.front().find('#'));
    const bool wide = value == "DINT" || value == "REAL";

    xml.WriteStartElementWithAttribute("DataType", "Name", OperateTypeName(type, cxnNumber));
    xml.WriteStartElement("Members");
    int pad = 1;
    auto pads = [&](int count) {
        for (int p = 0; p < count; ++p)
            PadByte(xml, pad++);
    };
    auto bit = [&](const std::string& name) {
        BitHost(xml, hostCounter);
        Bit(xml, name, hostCounter);
        ++hostCounter;
    };
    if (value == "BOOL")
        bit("ctlVal");
    else if (value == "BYTE")
        Plain(xml, "SINT", "ctlVal");
    else if (value == "UBYTE")
        Plain(xml, "USINT", "ctlVal");
    else if (value == "DINT")
        Plain(xml, "DINT", "ctlVal");
    else if (value == "REAL")
        Plain(xml, "REAL", "ctlVal_f");
    Plain(xml, "SINT", "origin_orCat");
    pads(wide ? 3 : 2);
    ByteArray(xml, "origin_orIdent");
    Plain(xml, "USINT", "ctlNum");
    pads(wide ? 7 : 3);
    Plain(xml, "LINT", "T");
    bit("Test");
    Plain(xml, "USINT", "Check");
    pads(6);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
}

// Each PubWithQ type holds stVal, the USINT Q and kPads[typeIndex] pad bytes. An out-of-range
// index falls back to the BOOL form, whose stVal is a bit in host 1.
void CAopTagDefinitionsWriter::WritePubWithQTemplates(int typeIndex, CQorXml& xml)
{
    static const char* const kValueTypes[] = {"BIT", "SINT", "USINT", "INT", "UINT", "DINT"};
    static const int kPads[] = {2, 2, 2, 1, 1, 3};
    if (typeIndex < 0 || typeIndex > 5)
        typeIndex = 0;
    xml.WriteStartElementWithAttribute("DataType", "Name", kPubWithQTypes[typeIndex]);
    xml.WriteStartElement("Members");
    if (typeIndex == 0) {
        BitHost(xml, 1);
        Bit(xml, "stVal", 1);
    } else {
        Plain(xml, kValueTypes[typeIndex], "stVal");
    }
    Plain(xml, "USINT", "Q");
    for (int p = 1; p <= kPads[typeIndex]; ++p)
        PadByte(xml, p);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
}
