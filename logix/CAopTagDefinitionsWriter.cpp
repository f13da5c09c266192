// The tag definitions document, its data and reserved connections and the names it writes.
#include "CAopTagDefinitionsWriter.h"

#include "CMainDoc.h"
#include "CQorXml.h"
#include "ConnectionPacker.h"
#include "FileHelpers.h"
#include "ProjectDatabase.h"
#include "UiServices.h"

#include <algorithm>
#include <memory>

namespace {

// Records where the packer puts each subscribed GOOSE row in its input image.
class GooseOffsetRecorder : public IPackingSink {
public:
    explicit GooseOffsetRecorder(std::map<std::size_t, int>& offsets) : offsets_(offsets) {}
    // Keeps only GOOSE placements, keyed by the row's index; a later placement of the same index
    // overwrites the earlier offset, and placements from other sources are dropped.
    void ItemPlaced(PackSource source, std::size_t index, int, int offset, const std::string&) override
    {
        if (source == PackSource::Goose)
            offsets_[index] = offset;
    }

private:
    // A reference to the caller's map, so the offsets stay after the recorder is gone; the map
    // must outlive the recorder.
    std::map<std::size_t, int>& offsets_;
};

// The position of the n-th (from 1) occurrence of c in text; npos when it has fewer.
std::size_t NthPosition(const std::string& text, char c, int n)
{
    // Starting at npos makes the first search begin at 0. For example, NthPosition("a_b_c", '_',
    // 2) finds 1 and then 3, and returns 3. When n is 0 or less, the loop never runs and npos
    // comes back.
    std::size_t at = std::string::npos;
    for (int k = 0; k < n; ++k) {
        at = text.find(c, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos)
            return at;
    }
    return at;
}

}  // namespace

std::string CAopTagDefinitionsWriter::TagDefinitionsPath(const std::string& exportPath)
{
    return SetExtension(exportPath, ".xml");
}

std::string CAopTagDefinitionsWriter::ProjectNameFor(const std::string& exportPath)
{
    return SetExtension(GetFileNameFromPath(exportPath), ".prj");
}

std::string CAopTagDefinitionsWriter::CxnNumberText(int number)
{
    // Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
    return Format("%03d", number);
}

int CAopTagDefinitionsWriter::ReservedConnectionCount(int written)
{
    // No connection written still yields one reserved connection, so the document never has zero
    // connections.
    if (written == 0)
        return 1;
    if (written == 1)
        return 0;
    // The first step not below written sets the total. For example, 30 written gives 50 - 30 = 20
    // reserved, and exactly 5 written gives 0. From 226 up, the loop finds no step.
    for (int step : {5, 10, 25, 50, 100, 125, 150, 200, 225})
        if (written <= step)
            return step - written;
    return 0;
}

std::string CAopTagDefinitionsWriter::CutAtThirdUnderscore(const std::string& name)
{
    if (name.size() <= 40)
        return name;
    const std::size_t third = NthPosition(name, '_', 3);
    if (third == std::string::npos)
        return name;
    std::string cut = name;
    // Erases size - 39 characters from the third '_' on. For a 50-character name with that '_' at
    // 12, 11 go and 39 remain. When fewer characters follow the '_', erase stops at the end of the
    // string.
    cut.erase(third, name.size() - 39);
    return cut;
}

std::string CAopTagDefinitionsWriter::CutBySegments(const std::string& name)
{
    if (name.size() <= 40)
        return name;
    const std::size_t second = NthPosition(name, '_', 2);
    const std::size_t third = NthPosition(name, '_', 3);
    const std::size_t sixth = NthPosition(name, '_', 6);
    // The sixth '_' existing implies the second and third exist, so their positions used below are
    // not npos.
    if (sixth == std::string::npos)
        return name;
    // For "AB_CD_EFGH_I_J_K_rest" this yields "AB_CD_" + "EF" + "_" + "rest". An empty third field
    // contributes no characters.
    return name.substr(0, second + 1) + name.substr(second + 1, std::min<std::size_t>(2, third - second - 1)) + "_" +
           name.substr(sixth + 1);
}

std::string CAopTagDefinitionsWriter::OperateTypeName(const std::string& type, const std::string& cxnNumber)
{
    std::string name = type;
    std::replace(name.begin(), name.end(), '$', '_');
    // The test runs after the '$' replacement, so a "$Operate" already in the type counts.
    // "CSWI$Pos" with "005" becomes "CSWI_Pos_Operate_005".
    if (name.find("_Operate") == std::string::npos)
        name += "_Operate";
    return name + "_" + cxnNumber;
}

