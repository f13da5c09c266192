/*
 * Loads the module's configuration into a table of structured types and a list of configured tags,
 * then gives grid cells register addresses and data paths from the document's map elements and
 * saves a raw copy. LoadTagView makes one grid the target of every cell-index call, of annotation
 * and of polling, and until a grid is set those calls do nothing. Polling sends "&tagN=name" lists
 * built from grid rows, splits long ranges recursively, and ApplyValues writes each value back
 * into every row indexed under the name.
 */
#include "CTagDatabase.h"

#include "CDiagnosticTcpClient.h"
#include "CTQVDiagnostics.h"
#include "ModuleAddress.h"
#include "Paths.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// A reply or map name without the suffix the poll added for the status types.
std::string WithoutPollSuffix(const std::string& name)
{
    // Cuts at the last place the first suffix found occurs, so anything after it goes too;
    // "Z1.nodeStatus" gives "Z1".
    for (const char* suffix : {".nodeStatus", ".noReconnects"}) {
        size_t at = name.rfind(suffix);
        if (at != std::string::npos)
            return name.substr(0, at);
    }
    return name;
}

// ASCII case folding; the unsigned char cast keeps tolower defined for bytes above 127.
bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Lets cellsOf return a reference while no grid is set.
const std::vector<Tag*>& NoCells()
{
    static const std::vector<Tag*> none;
    return none;
}

} // namespace

// One database for the process, built on first call.
CTagDatabase* GetTagDatabase()
{
    static CTagDatabase database;
    return &database;
}

// Case-sensitive match; "INT" is at index 3 and gives 4, and any other name is checked against the
// loaded type table.
int GetPlcTypeCode(const std::string& typeName)
{
    static const char* const basic[] = {"BOOL", "BYTE",  "UBYTE", "INT",      "UINT",     "DINT",
                                        "UDINT", "REAL", "DREAL", "STRING", "DATETIME", "SEMAPHONE"};
    for (int i = 0; i < 12; ++i)
        if (typeName == basic[i])
            return i + 1;
    return GetTagDatabase()->FindType(typeName) ? 0 : 13;
}

int CTagDatabase::Fail(int result, const std::string& reason)
{
    lastError_ = reason;
    return result;
}

// types_ is cleared here but configured_ is only appended to.
int CTagDatabase::Load(const char* address)
{
    types_.clear();
    lastError_.clear();
    std::string canonical;
    // A null or unparsable address gives -1000 and never reaches the client.
    if (!address || !ParseModuleAddress(address, canonical))
        return Fail(-1000, "the module address is not valid");
    CDiagnosticTcpClient& client = GetDiagnosticTcpClient();
    client.SetHost(canonical);
    XmlDocPtr doc;
    int result = client.ReadConfig(doc);
    if (result != 0)
        return Fail(result, "the download failed");
    if (!doc)
        return Fail(kMissingSection, "no document");

    // A missing types section yields an empty node with no children, so types are optional while
    // tags are not.
    pugi::xml_node types = doc->select_node("DeviceConfig/TagDB/types").node();
    for (pugi::xml_node type : types.children()) {
        pugi::xml_attribute typeName = type.attribute("n");
        if (!type.first_attribute() || !typeName)
            continue;
        TagTypeDef def;
        def.name = typeName.value();
        for (pugi::xml_node field : type.children()) {
            if (!field.first_attribute())
                continue;
            // Missing attributes read as empty strings; member names that fail IsSafeRequestText
            // are dropped because they go back into requests.
            TagTypeMember member{field.attribute("t").value(), field.attribute("n").value(), 0};
            if (CTQVDiagnostics::IsSafeRequestText(member.memberName))
                def.members.push_back(std::move(member));
        }
        // emplace keeps the first definition when a type name repeats.
        types_.emplace(def.name, std::move(def));
    }

    pugi::xml_node tags = doc->select_node("DeviceConfig/TagDB/tags").node();
    if (!tags)
        return Fail(kMissingSection, "it has no tags section");
    for (pugi::xml_node tag : tags.children()) {
        if (!tag.first_attribute())
            continue;
        std::string name = tag.attribute("n").value();
        // Skips "_" names; the group is the text before the first "$", so "A$B" has group "A" and
        // a name without "$" an empty group.
        if (name.starts_with("_") || !CTQVDiagnostics::IsSafeRequestText(name))
            continue;
        size_t dollar = name.find('$');
        configured_.push_back({dollar == std::string::npos ? std::string() : name.substr(0, dollar), name,
                               tag.attribute("t").value()});
    }

    // Annotate only changes grid cells, so it does nothing before a view is loaded; a failed save
    // reports kMissingSection even though types and tags are already read.
    Annotate(*doc);
    if (!SaveCopy(*doc, client.ConfigPath()))
        return Fail(kMissingSection, "its copy could not be saved");
    return 0;
}

