#pragma once
// The GOOSE object editor's window: shows CEditGooseItem and forwards the user's changes.
#include <wx/dialog.h>

class CEditGooseItem;
class CMACAddrEdit;
class CRetEdit;
class wxChoice;
class wxStaticBitmap;
class wxTextCtrl;

class CEditGooseItemDlg : public wxDialog {
public:
    CEditGooseItemDlg(wxWindow* parent, CEditGooseItem& model);

    // OK's work; true when the dialog closed.
    bool Accept();
    CRetEdit* NameEdit() const { return name_; }
    CRetEdit* MinTimeEdit() const { return minTime_; }
    CRetEdit* MaxTimeEdit() const { return maxTime_; }
    CRetEdit* AppIdEdit() const { return appId_; }
    CMACAddrEdit* MacEdit() const { return mac_; }
    wxChoice* DatasetChoice() const { return dataset_; }
    wxChoice* PriorityChoice() const { return priority_; }
    wxStaticBitmap* Marker(int index) const { return markers_[index]; }

private:
    void ShowMarkers();

    CEditGooseItem& model_;
    CRetEdit* name_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxChoice* dataset_ = nullptr;
    wxTextCtrl* gooseId_ = nullptr;
    CMACAddrEdit* mac_ = nullptr;
    CRetEdit* appId_ = nullptr;
    CRetEdit* vlanId_ = nullptr;
    wxChoice* priority_ = nullptr;
    CRetEdit* minTime_ = nullptr;
    CRetEdit* maxTime_ = nullptr;
    wxTextCtrl* configRev_ = nullptr;
    wxStaticBitmap* markers_[4] = {};  // Min Time, Time Allowed To Live, APP ID, VLAN ID
};
