// The sections of the Logix file after the data types: the modules, the instructions that copy
// each IED's values out of its connection images, the tags and the program that calls them.
#include "CL5xWriter.h"

#include "AoiDefinition.h"
#include "DiagnosticsAoi.h"
#include "DiagnosticsTags.h"
#include "IedRungs.h"

#include <algorithm>
#include <set>

namespace {

// Appends a child element named name and marks it Use="Context". The instruction, module, tag and
// program sections are all opened this way.
CXmlElement AddSection(CXmlElement parent, const char* name)
{
    CXmlElement section = parent.AddElement(name, "");
    section.SetAttribute("Use", "Context");
    return section;
}

// Returns the connection part of an entry stored by AddIedTypeEntries: the text before the first
// '*'. When there is no '*', find gives npos and substr(0, npos) keeps the whole entry. Example:
// "ConnA*$ST$Pos" gives "ConnA".
std::string ConnectionOf(const std::string& iedEntry)
{
    return iedEntry.substr(0, iedEntry.find('*'));
}

} // namespace

// Gives the data type of an IED's tag: the group name recorded in IedGroups when one exists and is
// non-empty, otherwise the IED name itself. So "IED1" with no group gives "IED1".
std::string CL5xWriter::IedDataType(const std::string& ied) const
{
    auto group = state_.IedGroups.find(ied);
    return group == state_.IedGroups.end() || group->second.empty() ? ied : group->second;
}

// Splits each entry at its first '$' into the IED name and the rest, with the '$' kept in the
// rest. It files "connection*rest" under that IED and adds the connection to the IED's list once,
// in first-seen order. Example: connection "C1" with entry "IED1$ST$Pos" adds "C1*$ST$Pos" to
// IedConnectionEntries["IED1"]; an entry without '$' adds "C1*".
void CL5xWriter::AddIedTypeEntries(const std::string& connection, std::vector<std::string> entries)
{
    for (const std::string& entry : entries) {
        std::size_t dollar = entry.find('$');
        std::string ied = entry.substr(0, dollar);
        std::string rest = dollar == std::string::npos ? std::string() : entry.substr(dollar);
        state_.IedConnectionEntries[ied].push_back(connection + "*" + rest);
        std::vector<std::string>& connections = state_.IedConnections[ied];
        if (std::find(connections.begin(), connections.end(), connection) == connections.end())
            connections.push_back(connection);
    }
}

void CL5xWriter::WriteAoiDefinitions(CXmlElement controller, const std::string& /*controllerName*/,
                                     CXmlDocument& doc, const std::string& /*signature*/)
{
    // The fixed diagnostics instruction is written before any per-IED instruction.
    CXmlElement section = AddSection(controller, "AddOnInstructionDefinitions");
    WriteDiagnosticsAoi(section, doc);
    // Fills IedConnectionEntries and IedConnections in state_. WriteTags and WritePrograms read
    // IedConnections, so this method has to run before them. The maps are appended to on each
    // call, not reset.
    for (const auto& [connection, entries] : state_.ConnectionItems)
        AddIedTypeEntries(connection, entries);
    const GeneratedMemberNames names(state_.TypeLeaves);

    for (const auto& [ied, entries] : state_.IedConnectionEntries) {
        // next is a cursor shared by all chunks of this IED. Each chunk takes the consecutive run
        // of entries whose connection is one of its own, which relies on the entries having been
        // appended connection by connection.
        std::size_t next = 0;
        for (const IedChunk& chunk : IedChunks(ied, state_.IedConnections[ied])) {
            std::set<std::string> connections(chunk.connections.begin(), chunk.connections.end());
            std::vector<std::string> chunkEntries;
            // The run stops at the first entry whose connection is not in this chunk; that entry
            // is left for the following chunk.
            while (next < entries.size() && connections.count(ConnectionOf(entries[next])))
                chunkEntries.push_back(entries[next++]);
            WriteIedAoiDefinition(section, doc, ied, chunk, chunkEntries, names);
        }
    }
}

// Builds one instruction per chunk, named chunk.instruction. Its parameters are the system ones,
// an InOut IED parameter typed by IedDataType, and one InOut SINT[500] per connection of the
// chunk. It has one rung per entry, made by ConnectionRungText.
void CL5xWriter::WriteIedAoiDefinition(CXmlElement section, CXmlDocument& doc, const std::string& ied,
                                       const IedChunk& chunk, const std::vector<std::string>& entries,
                                       const GeneratedMemberNames& names)
{
    const std::string dataType = IedDataType(ied);
    AoiDefinition d;
    d.attributes = {{"Name", chunk.instruction},
                    {"Revision", "1.0"},
                    {"ExecutePrescan", "false"},
                    {"ExecutePostscan", "false"},
                    {"ExecuteEnableInFalse", "false"},
                    {"CreatedDate", kAoiNow},
                    {"EditedDate", kAoiNow},
                    {"CreatedBy", "Dravken"},
                    {"EditedBy", "Dravken"},
                    {"SoftwareRevision", "v32.00"}};
    d.parameters = SystemAoiParameters();
    d.parameters.push_back({{{"Name", ied},
                             {"TagType", "Base"},
                             {"DataType", dataType},
                             {"Usage", "InOut"},
                             {"Required", "true"},
                             {"Visible", "true"},
                             {"Constant", "false"}},
                            ""});
    for (const std::string& connection : chunk.connections)
        d.parameters.push_back({{{"Name", connection},
                                 {"TagType", "Base"},
                                 {"DataType", "SINT"},
                                 {"Dimensions", "500"},
                                 {"Usage", "InOut"},
                                 {"Radix", "Decimal"},
                                 {"Required", "true"},
                                 {"Visible", "true"},
                                 {"Constant", "false"}},
                                ""});
    for (const std::string& entry : entries)
        d.rungs.push_back({"", ConnectionRungText(ied, entry, names, dataType)});
    // The IED's data type is listed as the only dependency, being the type of the InOut IED
    // parameter.
    d.dependencies = {dataType};
    WriteAoiDefinition(section, doc, d);
}