void CTagDatabase::Annotate(const pugi::xml_document& doc)
{
    auto cellsOf = [this](const std::string& name) -> const std::vector<Tag*>& {
        return grid_ ? grid_->FindCells(name) : NoCells();
    };
    for (pugi::xpath_node found : doc.select_nodes("//Map")) {
        pugi::xml_node map = found.node();
        pugi::xml_attribute name = map.attribute("n");
        pugi::xml_attribute dataTag = map.attribute("DataTag");
        pugi::xml_attribute start = map.parent().attribute("StartRegister");
        if (!name || !dataTag || !start)
            continue;
        // Integer arithmetic: with LeadingInt giving 10 for DataTag and 40001 for StartRegister,
        // the register is 10/2 + 40001 - 40001 = 5, and 11 gives 5 too.
        long long address = LeadingInt(dataTag.value()) / 2 + static_cast<long long>(LeadingInt(start.value())) - 40001;
        for (Tag* cell : cellsOf(WithoutPollSuffix(name.value())))
            cell->SetRegister(address);
    }
    for (pugi::xpath_node found : doc.select_nodes("//TagMapData")) {
        pugi::xml_node map = found.node();
        const std::vector<Tag*>& cells = cellsOf(map.attribute("tagname").value());
        pugi::xml_attribute path = map.parent().attribute("datapath");
        if (cells.empty() || !path)
            continue;
        // A dataname that is empty or "none" in any case leaves the parent's path alone; otherwise
        // path "P" and dataname "D" give "P$D".
        std::string dataName = map.attribute("dataname").value();
        std::string text = path.value();
        if (!dataName.empty() && !EqualNoCase(dataName, "none"))
            text += "$" + dataName;
        for (Tag* cell : cells)
            cell->SetDataPath(text);
    }
    // Runs after TagMapData, so these paths overwrite an earlier data path on the same cell.
    for (auto [element, attribute] : {std::pair{"//GooseDataSet", "datapath"}, std::pair{"//RptDataSet", "mmsPath"}}) {
        for (pugi::xpath_node found : doc.select_nodes(element)) {
            pugi::xml_attribute path = found.node().attribute(attribute);
            if (!path)
                continue;
            for (Tag* cell : cellsOf(found.node().attribute("tagname").value()))
                cell->SetDataPath(path.value());
        }
    }
}

bool CTagDatabase::SaveCopy(const pugi::xml_document& doc, const std::string& path)
{
    if (path.empty())
        return false;
    std::ostringstream text;
    // Raw format with no indentation; an empty path was already refused above.
    doc.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    return WriteFileAtomically(path, text.str());
}

