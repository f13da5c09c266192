#pragma once
// Writes the module configuration document of the open project: the root "DeviceConfig", the tag
// database "TagDB" and the resources. Everything it computes stays in the working state it was
// given, for the later steps of the same export.
#include "ConnectionPacker.h"
#include "L5xExportState.h"
#include "ModuleConfigState.h"
#include "ProjectDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class CMainDoc;
namespace Dravken::Formats {
class CQorXml;
}

class CModuleConfigWriter {
public:
    using CQorXml = Dravken::Formats::CQorXml;

    // How a run goes: the writer's own, or the layout-only pass, which writes nothing, reads no
    // certificates and tests no connection limit.
    enum class Run { Export, LayoutOnly };

    CModuleConfigWriter(CMainDoc& doc, ModuleConfigState& state, L5xExportState& l5x, Run run = Run::Export)
        : doc_(doc), state_(state), l5x_(l5x), run_(run)
    {
    }

    // Thrown inside a run that must stop without a file; the user has been told why.
    struct RunStopped {};
    // What a damaged value of the project database stopped, after its message.
    static constexpr const char* kExportStopped = "Export Configuration was stopped.";
    static constexpr const char* kLayoutStopped = "The Explicit Messages Data Mapping shows no rows.";

    // Writes the document to path; false when the file could not be written. Throws ErrorCode
    // when the mapping needs more connections than the module has. A failed run writes nothing
    // and leaves an existing file as it was. sink, when given, receives the bytes while they are
    // written (CQorXml::SetOutputSink); after a failed run they are no document.
    bool WriteModuleConfig(const std::string& path, std::function<void(std::string_view)> sink = {});
    // After a false WriteModuleConfig: the run stopped on a value the user was told about.
    bool StoppedWithMessage() const { return stopped_; }

    // Reads the project database into the row sets; the open database, or none when the project
    // has no path or no database. A damaged value is told and throws RunStopped.
    std::unique_ptr<ProjectDatabase> LoadProjectTables();

    void WriteTagDB(CQorXml& xml);
    void WriteTagTypes(CQorXml& xml);
    void WriteTags(CQorXml& xml);
    void WriteResources(CQorXml& xml);
    void WriteBackplaneResource(CQorXml& xml);
    // The number that follows the last high-priority connection written.
    int WriteInputConnections(int first, CQorXml& xml);
    // The number of the last normal-priority connection written.
    int WriteCommandConnections(int first, CQorXml& xml);
    void WriteExplicitMap(CQorXml& xml);
    void WriteVlanSettings(CQorXml& xml);
    void WriteModuleResource(CQorXml& xml);
    // Leaves the IEC 61850 client driver, its resource instance and class open.
    void WriteEthResource(CQorXml& xml);
    void WriteLdNames(CQorXml& xml, const std::string& iedName);
    void WriteCommands(CQorXml& xml, const std::string& iedName);
    void WriteReports(CQorXml& xml, const std::string& iedName);
    void WriteGeese(CQorXml& xml, const std::string& iedName);
    // The module's own server section; nothing without GOOSE objects. Throws RunStopped for a MAC
    // address without a multicast number.
    void WriteServerSection(CQorXml& xml);
    // The number of the last five characters of a MAC address without "-", read as hexadecimal.
    static std::optional<int> MulticastAddressNumber(const std::string& macAddress);

    // The layout-only pass: the loader, the tag database computation and the connection count in
    // mode "conf" without the limits, all output left out. A damaged database leaves no rows.
    void ComputeLayout();
    // The offset just past a member of the module type placed at or after offset.
    static int AdvanceTypeOffset(int offset, const std::string& type);

    int ComputeConnectionCount();
    int CountInputConnections(int first, const std::string& mode);
    int CountOutputConnections(int first, const std::string& mode);
    int AdvanceMemberOffset(int offset, const std::string& type, const std::string& nextType);
    bool TypeHasStringMember(const std::string& type);
    void AddExplicitMembers(const std::string& type, const std::string& tagName);
    static int FindPathSegment(const std::string& path, const std::string& segment)
    {
        return PathSegmentPosition(path, segment);
    }

private:
    void OnTagsRow(const ProjectDatabase::Row& row);
    void OnReportsRow(const ProjectDatabase::Row& row);
    void OnGooseRow(const ProjectDatabase::Row& row);
    void OnIedRow(const ProjectDatabase::Row& row);
    void OnDatasetRow(const ProjectDatabase::Row& row);
    void OnFcdaObjectRow(const ProjectDatabase::Row& row);
    void OnGooseObjectRow(const ProjectDatabase::Row& row);
    void OnLdNameRow(const ProjectDatabase::Row& row);
    void OnSecurityRow(const ProjectDatabase::Row& row);

    // The module type of an IEC basic type the type tables know whole (type, size, alignment);
    // otherwise none, after one message per type and run.
    std::optional<std::string> ModuleTypeOf(const std::string& iecType);
    void FillBasicTypeTables();
    void WritePublishedType(CQorXml& xml);
    // The module's path of the certificate's file, or none (after a message) when its name has no
    // bare file name.
    static std::optional<std::string> CertificateText(const _SECURITY_ROW& row);
    static void WriteCertificates(CQorXml& xml, const char* element, const std::vector<std::string>& certificates);
    void WriteAuthentication(CQorXml& xml, const std::string& iedName);

    // The number of configured IED slots, node k being the k-th; read once per run.
    int ConfiguredNodeCount();

    CMainDoc& doc_;
    ModuleConfigState& state_;
    L5xExportState& l5x_;
    std::set<std::string> reportedTypes_;
    int configuredNodes_ = -1;
    Run run_;
    bool stopped_ = false;
    std::vector<std::pair<const _SECURITY_ROW*, std::string>> certificates_;  // with their texts
};
