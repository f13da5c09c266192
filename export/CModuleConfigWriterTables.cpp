// The project tables loader of CModuleConfigWriter.
#include "CModuleConfigWriter.h"
#include "ProjectTableRows.h"
#include "PublishingRows.h"
#include "TagRows.h"

#include "CMainDoc.h"

namespace {

// A member's MMSPath that still holds the marker is cut where the marker ends in the tag name
// ("IED$LD0$" there is one longer than "IEDLD0/" here, so a member of a dropped control keeps
// "ctlVal" of "IEDLD0/LN$CO$Pos$Oper$ctlVal"); a path without the marker is the member's already.
void CutMemberPath(std::string& mmsPath, const std::string& tagName, const std::string& marker)
{
    // Nothing is cut when the tag name lacks the marker, holds it only at its start, or the path
    // lacks it. A cut that reaches the path's end leaves the path empty.
    const std::size_t at = tagName.find(marker);
    if (at == std::string::npos || at == 0 || mmsPath.find(marker) == std::string::npos)
        return;
    const std::size_t from = at + marker.size();
    mmsPath = from < mmsPath.size() ? mmsPath.substr(from) : std::string();
}

// True only when the marker occurs after the first character of text.
bool HoldsPastStart(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    return at != std::string::npos && at > 0;
}

}  // namespace

std::unique_ptr<ProjectDatabase> CModuleConfigWriter::LoadProjectTables()
{
    // No project path, or a database that fails to open, gives none and leaves the state
    // untouched.
    const std::string projectPath = doc_.GetProjectPath();
    if (projectPath.empty())
        return nullptr;
    auto database = std::make_unique<ProjectDatabase>();
    if (!database->Open(ProjectDatabase::PathForProject(projectPath), ProjectDatabase::OpenMode::Read))
        return nullptr;

    using Handler = void (CModuleConfigWriter::*)(const ProjectDatabase::Row&);
    static const std::pair<const char*, Handler> kStatements[] = {
        {"SELECT * FROM TAGs", &CModuleConfigWriter::OnTagsRow},
        {"SELECT * FROM REPORTS", &CModuleConfigWriter::OnReportsRow},
        {"SELECT * FROM GOOSE", &CModuleConfigWriter::OnGooseRow},
        {"SELECT * FROM IED", &CModuleConfigWriter::OnIedRow},
        {"SELECT * FROM Dataset", &CModuleConfigWriter::OnDatasetRow},
        {"SELECT * FROM FCDAObject", &CModuleConfigWriter::OnFcdaObjectRow},
        {"SELECT * FROM GooseOjbects", &CModuleConfigWriter::OnGooseObjectRow},
        {"SELECT * FROM LDNAME", &CModuleConfigWriter::OnLdNameRow},
        {"SELECT * FROM Security", &CModuleConfigWriter::OnSecurityRow},
    };
    // These sets are emptied before loading; TagRows and CommandParents are only appended to here.
    state_.ReportRows.clear();
    state_.GooseRows.clear();
    state_.ServerIedName.clear();
    state_.DatasetRows.clear();
    state_.FcdaObjectRows.clear();
    state_.GooseObjectRows.clear();
    state_.LdNameRows.clear();
    state_.SecurityRows.clear();
    try {
        for (const auto& [sql, handler] : kStatements) {
            // The layout-only pass reads no security rows, so it has no certificates to check.
            if (run_ == Run::LayoutOnly && handler == &CModuleConfigWriter::OnSecurityRow)
                continue;
            // The rows of each statement reach its handler in database order, through the member
            // pointer.
            database->Query(sql, {}, [this, handler](const ProjectDatabase::Row& row) { (this->*handler)(row); });
        }
    } catch (const DamagedDatabase& damage) {
        // A damaged value is reported with the message for this kind of run, then RunStopped ends
        // the run. The database object is released as the stack unwinds.
        damage.Tell(run_ == Run::LayoutOnly ? kLayoutStopped : kExportStopped);
        throw RunStopped();
    }
    return database;
}

void CModuleConfigWriter::OnTagsRow(const ProjectDatabase::Row& row)
{
    _TAG_ROW tag = TagRowFrom(row);
    // Only member rows get their MMS path cut; parent rows keep the full control path.
    if (tag.isParent != 1) {
        CutMemberPath(tag.mmsPath, tag.tagName, "$Oper");
        CutMemberPath(tag.mmsPath, tag.tagName, "$Cancel");
    }
    // A trailing "$" of the DO type is dropped, so "SPC$" becomes "SPC".
    if (!tag.doType.empty() && tag.doType.back() == '$')
        tag.doType.pop_back();
    state_.TagRows.push_back(tag);
    // A parent whose name holds "$Oper" or "$Cancel" past its start is also recorded as a command
    // parent, with its path and trimmed DO type.
    if (tag.isParent == 1 && (HoldsPastStart(tag.tagName, "$Oper") || HoldsPastStart(tag.tagName, "$Cancel")))
        state_.CommandParents.push_back({tag.tagName, tag.mmsPath, tag.doType});
}

void CModuleConfigWriter::OnReportsRow(const ProjectDatabase::Row& row)
{
    state_.ReportRows.push_back(ReportRowFrom(row));
}

void CModuleConfigWriter::OnGooseRow(const ProjectDatabase::Row& row)
{
    state_.GooseRows.push_back(GooseRowFrom(row));
}

void CModuleConfigWriter::OnIedRow(const ProjectDatabase::Row& row)
{
    // With several IED rows, the IEDname read last is the one kept.
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        if (name == "IEDname")
            state_.ServerIedName = value;
    });
}

void CModuleConfigWriter::OnDatasetRow(const ProjectDatabase::Row& row)
{
    state_.DatasetRows.push_back(DatasetRowFrom(row));
}

void CModuleConfigWriter::OnFcdaObjectRow(const ProjectDatabase::Row& row)
{
    state_.FcdaObjectRows.push_back(FcdaObjectRowFrom(row));
}

void CModuleConfigWriter::OnGooseObjectRow(const ProjectDatabase::Row& row)
{
    state_.GooseObjectRows.push_back(GooseObjectRowFrom(row));
}

void CModuleConfigWriter::OnLdNameRow(const ProjectDatabase::Row& row)
{
    state_.LdNameRows.push_back(LdNameRowFrom(row));
}

void CModuleConfigWriter::OnSecurityRow(const ProjectDatabase::Row& row)
{
    state_.SecurityRows.push_back(SecurityRowFrom(row));
}