// Writes two modules by reference only, "Local" and "KVX38D", with no configuration of their own.
void CL5xWriter::WriteModules(CXmlElement controller)
{
    CXmlElement modules = AddSection(controller, "Modules");
    for (const char* name : {"Local", "KVX38D"}) {
        CXmlElement module = modules.AddElement("Module", "");
        module.SetAttribute("Use", "Reference");
        module.SetAttribute("Name", name);
    }
}

void CL5xWriter::WriteTags(CXmlElement controller, const std::string& /*controllerName*/, CXmlDocument& doc,
                           const std::string& signature)
{
    // The diagnostics tags come before any IED tag.
    CXmlElement tags = AddSection(controller, "Tags");
    WriteDiagnosticsTags(tags, doc, signature, state_);
    // Every tag added by this lambda gets Constant="false" and Read/Write access. The returned
    // element lets the caller attach data.
    auto addTag = [&](const std::string& name, const std::string& dataType) {
        CXmlElement tag = tags.AddElement("Tag", "");
        tag.SetAttribute("Name", name);
        tag.SetAttribute("TagType", "Base");
        tag.SetAttribute("DataType", dataType);
        tag.SetAttribute("Constant", "false");
        tag.SetAttribute("ExternalAccess", "Read/Write");
        return tag;
    };
    // For each instance IED, writes a tag of the IED's data type. It then writes one instance tag
    // per chunk, typed by the chunk's instruction, with EnableIn and EnableOut set to 1.
    for (const std::string& ied : state_.InstanceIeds) {
        addTag(ied, IedDataType(ied));
        // operator[] inserts an empty connection list for an instance IED that has none.
        for (const IedChunk& chunk : IedChunks(ied, state_.IedConnections[ied])) {
            CXmlElement data = addTag(chunk.instanceTag, chunk.instruction).AddElement("Data", "");
            data.SetAttribute("Format", "Decorated");
            CXmlElement structure = data.AddElement("Structure", "");
            structure.SetAttribute("DataType", chunk.instruction);
            for (const char* name : {"EnableIn", "EnableOut"}) {
                CXmlElement value = structure.AddElement("DataValueMember", "");
                value.SetAttribute("Name", name);
                value.SetAttribute("DataType", "BOOL");
                value.SetAttribute("Value", "1");
            }
        }
    }
}

void CL5xWriter::WritePrograms(CXmlElement controller, const std::string& /*controllerName*/, CXmlDocument& doc,
                               const std::string& /*signature*/)
{
    // One program with one ladder routine, MainRoutine, which is also named as the program's main
    // routine.
    CXmlElement program = AddSection(controller, "Programs").AddElement("Program", "");
    program.SetAttribute("Use", "Target");
    program.SetAttribute("Name", "KVX38D61850Z_Program");
    program.SetAttribute("TestEdits", "false");
    program.SetAttribute("MainRoutineName", "MainRoutine");
    program.SetAttribute("Disabled", "false");
    program.SetAttribute("UseAsFolder", "false");
    program.AddElement("Tags", "");
    CXmlElement routine = program.AddElement("Routines", "").AddElement("Routine", "");
    routine.SetAttribute("Name", "MainRoutine");
    routine.SetAttribute("Type", "RLL");
    CXmlElement content = routine.AddElement("RLLContent", "");

    // Rung numbers start at 0 and rise by one per addRung call, so they follow the call order.
    int number = 0;
    auto addRung = [&](const std::string& text) {
        CXmlElement rung = content.AddElement("Rung", "");
        rung.SetAttribute("Number", std::to_string(number++));
        rung.SetAttribute("Type", "N");
        doc.AddCData(text, rung.AddElement("Text", ""));
    };
    // One rung per chunk of each instance IED, in the same order as the instance tags in
    // WriteTags. A single diagnostics rung follows.
    for (const std::string& ied : state_.InstanceIeds)
        for (const IedChunk& chunk : IedChunks(ied, state_.IedConnections[ied]))
            addRung(ChunkRungText(ied, chunk, state_.ModuleLocation, state_.ModuleSlot));
    // With ModuleExtension set, the diagnostics rung uses the configured module location and slot;
    // otherwise it uses "Local" and slot "1".
    if (state_.ModuleExtension)
        addRung(DiagnosticsRungText(state_.ModuleLocation, state_.ModuleSlot));
    else
        addRung(DiagnosticsRungText("Local", "1"));
}
