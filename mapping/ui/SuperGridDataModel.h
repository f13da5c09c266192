#pragma once
// The wx data model over a CSuperGridCtrl: its items are the grid's nodes, column 0 shows the
// item text with the node's icon, column k the record's sub-item text k - 1.
#include "CSuperGridCtrl.h"

#include <wx/bitmap.h>
#include <wx/dataview.h>

#include <vector>

class wxImageList;

class SuperGridDataModel : public wxDataViewModel {
public:
    // The images are copied; the grid must outlive the model's use by a control.
    SuperGridDataModel(CSuperGridCtrl& grid, const wxImageList* images);

    static CSuperGridCtrl::CTreeItem* Node(const wxDataViewItem& item)
    {
        return static_cast<CSuperGridCtrl::CTreeItem*>(item.GetID());
    }
    static wxDataViewItem Item(const CSuperGridCtrl::CTreeItem* node)
    {
        return wxDataViewItem(const_cast<CSuperGridCtrl::CTreeItem*>(node));
    }

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned int column) const override;
    bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned int) override { return false; }
    wxDataViewItem GetParent(const wxDataViewItem& item) const override;
    bool IsContainer(const wxDataViewItem& item) const override;
    bool HasContainerColumns(const wxDataViewItem&) const override { return true; }
    unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

private:
    CSuperGridCtrl& grid_;
    std::vector<wxBitmap> icons_;
};
