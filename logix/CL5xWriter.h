#pragma once
// Writes the Logix partial-import file (".L5X") of an export run from the lists the module
// configuration writer left in the working state: the generated data types, the fixed
// diagnostics content and the sections that follow them.
#include "CXmlDocument.h"
#include "CXmlElement.h"
#include "GeneratedMemberNames.h"
#include "IedRungs.h"
#include "L5xExportState.h"
#include "ModuleConfigState.h"

#include <ctime>
#include <string>

class CMainDoc;

struct L5xWriteResult {
    enum Outcome { Written, Refused, Failed };
    Outcome outcome = Failed;
    std::string path;    // the Logix file's path
    std::string reason;  // why it Failed
};

class CL5xWriter {
public:
    static constexpr int kDataTypeLimit = 3967;

    CL5xWriter(CMainDoc& doc, ModuleConfigState& config, L5xExportState& state)
        : doc_(doc), config_(config), state_(state)
    {
    }

    // Writes the file beside the chosen configuration path (its extension replaced by "L5X"),
    // deleting an existing one first. Refused: the user was told why and no file exists.
    L5xWriteResult WriteL5xProgram(const std::string& path);

    // Everything below the root; false when the file must not be written (the user was told).
    bool WriteL5xController(CXmlElement root, const std::string& controllerName, CXmlDocument& doc,
                            const std::string& signature);
    void WriteL5xRootAttributes(CXmlElement root);
    // Appends the unconnected entries to the connected ones.
    void MergeExportLists();
    // Empties every list and map but the character codes, the data type counter and the module
    // location.
    void ResetL5xExportState();

    void ParseExportLists();
    void BuildGeneratedTypes();
    // The DataTypes section: the nine fixed types, then the generated ones, counted.
    void WriteDataTypes(CXmlElement controller, const std::string& controllerName, CXmlDocument& doc);

    // Files the entries "tag#offset#type" of one connection under their IEDs
    // (IedConnectionEntries, IedConnections).
    void AddIedTypeEntries(const std::string& connection, std::vector<std::string> entries);
    // The AddOnInstructionDefinitions section: the diagnostics instruction, then one instruction
    // per IED and 63 connections.
    void WriteAoiDefinitions(CXmlElement controller, const std::string& controllerName, CXmlDocument& doc,
                             const std::string& signature);
    // One IED's instruction over the connections of chunk; entries are those of its connections
    // as IedConnectionEntries holds them, written into the members that names gives them.
    void WriteIedAoiDefinition(CXmlElement section, CXmlDocument& doc, const std::string& ied,
                               const IedChunk& chunk, const std::vector<std::string>& entries,
                               const GeneratedMemberNames& names);
    void WriteModules(CXmlElement controller);
    // The fixed diagnostics tags, then per IED its data tag and one instance tag per instruction.
    void WriteTags(CXmlElement controller, const std::string& controllerName, CXmlDocument& doc,
                   const std::string& signature);
    // The program whose main routine calls every IED instruction, then the diagnostics one.
    void WritePrograms(CXmlElement controller, const std::string& controllerName, CXmlDocument& doc,
                       const std::string& signature);

    // Cuts one entry "tag*type*size"; root says whether it is a type entry.
    static L5xDataItem ParseEntry(const std::string& entry, bool typeEntry);
    // "Sat Jan 31 14:05:09 2026" in local time, English names whatever the locale.
    static std::string FormatExportDate(std::time_t time);

private:
    // The refusal text when a name of an entry cannot go into the Logix file; empty when all can.
    std::string CheckExportNames() const;
    // The data type of an IED's data tag: its group's, else its own.
    std::string IedDataType(const std::string& ied) const;

    CMainDoc& doc_;
    ModuleConfigState& config_;
    L5xExportState& state_;
};
