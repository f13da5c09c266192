#pragma once
// The tree control of the Diagnostics page: shows CDiagnosticTreeModel's items, forwards the
// selection, and shows the selected code's values in the page's text pane and its index in the
// page's spin. The refresh runs on a one-shot timer set to the model's next tick.
#include "CDiagnosticTreeModel.h"

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <map>

class wxSpinButton;
class wxTextCtrl;

class CDiagnosticTree : public wxTreeCtrl {
public:
    explicit CDiagnosticTree(wxWindow* parent);
    ~CDiagnosticTree() override;

    void SetPanes(wxTextCtrl* text, wxSpinButton* spin);
    bool LoadDrivers(const std::string& address);
    void RefreshSelected();
    void StopAutoRefresh();
    void Clear();
    // Shows a text of its own in the text pane (the page's "Connected").
    void ShowText(const std::string& text);

    CDiagnosticTreeModel& Model() { return model_; }
    // Selects the item of the model (tests, and the page's own use).
    void SelectModelItem(int item);

private:
    void Rebuild();
    void Sync();
    void OnSelChanged(wxTreeEvent& event);

    class RefreshTimer : public wxTimer {
    public:
        explicit RefreshTimer(CDiagnosticTree& tree) : tree_(tree) {}
        void Notify() override;

    private:
        CDiagnosticTree& tree_;
    };

    CDiagnosticTreeModel model_;
    RefreshTimer timer_;
    wxTextCtrl* text_ = nullptr;
    wxSpinButton* spin_ = nullptr;
    std::map<int, wxTreeItemId> ids_;
    int generation_ = -1;
    bool rebuilding_ = false;
};
