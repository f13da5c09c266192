/*
 * Turns one database row from each of four tables into its row struct. Each reader walks the
 * columns once, copying text fields and holding number columns as text. After the walk, CheckedRow
 * parses each number against its range, naming the table and the row's tag name. The
 * logical-device and security readers take text only.
 */
#include "ProjectTableRows.h"

#include "DamagedDatabase.h"

#include <climits>

namespace {

// INT_MAX as a long long constant, used as the upper bound for int columns without a narrower
// range.
constexpr long long kIntMax = INT_MAX;

}  // namespace

_REPORT_ROW ReportRowFrom(const ProjectDatabase::Row& row)
{
    _REPORT_ROW report;
    // Number columns stay text until the walk ends, because the checker needs the tag name and
    // columns may come in any order.
    CheckedRow::Text isInGroup, enable, intPd, confRev, buffered, bufferedReport;
    CheckedRow::Text dchg, qchg, dupd, period, gi;
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        // Both spellings of the IED column are taken. If a row has both, the one walked later
        // wins.
        if (name == "IEDName" || name == "IEDname") report.iedName = value;
        else if (name == "tagName") report.tagName = value;
        else if (name == "domname") report.domName = value;
        else if (name == "dotype") report.doType = value;
        else if (name == "datapath") report.dataPath = value;
        else if (name == "rptname") report.rptName = value;
        else if (name == "rptid") report.rptId = value;
        else if (name == "dynattribute") report.dynAttribute = value;
        else if (name == "groupName") report.groupName = value;
        else if (name == "isInGroup") isInGroup = value;
        else if (name == "enable") enable = value;
        else if (name == "intpd") intPd = value;
        else if (name == "confrev") confRev = value;
        else if (name == "buffered") buffered = value;
        else if (name == "bufferedReport") bufferedReport = value;
        else if (name == "trgopdchg") dchg = value;
        else if (name == "trgopqchg") qchg = value;
        else if (name == "trgopdupd") dupd = value;
        else if (name == "trgopintpd") period = value;
        else if (name == "trgopgi") gi = value;
    });
    // The checks run in order, so the first value out of range throws and the later fields are
    // never parsed.
    const CheckedRow checked("REPORTS", report.tagName);
    // Only 0 or 1 passes here, and 1 becomes true.
    report.isInGroup = checked.Int("isInGroup", isInGroup, 0, 1) != 0;
    // The enable value is kept, never written or counted with.
    report.enable = checked.Int("enable", enable, INT_MIN, kIntMax);
    // Interval and revision may be any non-negative int. The buffer and trigger columns below
    // accept only 0 and 1.
    report.intPd = checked.Int("intpd", intPd, 0, kIntMax);
    report.confRev = checked.Int("confrev", confRev, 0, kIntMax);
    report.buffered = checked.Int("buffered", buffered, 0, 1);
    report.bufferedReport = checked.Int("bufferedReport", bufferedReport, 0, 1);
    report.trgOpDchg = checked.Int("trgopdchg", dchg, 0, 1);
    report.trgOpQchg = checked.Int("trgopqchg", qchg, 0, 1);
    report.trgOpDupd = checked.Int("trgopdupd", dupd, 0, 1);
    report.trgOpIntPd = checked.Int("trgopintpd", period, 0, 1);
    report.trgOpGi = checked.Int("trgopgi", gi, 0, 1);
    return report;
}

_GOOSE_ROW GooseRowFrom(const ProjectDatabase::Row& row)
{
    _GOOSE_ROW goose;
    CheckedRow::Text isInGroup;
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        // Unlike in the report reader, confrev, enable and appid stay text here.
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
        else if (name == "isInGroup") isInGroup = value;
    });
    // The checker is built after the walk so it carries the tag name even when tagName follows
    // isInGroup.
    goose.isInGroup = CheckedRow("GOOSE", goose.tagName).Int("isInGroup", isInGroup, 0, 1) != 0;
    return goose;
}

_LDNAME_ROW LdNameRowFrom(const ProjectDatabase::Row& row)
{
    _LDNAME_ROW ld;
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        // Only the spelling IEDname matches here, so a column named IEDName leaves iedName empty.
        if (name == "IEDname") ld.iedName = value;
        else if (name == "ldInst") ld.ldInst = value;
        else if (name == "ldName") ld.ldName = value;
    });
    return ld;
}

_SECURITY_ROW SecurityRowFrom(const ProjectDatabase::Row& row)
{
    _SECURITY_ROW certificate;
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        // Here only IEDName matches, the reverse of the logical-device reader.
        if (name == "CertificateName") certificate.certificateName = value;
        else if (name == "SubType") certificate.subType = value;
        else if (name == "Type") certificate.type = value;
        else if (name == "IEDName") certificate.iedName = value;
    });
    return certificate;
}
