// The mapping grid's statements on the project database tag tables.
#include "CMySuperGrid.h"
#include "CStringArrayV2.h"
#include "MappingTables.h"

#include "FileHelpers.h"
#include "GseAddressSnapshot.h"
#include "LoadIedFromScl.h"
#include "ProjectDatabase.h"
#include "SclEdition.h"
#include "SclFile.h"
#include "SclTemplateIndex.h"
#include "TagRows.h"
#include "UiServices.h"

#include <algorithm>
#include <strings.h>

namespace {

bool HasColumn(ProjectDatabase& db, const std::string& table, const std::string& column)
{
    bool found = false;
    db.Query("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", {table, column},
             [&](const ProjectDatabase::Row&) { found = true; });
    return found;
}

void AddColumn(ProjectDatabase& db, const std::string& table, const std::string& column, const std::string& type)
{
    // The column is added only when the table exists and lacks it, so calling this again on an
    // up-to-date table does nothing and a missing table stays missing.
    if (db.TableExists(table) && !HasColumn(db, table, column))
        db.Execute("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type);
}

// An insert into table of the named values; groupName and isInGroup only where the table has them.
bool InsertRow(ProjectDatabase& db, const std::string& table,
               std::vector<std::pair<std::string, ProjectDatabase::Value>> values,
               CMySuperGrid::GroupColumns* known = nullptr)
{
    // The known map keeps one groupName answer per table, so a save of many rows reads the schema
    // once per table; without a map every call asks again.
    bool grouped = false;
    if (known) {
        auto found = known->find(table);
        if (found == known->end())
            found = known->emplace(table, HasColumn(db, table, "groupName")).first;
        grouped = found->second;
    } else {
        grouped = HasColumn(db, table, "groupName");
    }
    if (!grouped) {
        // isInGroup is kept or dropped together with groupName on the groupName test alone. values
        // is a copy, so the caller's list is unchanged.
        std::erase_if(values, [](const auto& value) { return value.first == "groupName" || value.first == "isInGroup"; });
    }
    std::string columns;
    std::string marks;
    std::vector<ProjectDatabase::Value> parameters;
    for (const auto& [name, value] : values) {
        columns += (columns.empty() ? "" : ", ") + name;
        // Placeholders are numbered in step with the bound values, e.g. three values give "?1, ?2,
        // ?3".
        marks += (marks.empty() ? "?" : ", ?") + std::to_string(parameters.size() + 1);
        parameters.push_back(value);
    }
    // Table and column names go into the SQL text; only the values are bound as parameters.
    return db.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", parameters);
}

// The control block's name of a subscription root: MMSPath between the first "/" and the next ":".
std::string BlockNameOf(const std::string& mmsPath)
{
    const size_t slash = mmsPath.find('/');
    if (slash == std::string::npos)
        return std::string();
    const size_t colon = mmsPath.find(':', slash + 1);
    // E.g. "RPT/urcb01:LD0/LLN0" gives "urcb01"; with no ':' after the slash the rest of the path
    // is returned, and with no '/' the result is empty.
    return mmsPath.substr(slash + 1, colon == std::string::npos ? std::string::npos : colon - slash - 1);
}

} // namespace

CMySuperGrid::CMySuperGrid() = default;
CMySuperGrid::~CMySuperGrid() = default;

bool CMySuperGrid::CreateTagTables(const std::string& databasePath)
{
    // The connection stays in connection_ for the caller's transaction; on failure it is reset, so
    // connection_ is null whenever this returns false.
    connection_ = std::make_unique<ProjectDatabase>();
    if (databasePath.empty() || !connection_->Open(databasePath, ProjectDatabase::OpenMode::Create)) {
        connection_.reset();
        return false;
    }
    ProjectDatabase& db = *connection_;
    const int version = context_.projectVersion;
    const bool grouped = !context_.groupName.empty();
    // Each number that CreateMappingTables returns is paired with a table by the arrays below: 1
    // with TAGs, 3 with REPORTS, 4 with GOOSE.
    for (int failed : db.CreateMappingTables()) {
        // Projects older than version 14 get the name columns on those tables; AddColumn skips any
        // column that is already there.
        if (failed == 1 && version < 14)
            AddColumn(db, "TAGs", "nonIndexReportName", "VARCHAR(50)");
        if (failed == 3 && version < 14)
            AddColumn(db, "REPORTS", "nonIndexReportName", "VARCHAR(50)");
        if (failed == 4 && version < 14)
            AddColumn(db, "GOOSE", "gooseFullName", "VARCHAR(50)");
        const char* const tables[] = {"TAGs", "REPORTS", "GOOSE"};
        const int numbers[] = {1, 3, 4};
        for (int i = 0; i < 3; ++i) {
            // A paired table gets the group columns from version 16 on. When the context names a
            // group, all three tables get them on each pass, but only if the returned list is not
            // empty.
            if ((failed == numbers[i] && version >= 16) || grouped) {
                AddColumn(db, tables[i], "groupName", "VARCHAR(20)");
                AddColumn(db, tables[i], "isInGroup", "INTEGER");
            }
        }
    }
    return true;
}

bool CMySuperGrid::InsertTagRow(_TAG_ROW row, ProjectDatabase& connection, GroupColumns* known)
{
    using V = ProjectDatabase::Value;
    // FC is not read from the row but derived from tagName through FourthField. Where TAGs lacks
    // the group columns, InsertRow drops groupName and isInGroup.
    return InsertRow(connection, "TAGs",
                     {{"groupName", V(row.groupName)},
                      {"isInGroup", V(int64_t(row.isInGroup ? 1 : 0))},
                      {"MMSPath", V(row.mmsPath)},
                      {"tagName", V(row.tagName)},
                      {"IEDName", V(row.iedName)},
                      {"dataType", V(row.dataType)},
                      {"DOType", V(row.doType)},
                      {"FC", V(FourthField(row.tagName, true))},
                      {"ctrlModel", V(row.ctrlModel)},
                      {"isParent", V(int64_t(row.isParent))},
                      {"isCmdTag", V(int64_t(row.isCmdTag))},
                      {"nonIndexReportName", V(row.nonIndexReportName)}},
                     known);
}

void CMySuperGrid::LoadIedRows()
{
    // The cached lists and grid rows are cleared before any check, so a missing or unreadable
    // database leaves an empty grid and not the previous IED's rows.
    TagRows.clear();
    SubscribedReports.clear();
    SubscribedGoose.clear();
    groupIeds_.clear();
    DeleteAll();
    const std::string& path = context_.databasePath;
    if (path.empty() || !FileExists(path))
        return;
    ProjectDatabase db;
    if (!db.Open(path, ProjectDatabase::OpenMode::Read))
        return;
    const std::string& ied = context_.iedName;
    // ORDER BY rowid returns rows in insertion order, which WriteMapping produces as each root
    // followed by its members.
    db.Query("SELECT * FROM TAGs WHERE IEDName = ?1 ORDER BY rowid", {ied},
             [&](const ProjectDatabase::Row& row) { TagRows.push_back(TagRowFrom(row)); });
    db.Query("SELECT DISTINCT nonIndexReportName FROM REPORTS WHERE IEDname = ?1", {ied},
             [&](const ProjectDatabase::Row& row) { SubscribedReports.push_back(row.Text(0)); });
    db.Query("SELECT DISTINCT gooseFullName FROM GOOSE WHERE IEDname = ?1", {ied},
             [&](const ProjectDatabase::Row& row) { SubscribedGoose.push_back(row.Text(0)); });
    // Within the update pair, AddGridRow's per-node view notices are held back; EndUpdate resets
    // the view once when the outermost update closes.
    BeginUpdate();
    for (const _TAG_ROW& row : TagRows)
        AddGridRow(row, row.isParent != 0 ? 1 : 0);
    EndUpdate();
}

bool CMySuperGrid::SaveMapping()
{
    const MappingContext& c = context_;
    // groupIeds_ is filled by WriteMapping and read by CopyToGroup, so it is emptied before the
    // save and again when the save fails.
    groupIeds_.clear();
    const std::string& path = context_.databasePath;
    if (path.empty())
        return false;
    if (!CreateTagTables(path)) {
        ShowMessage(Format("Error: The project database '%s' could not be opened.", GetFileNameFromPath(path).c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // WriteMapping's result is the transaction's result, so a false from any delete, insert or
    // query fails the whole save.
    const bool saved = connection_->RunTransaction("Saving the mapping of IED '" + context_.iedName + "'",
                                                   [&] { return WriteMapping(*connection_); });
    // The connection is closed before CopyToGroup, which opens the database again for each target.
    connection_.reset();
    if (!saved) {
        groupIeds_.clear();
        return false;
    }
    // Without a group the save ends here; with one, the result is CopyToGroup's.
    return c.groupName.empty() || CopyToGroup();
}

bool CMySuperGrid::WriteMapping(ProjectDatabase& db)
{
    using V = ProjectDatabase::Value;
    const MappingContext& c = context_;
    GroupColumns known;
    // The IED's rows in all four tables are deleted first, so a save replaces the earlier mapping
    // instead of adding to it; a failing delete stops the save.
    for (const char* table : {"TAGs", "REPORTS", "GOOSE", "LDNAME"}) {
        if (!db.Execute(std::string("DELETE FROM ") + table + " WHERE IEDName = ?1", {c.iedName}))
            return false;
    }
    // stamp writes the save-time fields into the node's own tag row through a reference, so the
    // grid's records change as well. sizeInBytes is reset to 0 and dataType is taken from sub-item
    // 1.
    auto stamp = [&](CTreeItem* node, int isParent, int isCmdTag) -> _TAG_ROW& {
        _TAG_ROW& row = node->record->tagRow;
        row.isParent = isParent;
        row.sizeInBytes = 0;
        row.iedName = c.iedName;
        row.groupName = c.groupName;
        row.isInGroup = c.inGroup;
        row.dataType = node->record->GetSubItemText(1);
        row.isCmdTag = isCmdTag;
        return row;
    };
    for (CTreeItem* root : GetRoots()) {
        const std::string& mms = root->record->tagRow.mmsPath;
        // A root whose path starts with "RPT/" or "GSE/" is a subscription and gets isCmdTag 0;
        // other roots get 1. Childless roots are written with isParent 3, roots with children with
        // 1, members with 0.
        const bool subscription = mms.rfind("RPT/", 0) == 0 || mms.rfind("GSE/", 0) == 0;
        if (!InsertTagRow(stamp(root, root->children.empty() ? 3 : 1, subscription ? 0 : 1), db, &known))
            return false;
        for (CTreeItem* member : root->children) {
            if (!InsertTagRow(stamp(member, 0, 0), db, &known))
                return false;
        }
    }
    // Without an IED model both lists are empty, so no REPORTS or GOOSE rows are written.
    const std::vector<IIedModelSource::ReportBlock> reports =
        iedModel_ ? iedModel_->ReportBlocks() : std::vector<IIedModelSource::ReportBlock>();
    const std::vector<IIedModelSource::GooseBlock> gooses =
        iedModel_ ? iedModel_->GooseBlocks() : std::vector<IIedModelSource::GooseBlock>();
    for (CTreeItem* root : GetRoots()) {
        const _TAG_ROW& row = root->record->tagRow;
        // The block name is the root's control block, e.g. "RPT/urcb01:..." gives "urcb01"; a path
        // without '/' gives "", which no block name is expected to match.
        const std::string block = BlockNameOf(row.mmsPath);
        const std::vector<std::pair<std::string, V>> tagColumns = {
            {"groupName", V(c.groupName)}, {"isInGroup", V(int64_t(c.inGroup))}, {"IEDname", V(c.iedName)},
            {"tagName", V(row.tagName)},   {"dotype", V(row.doType)},             {"datatype", V(row.dataType)}};
        // The break after the insert means each root writes at most one REPORTS row: the one for
        // the first report whose name equals the block name.
        for (const auto& report : reports) {
            if (report.reportName != block)
                continue;
            auto values = tagColumns;
            values.insert(values.end(),
                          {{"domname", V(report.domainName)},
                           {"datapath", V(report.dataPath)},
                           {"rptname", V(report.reportName)},
                           {"rptid", V(report.reportId)},
                           {"enable", V(int64_t(report.enable))},
                           {"intpd", V(int64_t(report.integrityPeriod))},
                           {"confrev", V(report.confRev)},
                           {"buffered", V(int64_t(report.buffered))},
                           {"bufferedReport", V(int64_t(std::atoi(report.bufferedReport.c_str())))},
                           {"trgopdchg", V(int64_t(report.triggerDchg))},
                           {"trgopqchg", V(int64_t(report.triggerQchg))},
                           {"trgopdupd", V(int64_t(report.triggerDupd))},
                           {"trgopintpd", V(int64_t(report.triggerIntegrity))},
                           {"trgopgi", V(int64_t(report.triggerGi))},
                           {"dynattribute", V(report.dynAttribute)},
                           {"nonIndexReportName", V(report.subscriptionName)}});
            // bufferedReport holds the integer that std::atoi reads from the text above, e.g. "1"
            // gives 1 and non-numeric text gives 0.
            if (!InsertRow(db, "REPORTS", values, &known))
                return false;
            break;
        }
        for (const auto& goose : gooses) {
            const std::string& reference = goose.controlBlockReference;
            // The part after the last '$' is compared, e.g. "IED1LD0/LLN0$GO$gcb01" gives "gcb01".
            // With no '$', npos + 1 wraps to 0 and the whole reference is compared.
            if (reference.substr(reference.rfind('$') + 1) != block)
                continue;
            auto values = tagColumns;
            values.insert(values.end(), {{"datasetref", V(goose.dataSetReference)},
                                         {"rptid", V(block)},
                                         {"gcref", V(reference)},
                                         {"appid", V(goose.appId)},
                                         {"mcmacadd", V(goose.macAddress)},
                                         {"confrev", V(goose.confRev)},
                                         {"enable", V(std::string("Y"))},
                                         {"gooseFullName", V(goose.subscriptionName)}});
            if (!InsertRow(db, "GOOSE", values, &known))
                return false;
            break;
        }
    }
    // LDNAME rows come from the model's logical devices. No known map is passed here, so each
    // insert reads the schema again.
    if (iedModel_) {
        for (const auto& [instance, name] : iedModel_->LogicalDeviceNames()) {
            if (!InsertRow(db, "LDNAME",
                           {{"groupName", V(c.groupName)}, {"isInGroup", V(int64_t(c.inGroup))},
                            {"IEDname", V(c.iedName)}, {"ldInst", V(instance)}, {"ldName", V(name)}}))
                return false;
        }
    }
    // For a grouped save, groupIeds_ collects every IED already saved under the group, this one
    // included. CopyToGroup picks its targets from this list, and a failing query fails the save.
    if (!c.groupName.empty()) {
        return db.Query("SELECT DISTINCT IEDName FROM TAGs WHERE groupName = ?1", {c.groupName},
                        [&](const ProjectDatabase::Row& row) { groupIeds_.push_back(row.Text(0)); });
    }
    return true;
}

namespace {

// Name replacements of a group copy: device names where the tables name the IED, SCL IED names
// where a path or reference starts with the IED's name in its SCL file.
struct NameChange {
    // fromDevice and toDevice are project device names; fromScl and toScl are the IEDs' names in
    // their SCL files, which CopyGroupRows sets to the device names when a member has none.
    std::string fromDevice, toDevice, fromScl, toScl;

    static std::string ReplacePrefix(const std::string& text, const std::string& from, const std::string& to)
    {
        // An empty from, or text that does not start with from, is returned unchanged. E.g. from
        // "IED1" and to "IED2" turn "IED1LD0/LLN0" into "IED2LD0/LLN0".
        if (from.empty() || text.compare(0, from.size(), from) != 0)
            return text;
        return to + text.substr(from.size());
    }
    static std::string ReplaceFirstField(const std::string& text, const std::string& from, const std::string& to)
    {
        const size_t dollar = text.find('$');
        // The field before the first '$' must equal from exactly, e.g. "IED1$ST$Pos" becomes
        // "IED2$ST$Pos" but "IED10$ST$Pos" is kept. With no '$', the whole text must equal from.
        if (text.substr(0, dollar) != from)
            return text;
        return to + (dollar == std::string::npos ? std::string() : text.substr(dollar));
    }
    std::string DoType(const std::string& text) const { return ReplaceFirstField(text, fromDevice, toDevice); }
    std::string TagName(const std::string& text) const { return ReplaceFirstField(text, fromScl, toScl); }
    std::string Reference(const std::string& text) const { return ReplacePrefix(text, fromScl, toScl); }
    // A root's path; on a subscription root the reference follows "RPT/name:" or "GSE/name:".
    std::string RootPath(const std::string& text) const
    {
        size_t start = 0;
        if (text.rfind("RPT/", 0) == 0 || text.rfind("GSE/", 0) == 0) {
            const size_t colon = text.find(':');
            if (colon == std::string::npos)
                return text;
            start = colon + 1;
        }
        // E.g. "RPT/urcb01:IED1LD0/LLN0" becomes "RPT/urcb01:IED2LD0/LLN0". A subscription path
        // without ':' is kept as is, and other paths are prefix-replaced from their start.
        return text.substr(0, start) + ReplacePrefix(text.substr(start), fromScl, toScl);
    }
};

using Columns = std::vector<std::pair<std::string, ProjectDatabase::Value>>;

Columns ColumnsOf(const ProjectDatabase::Row& row)
{
    // The row is copied into name/value pairs in column order, so it can be edited and handed back
    // to InsertRow with the same columns.
    Columns columns;
    for (int i = 0; i < row.ColumnCount(); ++i)
        columns.emplace_back(row.Name(i), row.Get(i));
    return columns;
}

ProjectDatabase::Value* FindColumn(Columns& columns, const std::string& name)
{
    for (auto& [column, value] : columns) {
        // The match ignores case because the tables are queried as both "IEDName" and "IEDname".
        // The returned pointer points into columns and is valid until the vector changes.
        if (strcasecmp(column.c_str(), name.c_str()) == 0)
            return &value;
    }
    return nullptr;
}

void ChangeText(Columns& columns, const std::string& name, const std::function<std::string(const std::string&)>& change)
{
    // Only a text value is rewritten; a missing column or a value of another type is left as it
    // is.
    if (ProjectDatabase::Value* value = FindColumn(columns, name)) {
        if (const std::string* text = std::get_if<std::string>(value))
            *value = change(*text);
    }
}

std::string TextOf(Columns& columns, const std::string& name)
{
    const ProjectDatabase::Value* value = FindColumn(columns, name);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    // Gives an empty string when the column is missing or its value is not text.
    return text ? *text : std::string();
}

} // namespace

const CMySuperGrid::GroupMember* CMySuperGrid::FindMember(const std::string& deviceName) const
{
    // Linear search by device name; the result points into context_.groupMembers, and nullptr
    // means the device is not a configured member.
    for (const GroupMember& member : context_.groupMembers) {
        if (member.deviceName == deviceName)
            return &member;
    }
    return nullptr;
}

CMySuperGrid::MemberFacts CMySuperGrid::ReadMemberFacts(const SclFile& file, const std::string& sclIedName)
{
    // A file that is not SCL gives empty facts. Otherwise the SCL is loaded only for its GSE
    // address log, whose blocks for the IED are stored in macTable under the SCL IED name, and
    // ldNames gets the IED's logical device names.
    MemberFacts facts;
    if (!file.IsScl())
        return facts;
    const pugi::xml_document& doc = file.Document();
    std::vector<std::unique_ptr<CConnectedAP>> accessPoints;
    auto addresses = std::make_shared<GseAddressLog>();
    LoadIedFromScl(doc, accessPoints, addresses);
    if (const GseAddressLog::Blocks* blocks = addresses->Find(sclIedName, addresses->Size()))
        facts.macTable[sclIedName] = *blocks;
    CollectLdNames(doc, SclTemplateIndex(doc), sclIedName, CheckSclEdition(doc), facts.ldNames);
    return facts;
}

bool CMySuperGrid::SaveIedTables(const std::string& groupName, const std::string& referenceIed,
                                 const std::string& targetIed, const MacTable& macTable,
                                 const std::map<std::string, std::string>& targetLdNames)
{
    // Does the same copy as CopyToGroup does for one target, but passes saveProject true, so the
    // project is saved once rows were copied.
    return CopyGroupRows(groupName, referenceIed, targetIed, macTable, targetLdNames, true);
}

bool CMySuperGrid::CopyGroupRows(const std::string& groupName, const std::string& referenceIed,
                                 const std::string& targetIed, const MacTable& macTable,
                                 const std::map<std::string, std::string>& targetLdNames, bool saveProject)
{
    using V = ProjectDatabase::Value;
    const std::string& path = context_.databasePath;
    // With no group, no path or no database file, nothing is done and the result is success.
    if (groupName.empty() || path.empty() || !FileExists(path))
        return true;
    ProjectDatabase db;
    if (!db.Open(path, ProjectDatabase::OpenMode::Write)) {
        ShowMessage(Format("Error: The project database '%s' could not be opened.", GetFileNameFromPath(path).c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // copied is set once any TAGs, REPORTS or GOOSE row is inserted; LDNAME rows do not set it.
    // The project is saved only when it is set.
    bool copied = false;
    GroupColumns known;
    auto work = [&] {
        for (const char* table : {"TAGs", "REPORTS", "GOOSE", "LDNAME"}) {
            // The target's rows are deleted first in each table that exists, so copying twice does
            // not duplicate rows.
            if (db.TableExists(table) && !db.Execute(std::string("DELETE FROM ") + table + " WHERE IEDName = ?1", {targetIed}))
                return false;
        }
        std::vector<_TAG_ROW> tags;
        // Without TAGs or its groupName column, tags stays empty; a failing query aborts the copy.
        if (db.TableExists("TAGs") && HasColumn(db, "TAGs", "groupName") && !db.Query("SELECT * FROM TAGs WHERE groupName = ?1 ORDER BY rowid", {groupName},
                      [&](const ProjectDatabase::Row& row) { tags.push_back(TagRowFrom(row)); }))
            return false;
        // The reference IED is the trimmed referenceIed, else the IED of the group's first TAGs
        // row. With no reference, or a reference equal to the target, no rows are copied.
        std::string reference = Trimmed(referenceIed);
        if (reference.empty() && !tags.empty())
            reference = tags.front().iedName;
        if (reference.empty() || reference == targetIed)
            return true;
        const GroupMember* from = FindMember(reference);
        const GroupMember* to = FindMember(targetIed);
        // Device names map the reference to the target. SCL names come from the members, falling
        // back to the device names for an unknown member or one with an empty SCL name.
        const NameChange names{reference, targetIed, from && !from->sclIedName.empty() ? from->sclIedName : reference,
                               to && !to->sclIedName.empty() ? to->sclIedName : targetIed};

        // Only the reference IED's rows are copied, each by value, with IED name, DO type and tag
        // name rewritten; roots (nonzero isParent) also get the reference in their MMS path
        // renamed.
        for (_TAG_ROW row : tags) {
            if (row.iedName != reference)
                continue;
            row.iedName = targetIed;
            row.doType = names.DoType(row.doType);
            row.tagName = names.TagName(row.tagName);
            if (row.isParent != 0)
                row.mmsPath = names.RootPath(row.mmsPath);
            if (!InsertTagRow(row, db, &known))
                return false;
            copied = true;
        }
        auto sourceRows = [&](const std::string& table, std::vector<Columns>& rows) {
            if (!db.TableExists(table) || !HasColumn(db, table, "groupName"))
                return true;
            // Reads the reference IED's rows of the group in insertion order. A table without the
            // group column yields no rows and still counts as success.
            return db.Query("SELECT * FROM " + table + " WHERE groupName = ?1 AND IEDname = ?2 ORDER BY rowid",
                            {groupName, reference},
                            [&](const ProjectDatabase::Row& row) { rows.push_back(ColumnsOf(row)); });
        };
        auto insert = [&](const std::string& table, const Columns& columns) {
            // copied is set before the insert is tried, so a failed insert still sets it; the
            // failure also ends the transaction.
            copied = true;
            return InsertRow(db, table, columns, &known);
        };
        std::vector<Columns> reports;
        if (!sourceRows("REPORTS", reports))
            return false;
        for (Columns& row : reports) {
            *FindColumn(row, "IEDname") = V(targetIed);
            ChangeText(row, "dotype", [&](const std::string& t) { return names.DoType(t); });
            ChangeText(row, "tagName", [&](const std::string& t) { return names.TagName(t); });
            // domname starts with the SCL IED name, so only its prefix is replaced.
            ChangeText(row, "domname", [&](const std::string& t) { return names.Reference(t); });
            if (!insert("REPORTS", row))
                return false;
        }
        std::vector<Columns> gooses;
        if (!sourceRows("GOOSE", gooses))
            return false;
        // MAC addresses are looked up under the target's SCL name, then by the row's rptid, which
        // WriteMapping filled with the block name.
        const auto macs = macTable.find(names.toScl);
        for (Columns& row : gooses) {
            *FindColumn(row, "IEDname") = V(targetIed);
            ChangeText(row, "dotype", [&](const std::string& t) { return names.DoType(t); });
            ChangeText(row, "tagName", [&](const std::string& t) { return names.TagName(t); });
            for (const char* name : {"datasetref", "gcref", "appid"})
                ChangeText(row, name, [&](const std::string& t) { return names.Reference(t); });
            // The MAC stays empty when the target or its block has no entry, so a copied row never
            // keeps the reference IED's address. Dashes become spaces, e.g. "01-0C-CD-01-00-01"
            // becomes "01 0C CD 01 00 01".
            std::string mac;
            if (macs != macTable.end()) {
                const auto found = macs->second.find(TextOf(row, "rptid"));
                if (found != macs->second.end())
                    mac = found->second;
            }
            std::replace(mac.begin(), mac.end(), '-', ' ');
            if (ProjectDatabase::Value* value = FindColumn(row, "mcmacadd"))
                *value = V(mac);
            if (!insert("GOOSE", row))
                return false;
        }
        // LDNAME rows are not copied from the reference; they come from the target's own SCL
        // names, with isInGroup 1.
        for (const auto& [instance, name] : targetLdNames) {
            if (!InsertRow(db, "LDNAME",
                           {{"groupName", V(groupName)}, {"isInGroup", V(int64_t(1))}, {"IEDname", V(targetIed)},
                            {"ldInst", V(instance)}, {"ldName", V(name)}}))
                return false;
        }
        return true;
    };
    if (!db.RunTransaction("Copying the mapping of group '" + groupName + "' to IED '" + targetIed + "'", work))
        return false;
    // The database is closed before saveProject runs.
    db.Close();
    // CopyToGroup passes saveProject false and SaveIedTables passes true. The callback runs only
    // when it is set and a row was copied, and its result becomes the result.
    if (copied && saveProject && context_.saveProject)
        return context_.saveProject();
    return true;
}

bool CMySuperGrid::CopyToGroup()
{
    const MappingContext& c = context_;
    std::vector<std::string> targets;
    // When the save found more than one IED already saved under the group, those are the targets;
    // otherwise the targets are the configured members other than the current IED.
    if (groupIeds_.size() > 1) {
        for (const std::string& name : groupIeds_) {
            if (name != c.iedName)
                targets.push_back(name);
        }
    } else {
        for (const GroupMember& member : c.groupMembers) {
            if (member.deviceName != c.iedName)
                targets.push_back(member.deviceName);
        }
    }
    // Targets that share an SCL file read it once; the map owns the loaded files until the
    // function returns.
    std::map<std::string, std::unique_ptr<SclFile>> files;  // each file read once
    bool done = true;
    for (const std::string& target : targets) {
        MemberFacts facts;
        const GroupMember* member = FindMember(target);
        // A target without an SCL path gets empty facts, so its copied GOOSE rows get empty MACs
        // and it gets no LDNAME rows.
        if (member && !member->sclFilePath.empty()) {
            std::unique_ptr<SclFile>& file = files[member->sclFilePath];
            if (!file) {
                file = std::make_unique<SclFile>();
                file->Load(member->sclFilePath);
            }
            facts = ReadMemberFacts(*file, member->sclIedName.empty() ? target : member->sclIedName);
        }
        // CopyGroupRows runs before && done, so one failing target does not stop the later ones;
        // the result is false if any target failed.
        done = CopyGroupRows(c.groupName, c.iedName, target, facts.macTable, facts.ldNames, false) && done;
    }
    return done;
}
