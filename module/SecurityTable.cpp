/*
 * Builds the SQL for one certificate page's rows of the Security table. Where turns a Selection
 * into a condition and appends its values to the parameter list. Every caller therefore gets
 * placeholders numbered after its own, and no value enters the SQL text.
 */
#include "SecurityTable.h"

namespace {
// The page's condition, its parameters starting at ?first.
std::string Where(const SecurityTable::Selection& page, std::vector<ProjectDatabase::Value>& parameters, bool anyType)
{
    std::string where;
    if (!anyType) {
        parameters.emplace_back(page.type);
        where = "Type = ?" + std::to_string(parameters.size());
    }
    if (page.iedScoped || page.removalAnyType) {
        parameters.emplace_back(page.iedName);
        where += (where.empty() ? "" : " AND ") + std::string("ifnull(IEDName, '') = ?") +
                 std::to_string(parameters.size());
    }
    return where;
}
}  // namespace

void SecurityTable::Create(ProjectDatabase& db)
{
    db.Execute(kCreate);
}

std::vector<_SECURITY_ROW> SecurityTable::Select(ProjectDatabase& db, const Selection& page)
{
    std::vector<_SECURITY_ROW> rows;
    // Checked first, so a closed database or an absent table yields no rows instead of a failed
    // query.
    if (!db.IsOpen() || !db.TableExists("Security"))
        return rows;
    std::vector<ProjectDatabase::Value> parameters;
    const std::string sql = "SELECT CertificateName, Type, SubType, IEDName FROM Security WHERE " +
                            Where(page, parameters, false);
    db.Query(sql, parameters, [&](const ProjectDatabase::Row& row) {
        rows.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3)});
    });
    return rows;
}

int SecurityTable::CountNamed(ProjectDatabase& db, const std::string& certificateName)
{
    int count = 0;
    // Counts across every page; count stays 0 if the query delivers no row.
    db.Query("SELECT count(*) FROM Security WHERE CertificateName = ?1", {certificateName},
             [&](const ProjectDatabase::Row& row) { count = static_cast<int>(row.Int(0)); });
    return count;
}

bool SecurityTable::DeleteCertificate(ProjectDatabase& db, const Selection& page, const std::string& certificateName)
{
    std::vector<ProjectDatabase::Value> parameters{certificateName};
    // With removalAnyType the Type condition is dropped, and only the IED condition narrows the
    // rows of that name.
    const std::string where = Where(page, parameters, page.removalAnyType);
    return db.Execute("DELETE FROM Security WHERE CertificateName = ?1 AND " + where, parameters);
}

bool SecurityTable::DeleteAll(ProjectDatabase& db, const Selection& page)
{
    std::vector<ProjectDatabase::Value> parameters;
    return db.Execute("DELETE FROM Security WHERE " + Where(page, parameters, false), parameters);
}

bool SecurityTable::Insert(ProjectDatabase& db, const _SECURITY_ROW& row)
{
    return db.Execute("INSERT INTO Security (CertificateName, Type, SubType, IEDName) VALUES (?1, ?2, ?3, ?4)",
                      {row.certificateName, row.type, row.subType, row.iedName});
}
