#pragma once
// The names and rung texts of the per-IED instructions and of the main routine that calls them.
#include "GeneratedMemberNames.h"

#include <string>
#include <vector>

// At most this many connections feed one instruction.
inline constexpr std::size_t kConnectionsPerInstruction = 63;

// One instruction of an IED: the instruction (also its instance tag's type), its instance tag
// and the connections it reads.
struct IedChunk {
    std::string instruction;
    std::string instanceTag;
    std::vector<std::string> connections;
};

// The instructions of an IED whose data the given connections carry, in order: one per 63
// connections; numbered "_1", "_2", ... only when there is more than one.
std::vector<IedChunk> IedChunks(const std::string& ied, const std::vector<std::string>& connections);

// The member of the IED's data tag as a connection entry's path "$LD$LN$FC$DO$attr..." spells
// it: "IED.LD.LN.FC_DO.attr_...", the logical device cut to 10 characters when longer than 20.
std::string RungMemberPath(const std::string& ied, const std::string& path);

// The rung that copies one value out of a connection image into the IED's data tag, into the member
// that names gives it in dataType, the type of that tag; as the entry's path spells it when that
// type declares no such member. entry is "Connection_NNN*$LD$...#offset#type".
std::string ConnectionRungText(const std::string& ied, const std::string& entry, const GeneratedMemberNames& names,
                               const std::string& dataType);

// The main routine's call of one instruction with the input data of its connections.
std::string ChunkRungText(const std::string& ied, const IedChunk& chunk, const std::string& location,
                          const std::string& slot);

// The main routine's last rung: the diagnostics instruction with the module's configuration
// connection at location:slot.
std::string DiagnosticsRungText(const std::string& location, const std::string& slot);
