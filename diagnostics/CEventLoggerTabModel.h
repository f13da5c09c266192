#pragma once
// The Event Logger page without the window: the module's event log fetched with
// "trn=geteventlogcache", its rows in reply order (or in the order of the last sort), the list
// content (the rows reversed, the reply's last event at the top), the sort by a column header and
// the CSV file of the "Log" button. The list is a copy made by ShowRows: it stays as it is while
// the rows are re-ordered, and ClearList empties it while the rows stay.
#include "EventRecord.h"
#include "EventRow.h"

#include <string>
#include <vector>

class CEventLoggerTabModel {
public:
    struct Column {
        const char* header;
        int width;
        bool centred;
    };
    static constexpr int kColumnCount = 5;
    static const Column kColumns[kColumnCount];

    // "Refresh": refused with a message while not connected, otherwise Refresh().
    void OnRefresh();
    // Fetches, reads and shows the log; true when the rows were replaced. A reply that cannot be
    // read is reported and changes nothing.
    bool Refresh();
    // Steps after the transaction: read the reply, FillRows, ShowRows.
    bool ReadReply(const std::string& reply);
    void FillRows(const std::vector<EventRecord>& records);
    void ShowRows();
    // Stable re-order of the rows by the field under that header ("ResourceID", "Driver",
    // "EventLevel", "Message"), comparing bytes; any other text leaves them as they are.
    void SortByColumn(const std::string& header);
    // A click on a header: sort by its text ("" for an index out of range), then ShowRows.
    void OnColumnClick(int column);
    void ClearList() { list_.clear(); }

    // "Log": refused with a message while not connected; asks for a file and saves the rows.
    void OnSaveLog();
    // Writes the CSV text to path through a temporary file beside it; on failure the message is
    // shown, an existing file stays as it was and false is returned.
    bool SaveLog(const std::string& path) const;
    // The header line and one line per row in row order, CR LF after each.
    static std::string CsvText(const std::vector<EventRow>& rows);
    static std::string CsvField(const std::string& text);

    const std::vector<EventRow>& Rows() const { return rows_; }
    // The list, top to bottom.
    const std::vector<EventRow>& List() const { return list_; }
    // The text of a list cell in column order ("ResourceID", "Date and Time", "Driver",
    // "EventLevel", "Message").
    static const std::string& CellText(const EventRow& row, int column);

private:
    std::vector<EventRow> rows_;
    std::vector<EventRow> list_;
};
