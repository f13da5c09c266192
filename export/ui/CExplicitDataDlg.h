#pragma once
// "Explicit Messages Data Mapping": the CIP request that reads each item the module serves by
// explicit messages. It only displays.
#include <wx/dialog.h>

class wxListCtrl;

class CExplicitDataDlg : public wxDialog {
public:
    // Runs the layout pass of the open project and lists its explicit items.
    explicit CExplicitDataDlg(wxWindow* parent);
    ~CExplicitDataDlg() override;

    wxListCtrl* List() const { return list_; }

private:
    wxListCtrl* list_ = nullptr;
};