bool CAopTagDefinitionsWriter::WriteAopTagDefinitions(const std::string& exportPath)
{
    // Clears the per-run results, so a second export does not inherit the previous run's GOOSE
    // offsets or progress counters.
    state_.DataTypeCount = 0;
    gooseOffsets_.clear();
    commandsReached_ = 0;
    publicationsReached_ = 0;

    CQorXml xml;
    // Nothing else is touched when the file cannot be opened.
    if (!xml.Open(TagDefinitionsPath(exportPath), false))
        return false;
    // The database is optional: an empty path or a failed open leaves the pointer null, and the
    // null pointer is what the templated connections receive.
    std::unique_ptr<ProjectDatabase> database;
    const std::string databasePath = ProjectDatabase::PathForProject(doc_.GetProjectPath());
    if (!databasePath.empty()) {
        database = std::make_unique<ProjectDatabase>();
        if (!database->Open(databasePath, ProjectDatabase::OpenMode::Read))
            database.reset();
    }

    // These two open elements are closed by the two WriteFullEndElement calls after the
    // connections.
    xml.WriteStartElementAttributes({"DynamicTagModule", "SchemaRevision", "1.0"});
    xml.WriteStartElementAttributes(
        {"AOPTagDefinitions", "ProjectName", ProjectNameFor(exportPath), "ProjectSignature", doc_.m_project.signature});

    // The data connections as the configuration's packer counts them, collecting nothing.
    ConnectionPacker packer(config_);
    GooseOffsetRecorder recorder(gooseOffsets_);
    // Input counting numbers from 1 and records each GOOSE row's offset. Output counting continues
    // from u through a sink that records nothing, and w - u + 1 is taken as the data connection
    // count. For example, u = 3 and w = 5 gives 3.
    const int u = packer.CountInputConnections(1, "", recorder);
    IPackingSink counting;
    const int w = packer.CountOutputConnections(u, "", counting);
    const int dataConnections = w - u + 1;

    int written = 0;
    if (!config_.HighPriorityConnectionRanges.empty())
        written = WriteTemplatedConnections(xml, database.get(), 1) - 1;
    for (int k = 0; k < dataConnections; ++k)
        WriteDataConnection(xml, ++written);
    const int reserved = ReservedConnectionCount(written);
    for (int k = 0; k < reserved; ++k)
        WriteReservedConnection(xml, ++written);

    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    // The database is closed before the file, and the result of closing the file is what the
    // caller gets.
    database.reset();
    return xml.Close();
}

void CAopTagDefinitionsWriter::WriteDataConnection(CQorXml& xml, int number)
{
    xml.WriteStartElementAttributes(
        {"CIPConnection", "CxnNumber", CxnNumberText(number), "RPI", doc_.m_project.normalPriorityRpi, "Type", "Standard"});
    // Output is written before input. The output holds a 496-byte SINT array named "Data", and the
    // input holds a 500-byte one.
    for (const auto& [tag, dimension] : {std::pair{"OutputTag", "496"}, std::pair{"InputTag", "500"}}) {
        xml.WriteStartElement(tag);
        xml.WriteStartElement("Members");
        xml.WriteEmptyElementAttributes({"Member", "DataType", "SINT", "Dimension", dimension, "Name", "Data", "Radix", "Decimal"});
        xml.WriteFullEndElement();
        xml.WriteFullEndElement();
    }
    xml.WriteFullEndElement();
}

void CAopTagDefinitionsWriter::WriteReservedConnection(CQorXml& xml, int number)
{
    // Uses the reserved RPI rather than the normal one, and each tag holds a single SINT named
    // "Reserved" with no Dimension.
    xml.WriteStartElementAttributes({"CIPConnection", "CxnNumber", CxnNumberText(number), "RPI",
                                     doc_.m_project.reservedPriorityRpi, "Type", "Standard"});
    for (const char* tag : {"OutputTag", "InputTag"}) {
        xml.WriteStartElement(tag);
        xml.WriteStartElement("Members");
        xml.WriteEmptyElementAttributes({"Member", "DataType", "SINT", "Name", "Reserved", "Radix", "Decimal"});
        xml.WriteFullEndElement();
        xml.WriteFullEndElement();
    }
    xml.WriteFullEndElement();
}