const TagTypeDef* CTagDatabase::FindType(const std::string& name) const
{
    // The pointer stays valid only until the next Load clears types_.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

Tag* CTagDatabase::FindCell(const std::string& name) const
{
    return grid_ ? grid_->FindCell(name) : nullptr;
}

void CTagDatabase::AddCell(const std::string& name, Tag* cell)
{
    if (grid_)
        grid_->AddCell(name, cell);
}

void CTagDatabase::RemoveCell(const std::string& name)
{
    if (grid_)
        grid_->RemoveCell(name);
}

void CTagDatabase::ClearCells()
{
    if (grid_)
        grid_->ClearCells();
}

void CTagDatabase::LoadTagView(CTagGrid* grid, const std::vector<ConfiguredTag>& view)
{
    // Set first so later cell calls and polls reach this grid; DeleteNonFixedRows also empties its
    // index.
    grid_ = grid;
    grid->DeleteNonFixedRows();
    int n = 1;
    for (const ConfiguredTag& record : view) {
        // Rows are headed "1", "2", ... and appended; a name configured twice gets two indexed
        // cells.
        Tag& cell = grid->InsertRow(std::to_string(n++));
        cell.SetPosition(cell.Row(), 3);
        cell.SetName(record.name);
        cell.SetType(record.type);
        grid->AddCell(record.name, &cell);
    }
    grid->Invalidate();
}

std::string CTagDatabase::PollName(const Tag& tag)
{
    // The node status type matches case-sensitively, the base type in any case; ApplyValues strips
    // the suffix again.
    if (tag.TypeName() == "STATUSIEC61850ZNode")
        return tag.Name() + ".nodeStatus";
    if (EqualNoCase(tag.TypeName(), "STATUSIEC61850ZBase"))
        return tag.Name() + ".noReconnects";
    return tag.Name();
}

void CTagDatabase::PollValues(int first, int last)
{
    if (!grid_)
        return;
    // Clamps to data rows: first 0 and last 50 on an 11-row grid become 1 to 10.
    first = std::max(first, 1);
    last = std::min(last, grid_->RowCount() - 1);
    if (first > last)
        return;
    CDiagnosticTcpClient& client = GetDiagnosticTcpClient();
    if (!client.TestConnection(nullptr))
        throw ConnectionLost{};
    // A batch ends with the entry that takes its list past the bound; the rest is polled first.
    std::string list;
    int count = 0;
    // When row r takes the list past 900 characters, rows r+1 to last are polled by a recursive
    // call first, each batch with its own test and request, and only then is first to r sent; a
    // ConnectionLost there leaves this batch unsent.
    for (int row = first; row <= last; ++row) {
        list += "&tag" + std::to_string(count++) + "=" + PollName(*grid_->TagAt(row));
        if (list.size() > kBatchText) {
            PollValues(row + 1, last);
            break;
        }
    }
    XmlDocPtr reply;
    // A failed or empty reply is dropped without an error.
    if (client.GetTagsValue(count, list, reply) != 0 || !reply)
        return;
    ApplyValues(*reply);
}

void CTagDatabase::PollExpansion(int first, int last)
{
    try {
        PollValues(first, last);
    } catch (const ConnectionLost&) {
        // Only ConnectionLost is caught; with no handler set the loss goes unreported.
        if (pollFailed_)
            pollFailed_();
    }
}

void CTagDatabase::ApplyValues(const pugi::xml_document& reply)
{
    if (!grid_)
        return;
    // Entries lacking a name or a value are skipped, and the grid is redrawn once after all of
    // them.
    for (pugi::xml_node entry : reply.child("tagsdata").children()) {
        pugi::xml_attribute name = entry.attribute("name");
        pugi::xml_attribute value = entry.attribute("value");
        if (!name || !value)
            continue;
        for (Tag* cell : grid_->FindCells(WithoutPollSuffix(name.value())))
            cell->SetValue(value.value());
    }
    grid_->Invalidate();
}

void CTagDatabase::SetRowDisplayBase(int row, int base)
{
    // Does nothing with no grid or for row 0 or rows past the end.
    if (Tag* cell = grid_ ? grid_->TagAt(row) : nullptr)
        cell->SetDisplayBase(base);
}
