/*
 * Presents the CTagGrid rows to wxGrid, one grid row behind the model so the model's header row is
 * skipped. Cell attributes are reference-counted and held by the table: a read-only one, one for
 * the Tag Name column with its renderer, and one choice editor per data type name, created on
 * first use. Setting a Data Type cell maps the chosen text back to the index of the tag's entry.
 */
#include "CTagGridTable.h"

#include "CTagNameRenderer.h"
#include "WxText.h"

CTagGridTable::CTagGridTable(CTagGrid& model) : model_(model)
{
    readOnly_ = new wxGridCellAttr;
    readOnly_->SetReadOnly();
    name_ = new wxGridCellAttr;
    name_->SetReadOnly();
    name_->SetRenderer(new CTagNameRenderer(*this));
}

CTagGridTable::~CTagGridTable()
{
    readOnly_->DecRef();
    name_->DecRef();
    for (auto& [type, attr] : choices_)
        attr->DecRef();
}

wxString CTagGridTable::GetValue(int row, int col)
{
    Tag* tag = TagOfRow(row);
    if (!tag)
        return {};
    switch (col) {
    // Heading takes a model row, so the grid row is shifted by one, as in TagOfRow.
    case 0: return WxStr(model_.Heading(row + 1));
    case 1: return WxStr(tag->Name());
    case 2: return WxStr(tag->TypeColumnText());
    case 3: return WxStr(tag->ValueText());
    default: return {};
    }
}

// Only the Data Type column is written; other columns and rows without a tag are ignored.
void CTagGridTable::SetValue(int row, int col, const wxString& value)
{
    Tag* tag = TagOfRow(row);
    if (!tag || col != 2)
        return;
    std::vector<std::string> entries = tag->TypeEntries();
    // The chosen text is compared with the text of each entry, and the tag is given the index of
    // the entry that matches.
    for (size_t i = 0; i < entries.size(); ++i)
        if (WxStr(entries[i]) == value)
            tag->ChooseTypeEntry(static_cast<int>(i));
}

wxString CTagGridTable::GetColLabelValue(int col)
{
    static const char* const labels[] = {"Tag", "Tag Name", "Data Type", "Value"};
    return col >= 0 && col < 4 ? wxString(labels[col]) : wxString();
}

wxGridCellAttr* CTagGridTable::Shared(wxGridCellAttr* attr)
{
    // wxGrid releases one reference from each attribute that GetAttr returns, so one is added here
    // to keep the table's own.
    attr->IncRef();
    return attr;
}

wxGridCellAttr* CTagGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    Tag* tag = TagOfRow(row);
    // Tag Name cells always get the renderer attribute, even on rows without a tag.
    if (col == 1)
        return Shared(name_);
    if (col != 2 || !tag || !tag->HasBaseChoice())
        return Shared(readOnly_);
    // Tags with the same type name share one choice editor, whose entries come from the first such
    // tag that asks.
    wxGridCellAttr*& attr = choices_[tag->TypeName()];
    if (!attr) {
        wxArrayString entries;
        for (const std::string& entry : tag->TypeEntries())
            entries.Add(WxStr(entry));
        attr = new wxGridCellAttr;
        attr->SetEditor(new wxGridCellChoiceEditor(entries, false));
    }
    return Shared(attr);
}
