/*
 * Declares the dataset editor dialog. It keeps a reference to the CEditDataSet it was built with,
 * so that model must outlive it. Beyond the control pointers it holds only the showing_ flag, and
 * it exposes controls through getters.
 */
#pragma once
// The "Edit Dataset" window: shows CEditDataSet and forwards the user's changes.
#include <wx/dialog.h>

class CEditDataSet;
class CRetEdit;
class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticBitmap;
class wxTextCtrl;

class CEditDataSetDlg : public wxDialog {
public:
    CEditDataSetDlg(wxWindow* parent, CEditDataSet& model);

    // The buttons' work.
    void Apply();
    void New();
    void DeleteGroup();
    // Returns true when the model accepted OK, false when it refused and the dialog stays open.
    bool Accept();

    CRetEdit* NameEdit() const { return name_; }
    wxListCtrl* Groups() const { return groups_; }
    wxChoice* DataType() const { return dataType_; }
    CRetEdit* StartOffset() const { return offset_; }
    CRetEdit* Count() const { return count_; }
    wxRadioButton* FcdaStValQT() const { return fcdaStValQT_; }
    wxStaticBitmap* TotalMarker() const { return totalMarker_; }
    wxStaticBitmap* OffsetMarker() const { return offsetMarker_; }
    wxStaticBitmap* CountMarker() const { return countMarker_; }
    // The model shown again in every control.
    void ShowModel();

private:
    // Rebuilds the group list from the model's rows and reselects model.selectedRow.
    void ShowRows();

    CEditDataSet& model_;
    // True while ShowModel or ShowRows is writing controls. Event handlers that check it return
    // early.
    bool showing_ = false;
    CRetEdit* name_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxListCtrl* groups_ = nullptr;
    wxTextCtrl* total_ = nullptr;
    wxStaticBitmap* totalMarker_ = nullptr;
    wxChoice* dataType_ = nullptr;
    CRetEdit* offset_ = nullptr;
    wxStaticBitmap* offsetMarker_ = nullptr;
    CRetEdit* count_ = nullptr;
    wxStaticBitmap* countMarker_ = nullptr;
    wxRadioButton* fcdaStVal_ = nullptr;
    wxRadioButton* fcdaStValQT_ = nullptr;
    wxRadioButton* udtStVal_ = nullptr;
    wxRadioButton* udtStValQ_ = nullptr;
    wxTextCtrl* pathRange_ = nullptr;
    wxTextCtrl* tagRange_ = nullptr;
};
