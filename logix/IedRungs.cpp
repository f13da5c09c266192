/*
 * Builds the ladder rung texts that move IED data out of connection input images. IedChunks groups
 * an IED's connections into instructions, ChunkRungText calls each of them from the main routine,
 * ConnectionRungText copies single values into the IED's data tag, and DiagnosticsRungText is the
 * main routine's last call. Member names come from GeneratedMemberNames when the tag's type
 * declares the member, else from the entry's path through RungMemberPath.
 */
#include "IedRungs.h"

#include <algorithm>

std::vector<IedChunk> IedChunks(const std::string& ied, const std::vector<std::string>& connections)
{
    std::vector<IedChunk> chunks;
    const bool split = connections.size() > kConnectionsPerInstruction;
    for (std::size_t first = 0; first < connections.size(); first += kConnectionsPerInstruction) {
        IedChunk chunk;
        chunk.instruction = ied + "_AOI";
        chunk.instanceTag = chunk.instruction;
        // Numbering only when split: 130 connections give IED_AOI_1 and IED_AOI_2 with 63 each,
        // then IED_AOI_3 with 4, tagged IED_AOI_1Tag and so on. Exactly 63 give one IED_AOI whose
        // tag has the same name, and no connections give no chunk.
        if (split) {
            chunk.instruction += "_" + std::to_string(chunks.size() + 1);
            chunk.instanceTag = chunk.instruction + "Tag";
        }
        std::size_t last = std::min(connections.size(), first + kConnectionsPerInstruction);
        chunk.connections.assign(connections.begin() + first, connections.begin() + last);
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

std::string RungMemberPath(const std::string& ied, const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = path.empty() || path[0] != '$' ? 0 : 1;
    for (std::size_t at = path.find('$', start); at != std::string::npos; at = path.find('$', start)) {
        parts.push_back(path.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(path.substr(start));

    std::string member = ied;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (i == 0 && part.size() > 20)
            part = part.substr(0, 10);
        // "$LD0$MMXU1$MX$A$phsA$cVal" becomes "IED.LD0.MMXU1.MX_A.phsA_cVal": dots come before
        // parts 0 to 2 and part 4, and "_" comes before part 3 and every part after 4.
        member += i == 3 ? "_" : i <= 4 ? "." : "_";
        member += part;
    }
    return member;
}

namespace {

struct RungEntry {
    std::string connection;
    std::string path;  // "$LD$LN$FC$DO$attr..."
    std::string offset;
    std::string type;
};

RungEntry CutEntry(const std::string& entry)
{
    std::size_t star = entry.find('*');
    std::size_t hash = entry.find('#', star);
    std::size_t second = entry.find('#', hash + 1);
    return {entry.substr(0, star), entry.substr(star + 1, hash - star - 1), entry.substr(hash + 1, second - hash - 1),
            entry.substr(second + 1)};
}

std::string RungText(const RungEntry& e, std::string member)
{
    std::string source = e.connection + "[" + e.offset + "]";
    // A BOOL takes bit 0 of the image element at offset. Everything else is copied with COP, 1
    // element long, except UBYTE[64] and UBYTE[8], which are copied from element [0] at their full
    // length.
    if (e.type == "BOOL")
        return "XIC(" + source + ".0)OTE(" + member + ");";
    std::string length = "1";
    if (e.type == "UBYTE[64]" || e.type == "UBYTE[8]") {
        member += "[0]";
        length = e.type == "UBYTE[64]" ? "64" : "8";
    }
    return "COP(" + source + "," + member + "," + length + ");";
}

} // namespace

std::string ConnectionRungText(const std::string& ied, const std::string& entry, const GeneratedMemberNames& names,
                               const std::string& dataType)
{
    RungEntry e = CutEntry(entry);
    std::string member = names.MemberPath(dataType + e.path);
    return RungText(e, member.empty() ? RungMemberPath(ied, e.path) : ied + "." + member);
}

std::string ChunkRungText(const std::string& ied, const IedChunk& chunk, const std::string& location,
                          const std::string& slot)
{
    std::string text = chunk.instruction + "(" + chunk.instanceTag + "," + ied;
    for (const std::string& connection : chunk.connections)
        text += "," + location + ":" + slot + ":I" + connection.substr(connection.find('_') + 1) + ".Data";
    return text + ");";
}

std::string DiagnosticsRungText(const std::string& location, const std::string& slot)
{
    return "AOI_KVX38D61850Z_Diagnostics(AOI_KVX38D61850Z_Diagnostics,KVX38D61850Z_Diagnostics," + location + ":"
           + slot + ":C,MSG_IEC61850,MSG_IEDs,MSG_PRP,MSG_General,MSG_Backplane);";
}
