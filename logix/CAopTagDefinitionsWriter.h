#pragma once
// Writes the add-on profile's tag definitions of an export run: one "CIPConnection" per connection
// of the module configuration just written, in its numbering and byte layout. The templated
// (high-priority) connections describe their images with data types; the data connections and
// the reserved ones that round the count up carry plain byte arrays.
#include "L5xExportState.h"
#include "ModuleConfigState.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CMainDoc;
class ProjectDatabase;
namespace Dravken::Formats {
class CQorXml;
}

class CAopTagDefinitionsWriter {
public:
    using CQorXml = Dravken::Formats::CQorXml;

    CAopTagDefinitionsWriter(CMainDoc& doc, ModuleConfigState& config, L5xExportState& state)
        : doc_(doc), config_(config), state_(state)
    {
    }

    // Writes the tag definitions beside the chosen configuration path (the extension of its file
    // name replaced by ".xml") from the working state the configuration writer left in the same
    // run; true when the file was written. Resets the data type counter of the run.
    bool WriteAopTagDefinitions(const std::string& exportPath);

    void WriteDataConnection(CQorXml& xml, int number);
    void WriteReservedConnection(CQorXml& xml, int number);
    // One connection per high-priority connection of the configuration, numbered from first;
    // returns the number after the last one written.
    int WriteTemplatedConnections(CQorXml& xml, ProjectDatabase* database, int first);
    // The operate type of the command entry, suffixed with the connection's number text; its bit
    // hosts take their numbers from hostCounter.
    void WriteOperateTemplate(std::size_t command, CQorXml& xml, int& hostCounter, const std::string& cxnNumber);
    // "PubWithQ_BOOL" (0) to "PubWithQ_DINT" (5).
    void WritePubWithQTemplates(int typeIndex, CQorXml& xml);
    // The input tag of a templated connection holding GooseRows firstGoose..lastGoose (-1: none).
    void WriteTemplatedInputTag(const std::string& cxnNumber, CQorXml& xml, int hostCounter, bool& inputDone,
                                ProjectDatabase* database, int firstGoose, int lastGoose);

    // The file the tag definitions of an export path go to.
    static std::string TagDefinitionsPath(const std::string& exportPath);
    // The export path's file name with ".prj" for its extension.
    static std::string ProjectNameFor(const std::string& exportPath);
    // "001" .. "099", "100", ...
    static std::string CxnNumberText(int number);
    // The reserved connections that follow written ones: the total becomes 1, 5, 10, 25, 50, 100,
    // 125, 150, 200 or 225; none above 225.
    static int ReservedConnectionCount(int written);
    // A tag name as a member name of 40 characters at most: the characters from its third "_" on
    // are cut (whole when it has fewer).
    static std::string CutAtThirdUnderscore(const std::string& name);
    // The input member form: up to its second "_", two characters of the next field, "_" and the
    // text after the sixth "_" (whole when it has fewer).
    static std::string CutBySegments(const std::string& name);
    // The operate type name of a command's generated type in a connection.
    static std::string OperateTypeName(const std::string& type, const std::string& cxnNumber);

private:
    struct PublicationEntry {
        bool pad = false;
        std::string type;
        std::string name;
    };

    void WriteOutputTemplates(CQorXml& xml, const std::array<int, 6>& ranges, int& hostCounter,
                              const std::string& cxnNumber);
    void WriteOutputMembers(CQorXml& xml, const std::array<int, 6>& ranges, const std::string& cxnNumber);
    void WritePublicationGroup(CQorXml& xml, const std::vector<PublicationEntry>& group, int& hostCounter);
    // A structure type of the input image with the members of the subscribed tag's TAGs rows,
    // laid out as the module lays out the type.
    void WriteInputStructure(CQorXml& xml, const std::string& typeName, const std::string& tagName,
                             const std::string& type, ProjectDatabase* database);
    std::string TagType(const std::string& tagName) const;
    int TypeSize(const std::string& type) const;
    // Whether a module type is placed as a value (not as a structure of its own).
    static bool IsValueType(const std::string& moduleType);
    // The module and Logix types of an IEC basic type the tables know whole. Silent: the
    // configuration writer of the same export has named an unknown one.
    static bool KnownModuleType(const std::string& iecType, std::string& moduleType, std::string& logixType);

    CMainDoc& doc_;
    ModuleConfigState& config_;
    L5xExportState& state_;

    // Per run: the input image offset the packer gave each placed GOOSE row.
    std::map<std::size_t, int> gooseOffsets_;
    std::size_t commandsReached_ = 0;
    std::size_t publicationsReached_ = 0;
    // Per connection.
    std::vector<std::string> operateTypes_;
    std::vector<std::string> pubWithQTypes_;
    int outputTotal_ = 0;
};
