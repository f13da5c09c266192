// The project tables loader of CModuleConfigWriter.
#include "CModuleConfigWriter.h"
#include "PublishingRows.h"

#include "CMainDoc.h"

#include <cctype>
#include <climits>

namespace {

// The decimal number at the start of text (after blanks and a sign); 0 without digits.
int LeadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Calls each(name, text) for every column of the row, NULL as "".
template <typename Each>
void ForColumns(const ProjectDatabase::Row& row, Each each)
{
    const int count = row.ColumnCount();
    for (int column = 0; column < count; ++column)
        each(row.Name(column), row.Text(column));
}

// A member's MMSPath that still holds the marker is cut where the marker ends in the tag name
// ("IED$LD0$" there is one longer than "IEDLD0/" here, so a member of a dropped control keeps
// "ctlVal" of "IEDLD0/LN$CO$Pos$Oper$ctlVal"); a path without the marker is the member's already.
void CutMemberPath(std::string& mmsPath, const std::string& tagName, const std::string& marker)
{
    const std::size_t at = tagName.find(marker);
    if (at == std::string::npos || at == 0 || mmsPath.find(marker) == std::string::npos)
        return;
    const std::size_t from = at + marker.size();
    mmsPath = from < mmsPath.size() ? mmsPath.substr(from) : std::string();
}

bool HoldsPastStart(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    return at != std::string::npos && at > 0;
}

}  // namespace

std::unique_ptr<ProjectDatabase> CModuleConfigWriter::LoadProjectTables()
{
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
    state_.ReportRows.clear();
    state_.GooseRows.clear();
    state_.ServerIedName.clear();
    state_.DatasetRows.clear();
    state_.FcdaObjectRows.clear();
    state_.GooseObjectRows.clear();
    state_.LdNameRows.clear();
    state_.SecurityRows.clear();
    for (const auto& [sql, handler] : kStatements) {
        if (run_ == Run::LayoutOnly && handler == &CModuleConfigWriter::OnSecurityRow)
            continue;
        database->Query(sql, {}, [this, handler](const ProjectDatabase::Row& row) { (this->*handler)(row); });
    }
    return database;
}

void CModuleConfigWriter::OnTagsRow(const ProjectDatabase::Row& row)
{
    _TAG_ROW tag;
    ForColumns(row, [&](const std::string& name, const std::string& value) {
        if (name == "MMSPath") tag.mmsPath = value;
        else if (name == "tagName") tag.tagName = value;
        else if (name == "dataType") tag.dataType = value;
        else if (name == "DOType") tag.doType = value;
        else if (name == "ctrlModel") tag.ctrlModel = value;
        else if (name == "sizeBytes") tag.sizeInBytes = LeadingInt(value);
        else if (name == "isParent") tag.isParent = LeadingInt(value);
        else if (name == "isCmdTag") tag.isCmdTag = LeadingInt(value);
        else if (name == "IEDName") tag.iedName = value;
        else if (name == "groupName") tag.groupName = value;
        else if (name == "isInGroup") tag.isInGroup = LeadingInt(value) != 0;
    });
    if (tag.isParent != 1) {
        CutMemberPath(tag.mmsPath, tag.tagName, "$Oper");
        CutMemberPath(tag.mmsPath, tag.tagName, "$Cancel");
    }
    if (!tag.doType.empty() && tag.doType.back() == '$')
        tag.doType.pop_back();
    state_.TagRows.push_back(tag);
    if (tag.isParent == 1 && (HoldsPastStart(tag.tagName, "$Oper") || HoldsPastStart(tag.tagName, "$Cancel")))
        state_.CommandParents.push_back({tag.tagName, tag.mmsPath, tag.doType});
}

void CModuleConfigWriter::OnReportsRow(const ProjectDatabase::Row& row)
{
    _REPORT_ROW report;
    ForColumns(row, [&](const std::string& name, const std::string& value) {
        if (name == "IEDName" || name == "IEDname") report.iedName = value;
        else if (name == "tagName") report.tagName = value;
        else if (name == "domname") report.domName = value;
        else if (name == "dotype") report.doType = value;
        else if (name == "datapath") report.dataPath = value;
        else if (name == "rptname") report.rptName = value;
        else if (name == "rptid") report.rptId = value;
        else if (name == "enable") report.enable = LeadingInt(value);
        else if (name == "intpd") report.intPd = LeadingInt(value);
        else if (name == "confrev") report.confRev = LeadingInt(value);
        else if (name == "buffered") report.buffered = LeadingInt(value);
        else if (name == "bufferedReport") report.bufferedReport = LeadingInt(value);
        else if (name == "trgopdchg") report.trgOpDchg = LeadingInt(value);
        else if (name == "trgopqchg") report.trgOpQchg = LeadingInt(value);
        else if (name == "trgopdupd") report.trgOpDupd = LeadingInt(value);
        else if (name == "trgopintpd") report.trgOpIntPd = LeadingInt(value);
        else if (name == "trgopgi") report.trgOpGi = LeadingInt(value);
        else if (name == "dynattribute") report.dynAttribute = value;
        else if (name == "groupName") report.groupName = value;
        else if (name == "isInGroup") report.isInGroup = LeadingInt(value) != 0;
    });
    state_.ReportRows.push_back(report);
}

void CModuleConfigWriter::OnGooseRow(const ProjectDatabase::Row& row)
{
    _GOOSE_ROW goose;
    ForColumns(row, [&](const std::string& name, const std::string& value) {
        if (name == "IEDName" || name == "IEDname") goose.iedName = value;
        else if (name == "tagName") goose.tagName = value;
        else if (name == "dotype") goose.doType = value;
        else if (name == "datasetref") goose.datasetRef = value;
        else if (name == "rptid") goose.rptId = value;
        else if (name == "gcref") goose.gcRef = value;
        else if (name == "appid") goose.appId = value;
        else if (name == "mcmacadd") goose.mcMacAdd = value;
        else if (name == "confrev") goose.confRev = value;
        else if (name == "enable") goose.enable = value;
        else if (name == "groupName") goose.groupName = value;
        else if (name == "isInGroup") goose.isInGroup = LeadingInt(value) != 0;
    });
    state_.GooseRows.push_back(goose);
}

void CModuleConfigWriter::OnIedRow(const ProjectDatabase::Row& row)
{
    ForColumns(row, [&](const std::string& name, const std::string& value) {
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
    _LDNAME_ROW ld;
    ForColumns(row, [&](const std::string& name, const std::string& value) {
        if (name == "IEDname") ld.iedName = value;
        else if (name == "ldInst") ld.ldInst = value;
        else if (name == "ldName") ld.ldName = value;
    });
    state_.LdNameRows.push_back(ld);
}

void CModuleConfigWriter::OnSecurityRow(const ProjectDatabase::Row& row)
{
    _SECURITY_ROW certificate;
    ForColumns(row, [&](const std::string& name, const std::string& value) {
        if (name == "CertificateName") certificate.certificateName = value;
        else if (name == "SubType") certificate.subType = value;
        else if (name == "Type") certificate.type = value;
        else if (name == "IEDName") certificate.iedName = value;
    });
    state_.SecurityRows.push_back(certificate);
}
