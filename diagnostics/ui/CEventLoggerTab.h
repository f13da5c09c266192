#pragma once
// The "Event Logger" page: the module's event log in a five-column list (the latest event at the
// top), re-ordered by a click on a column header, with the "Refresh" and "Log" buttons. The list
// is virtual: it shows the model's list without copying it into the control.
#include "CEventLoggerTabModel.h"

#include <wx/panel.h>

class wxButton;
class wxListCtrl;
class wxListEvent;

class CEventLoggerTab : public wxPanel {
public:
    enum Id { IdList = 1003, IdLog = 1016, IdRefresh = 1019 };

    explicit CEventLoggerTab(wxWindow* parent);

    // Fetches and shows the log (the main window, on connection and when the page is chosen).
    void RefreshLog();
    // Empties the list; the rows stay.
    void ClearList();

    void OnRefresh();
    void OnSaveLog();
    void OnColumnClick(int column);

    CEventLoggerTabModel& Model() { return model_; }
    wxListCtrl* List() const;

private:
    void ShowList();

    class VirtualList;
    CEventLoggerTabModel model_;
    VirtualList* list_ = nullptr;
};
