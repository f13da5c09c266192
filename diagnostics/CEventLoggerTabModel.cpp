/*
 * Fetches the module's event log, keeps it as rows and shows a reversed copy of them as the list.
 * Refresh checks the connection and runs the transaction under a wait cursor. ReadReply then
 * parses the text, FillRows replaces the rows and ShowRows rebuilds the list. A column click
 * re-sorts the rows and rebuilds the list the same way. The CSV export writes the rows, not the
 * list, so the file follows the last sort order rather than the reversed screen order.
 */
#include "CEventLoggerTabModel.h"

#include "CModuleConnection.h"
#include "GaugewickTexts.h"
#include "Paths.h"
#include "UiServices.h"

#include <algorithm>

namespace {

void Tell(const std::string& text)
{
    // Every message on this page uses the program title, an OK button and no icon.
    Ui().MessageBox(text, kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
}

// The row field sorted on for a header text; null for a header that does not sort.
std::string EventRow::*SortKey(const std::string& header)
{
    if (header == "ResourceID")
        return &EventRow::resourceID;
    if (header == "Driver")
        return &EventRow::source;
    if (header == "EventLevel")
        return &EventRow::eventLevel;
    if (header == "Message")
        return &EventRow::message;
    // "Date and Time" has no key, so a click on that header only rebuilds the list.
    return nullptr;
}

} // namespace

// The column order matches the case order in CellText, and only the Driver column is centred.
const CEventLoggerTabModel::Column CEventLoggerTabModel::kColumns[kColumnCount] = {
    {"ResourceID", 80, false}, {"Date and Time", 150, false}, {"Driver", 80, true},
    {"EventLevel", 70, false}, {"Message", 600, false},
};

void CEventLoggerTabModel::OnRefresh()
{
    if (!IsModuleConnected()) {
        Tell("Event Logs can not be refreshed. Please Connect to Module first.");
        return;
    }
    Refresh();
}

bool CEventLoggerTabModel::Refresh()
{
    // This check is silent, unlike OnRefresh, so a caller that reports its own errors gets just
    // false.
    if (!IsModuleConnected())
        return false;
    WaitCursor wait;
    std::string reply;
    // A failed transaction returns false with no message here, leaving the rows and the list as
    // they were.
    if (!GetModuleConnection().Transact("trn=geteventlogcache", reply, "</eventLog>"))
        return false;
    return ReadReply(reply);
}

bool CEventLoggerTabModel::ReadReply(const std::string& reply)
{
    std::vector<EventRecord> records;
    // A reply that cannot be read leaves the rows and the list unchanged.
    if (!ReadEventLogReply(reply, records)) {
        Tell("Error: The module's event log could not be read.");
        return false;
    }
    FillRows(records);
    ShowRows();
    return true;
}

void CEventLoggerTabModel::FillRows(const std::vector<EventRecord>& records)
{
    rows_.clear();
    rows_.reserve(records.size());
    for (const EventRecord& r : records)
        rows_.push_back(EventRow{r.resourceID, r.dateTime, r.eventLevel, r.sourceID, r.message});
}

void CEventLoggerTabModel::ShowRows()
{
    // The list is the rows in reverse, so rows [a, b, c] give the list [c, b, a].
    list_.assign(rows_.rbegin(), rows_.rend());
}

void CEventLoggerTabModel::SortByColumn(const std::string& header)
{
    std::string EventRow::*key = SortKey(header);
    if (!key)
        return;
    // The sort is stable, so rows with equal keys keep their previous relative order. Keys compare
    // as std::string, byte by byte, so "10" sorts before "9".
    std::stable_sort(rows_.begin(), rows_.end(),
                     [key](const EventRow& a, const EventRow& b) { return a.*key < b.*key; });
}

void CEventLoggerTabModel::OnColumnClick(int column)
{
    // An out-of-range index passes "", which SortKey maps to null, so the rows stay in place and
    // only the list is rebuilt.
    SortByColumn(column >= 0 && column < kColumnCount ? kColumns[column].header : "");
    ShowRows();
}

const std::string& CEventLoggerTabModel::CellText(const EventRow& row, int column)
{
    // A static empty string keeps the returned reference valid after the call for an unknown
    // column.
    static const std::string kNone;
    switch (column) {
    case 0: return row.resourceID;
    case 1: return row.dateTime;
    case 2: return row.source;
    case 3: return row.eventLevel;
    case 4: return row.message;
    default: return kNone;
    }
}

void CEventLoggerTabModel::OnSaveLog()
{
    if (!IsModuleConnected()) {
        Tell("No Logs to save. Please Connect to Module first.");
        return;
    }
    FileDialogRequest request;
    request.save = true;
    request.initialName = "EventLogs.csv";
    request.filter = "Event Log files (*.csv)|*.csv||";
    request.defaultExtension = "csv";
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    // A cancelled dialog or an empty selection writes nothing, and only the first chosen path is
    // used.
    if (!Ui().FileDialog(request, chosen) || chosen.empty())
        return;
    SaveLog(chosen.front());
}

bool CEventLoggerTabModel::SaveLog(const std::string& path) const
{
    if (WriteFileAtomically(path, CsvText(rows_)))
        return true;
    Tell("Error: The event log could not be saved to '" + path + "'.");
    return false;
}

std::string CEventLoggerTabModel::CsvField(const std::string& text)
{
    // Quoted when it could end the field or the line; a leading apostrophe keeps a spreadsheet
    // from taking the text for a formula.
    bool formula = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // For example, -5 becomes "'-5" and a"b becomes "a""b", each wrapped in quotes.
    std::string out = formula ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string CEventLoggerTabModel::CsvText(const std::vector<EventRow>& rows)
{
    std::string text = "RESOURCE ID,DATE AND TIME,DRIVER,EVENT LEVEL,MESSAGE\r\n";
    for (const EventRow& row : rows)
        text += CsvField(row.resourceID) + ',' + CsvField(row.dateTime) + ',' + CsvField(row.source) +
                ',' + CsvField(row.eventLevel) + ',' + CsvField(row.message) + "\r\n";
    return text;
}
