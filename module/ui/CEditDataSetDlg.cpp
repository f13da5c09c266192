/*
 * Builds the dataset editor in two columns: the dataset's name, description, group list and byte
 * total on the left, and on the right the selected group's type, offset, count, attribute choices
 * and a path preview. Every user change follows one loop: it is written into a field of the
 * CEditDataSet model, the model's handler for that change runs, and ShowModel writes every model
 * field back into the controls. While the dialog itself is writing controls, the showing_ flag is
 * set so the events this raises are not fed back into the model. OK closes the dialog only when
 * the model accepts.
 */
#include "CEditDataSetDlg.h"

#include "CEditDataSet.h"
#include "CRetEdit.h"
#include "GooseListRows.h"
#include "PropertyPageControls.h"

#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

void Put(wxTextCtrl* edit, const std::string& text)
{
    // Writing only differing text leaves the caret alone during typing. ChangeValue raises no
    // wxEVT_TEXT.
    if (edit->GetValue().utf8_string() != text)
        edit->ChangeValue(Text(text));
}

wxTextCtrl* ReadOnly(wxWindow* parent, int width)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1), wxTE_READONLY);
}

}  // namespace

CEditDataSetDlg::CEditDataSetDlg(wxWindow* parent, CEditDataSet& model)
    : wxDialog(parent, wxID_ANY, "Edit Dataset"), model_(model)
{
    // The model is initialised first because the closing ShowRows and ShowModel calls read its
    // fields.
    model_.OnInitDialog();

    auto* datasetBox = new wxStaticBoxSizer(wxVERTICAL, this, "Dataset");
    wxWindow* dsParent = datasetBox->GetStaticBox();
    name_ = new CRetEdit(dsParent, wxID_ANY);
    name_->SetIdentifier(true);
    name_->SetMaxLength(CEditDataSet::kNameLength);
    description_ = new wxTextCtrl(dsParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 48), wxTE_MULTILINE);
    LimitLength(description_, 120);
    groups_ = new wxListCtrl(dsParent, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(380), FromDIP(170)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    AddColumns(groups_, {{"Tag Name", 0}, {"61850 Path", 215}, {"DO Count", 70}, {"Byte Count", 70}});
    total_ = ReadOnly(dsParent, FromDIP(60));
    totalMarker_ = ErrorMarker(dsParent);
    auto* nameGrid = new wxFlexGridSizer(2, 6, 8);
    nameGrid->AddGrowableCol(1, 1);
    AddLabel(nameGrid, dsParent, "Name");
    nameGrid->Add(name_, 1, wxEXPAND);
    AddLabel(nameGrid, dsParent, "Description");
    nameGrid->Add(description_, 1, wxEXPAND);
    datasetBox->Add(nameGrid, 0, wxEXPAND | wxALL, 6);
    datasetBox->Add(new wxStaticText(dsParent, wxID_ANY, "Data Object Groups"), 0, wxLEFT | wxTOP, 6);
    datasetBox->Add(groups_, 1, wxEXPAND | wxALL, 6);
    auto* totalRow = new wxBoxSizer(wxHORIZONTAL);
    AddLabel(totalRow, dsParent, "Total Byte Utilized :");
    totalRow->Add(total_, 0, wxLEFT | wxRIGHT, 6);
    AddLabel(totalRow, dsParent, "Of Max (1260)");
    totalRow->Add(totalMarker_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    datasetBox->Add(totalRow, 0, wxALL, 6);

    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, "Data Object Group");
    wxWindow* gParent = groupBox->GetStaticBox();
    dataType_ = new wxChoice(gParent, wxID_ANY);
    for (const char* type : CEditDataSet::kDataTypes)
        dataType_->Append(type);
    offset_ = DigitsEdit(gParent, 6);
    offsetMarker_ = ErrorMarker(gParent);
    count_ = DigitsEdit(gParent, 6);
    countMarker_ = ErrorMarker(gParent);
    auto* fieldGrid = new wxFlexGridSizer(3, 6, 8);
    // Each grid row has three cells: a label, a control, and either a marker or a 16-pixel spacer,
    // so the third column stays aligned.
    const auto fieldRow = [&](const char* label, wxWindow* control, wxWindow* marker) {
        AddLabel(fieldGrid, gParent, label);
        fieldGrid->Add(control, 0, wxEXPAND);
        if (marker)
            fieldGrid->Add(marker, 0, wxALIGN_CENTER_VERTICAL);
        else
            fieldGrid->AddSpacer(16);
    };
    fieldRow("Data Type", dataType_, nullptr);
    fieldRow("Start Offset", offset_, offsetMarker_);
    fieldRow("Data Objects Count", count_, countMarker_);
    groupBox->Add(fieldGrid, 0, wxALL, 6);

    auto* attributeBox = new wxStaticBoxSizer(wxHORIZONTAL, gParent, "Data Attribute");
    wxWindow* aParent = attributeBox->GetStaticBox();
    auto* fcdaBox = new wxStaticBoxSizer(wxVERTICAL, aParent, "IEC 61850 FCDA");
    // wxRB_GROUP starts a new radio group, so the two FCDA buttons and the two UDT buttons are
    // each exclusive only among themselves.
    fcdaStVal_ = new wxRadioButton(fcdaBox->GetStaticBox(), wxID_ANY, "stVal", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    fcdaStValQT_ = new wxRadioButton(fcdaBox->GetStaticBox(), wxID_ANY, "stVal, q, t");
    fcdaBox->Add(fcdaStVal_, 0, wxALL, 4);
    fcdaBox->Add(fcdaStValQT_, 0, wxALL, 4);
    auto* udtBox = new wxStaticBoxSizer(wxVERTICAL, aParent, "ControlLogix UDT");
    udtStVal_ = new wxRadioButton(udtBox->GetStaticBox(), wxID_ANY, "stVal", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    udtStValQ_ = new wxRadioButton(udtBox->GetStaticBox(), wxID_ANY, "stVal, q");
    udtBox->Add(udtStVal_, 0, wxALL, 4);
    udtBox->Add(udtStValQ_, 0, wxALL, 4);
    attributeBox->Add(fcdaBox, 1, wxALL, 4);
    attributeBox->Add(udtBox, 1, wxALL, 4);
    groupBox->Add(attributeBox, 0, wxEXPAND | wxALL, 6);

    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, gParent, "Data Preview");
    wxWindow* pParent = previewBox->GetStaticBox();
    pathRange_ = ReadOnly(pParent, FromDIP(380));
    tagRange_ = ReadOnly(pParent, FromDIP(160));
    previewBox->Add(new wxStaticText(pParent, wxID_ANY, "IEC 61850 Data Object Path Range"), 0, wxLEFT | wxTOP, 4);
    previewBox->Add(pathRange_, 0, wxEXPAND | wxALL, 4);
    previewBox->Add(new wxStaticText(pParent, wxID_ANY, "ControlLogix Tag Range"), 0, wxLEFT, 4);
    previewBox->Add(tagRange_, 0, wxALL, 4);
    groupBox->Add(previewBox, 0, wxEXPAND | wxALL, 6);

    auto* apply = new wxButton(gParent, wxID_ANY, "Apply");
    auto* newGroup = new wxButton(gParent, wxID_ANY, "New");
    auto* groupButtons = new wxBoxSizer(wxHORIZONTAL);
    groupButtons->AddStretchSpacer();
    groupButtons->Add(newGroup, 0, wxRIGHT, 8);
    groupButtons->Add(apply);
    groupBox->Add(groupButtons, 0, wxEXPAND | wxALL, 6);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(datasetBox, 1, wxEXPAND | wxRIGHT, 8);
    columns->Add(groupBox, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND | wxALL, 12);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    CentreOnParent();

    // Events: the model's handler, then everything shown again.
    // Typing: the model takes the text, runs its rule, and everything is shown again.
    const auto typed = [this](wxTextCtrl* edit, std::function<void(const std::string&)> take) {
        edit->Bind(wxEVT_TEXT, [this, edit, take](wxCommandEvent& event) {
            // Skip runs first so default processing continues even when the handler returns early
            // below.
            event.Skip();
            if (showing_)
                return;
            take(edit->GetValue().utf8_string());
            // The model's handler may change other fields as well, so the whole model is shown
            // again. Put leaves the typed edit untouched when its text is unchanged.
            ShowModel();
        });
    };
    typed(name_, [this](const std::string& text) {
        model_.nameField = text;
        model_.OnEnChangeName();
    });
    typed(offset_, [this](const std::string& text) {
        model_.startOffsetField = text;
        model_.OnEnChangeStartOffset();
    });
    typed(count_, [this](const std::string& text) {
        model_.countField = text;
        model_.OnEnChangeCount();
    });
    // The description goes straight into the model, with no handler and no redisplay, and without
    // the showing_ guard. A redisplay therefore only stores the same text again.
    description_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        model_.descriptionField = description_->GetValue().utf8_string();
        event.Skip();
    });
    dataType_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        model_.OnCbnSelchangeDataType(dataType_->GetStringSelection().utf8_string());
        ShowModel();
    });
    fcdaStVal_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        model_.OnBnClickedFcdaStVal();
        ShowModel();
    });
    fcdaStValQT_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        model_.OnBnClickedFcdaStValQT();
        ShowModel();
    });
    // The UDT choices update the model without ShowModel, so no other control is refreshed by
    // them.
    udtStVal_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { model_.SelectUdtStVal(true); });
    udtStValQ_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { model_.SelectUdtStVal(false); });
    groups_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        // Selections made by ShowRows through SetItemState arrive here while showing_ is set and
        // are ignored.
        if (showing_)
            return;
        model_.OnLvnItemchangedGroups(static_cast<int>(event.GetIndex()));
        ShowModel();
    });
    groups_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteGroup();
    });
    groups_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        int flags = 0;
        const long item = groups_->HitTest(event.GetPosition(), flags);
        // The menu appears only when the press hits an item's icon or label, not empty space in
        // the list.
        if (item == wxNOT_FOUND || !(flags & wxLIST_HITTEST_ONITEM))
            return;
        wxMenu menu;
        menu.Append(1001, "D&elete");
        // The handler is bound to the menu itself under id 1001, and PopupMenu dispatches it
        // before returning.
        menu.Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteGroup(); }, 1001);
        groups_->PopupMenu(&menu, event.GetPosition());
    });
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    newGroup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { New(); });
    // Binding OK replaces its default closing, so the dialog closes only through Accept.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    ShowRows();
    ShowModel();
}

void CEditDataSetDlg::ShowRows()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : model_.rows)
        rows.push_back({row.tagName, row.path, row.count, row.bytes});
    showing_ = true;
    ShowListRows(groups_, rows);
    // A selectedRow of -1, or one beyond the rebuilt rows, leaves the list with nothing selected.
    if (model_.selectedRow >= 0 && model_.selectedRow < groups_->GetItemCount())
        groups_->SetItemState(model_.selectedRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    showing_ = false;
}

void CEditDataSetDlg::ShowModel()
{
    showing_ = true;
    Put(name_, model_.nameField);
    Put(description_, model_.descriptionField);
    Put(total_, model_.totalField);
    Put(offset_, model_.startOffsetField);
    Put(count_, model_.countField);
    Put(pathRange_, model_.pathRange);
    Put(tagRange_, model_.tagRange);
    // An empty type clears the choice. FindString with case sensitivity returns wxNOT_FOUND when
    // there is no match, which also clears it.
    dataType_->SetSelection(model_.dataType.empty() ? wxNOT_FOUND : dataType_->FindString(Text(model_.dataType), true));
    fcdaStVal_->SetValue(model_.fcdaStVal);
    // Both buttons of each pair are set explicitly from a single model flag, so exactly one of
    // them shows as on.
    fcdaStValQT_->SetValue(!model_.fcdaStVal);
    udtStVal_->SetValue(model_.udtStVal);
    udtStValQ_->SetValue(!model_.udtStVal);
    udtStValQ_->Enable(model_.udtStValQEnabled);
    totalMarker_->Show(model_.totalMarker);
    offsetMarker_->Show(model_.offsetMarker);
    countMarker_->Show(model_.countMarker);
    // Showing or hiding a marker changes the sizes, so the layout is redone.
    Layout();
    showing_ = false;
}

void CEditDataSetDlg::Apply()
{
    // Rows are rebuilt only when Apply succeeds. The model is shown every time so its markers can
    // report a failure.
    if (model_.OnBnClickedApply())
        ShowRows();
    ShowModel();
}

void CEditDataSetDlg::New()
{
    model_.OnBnClickedNew();
    // The selection is cleared after New, so ShowRows selects no row.
    model_.selectedRow = -1;
    ShowRows();
    ShowModel();
}

void CEditDataSetDlg::DeleteGroup()
{
    // The list's selection is copied into the model first, because DeleteSelectedGroup works from
    // selectedRow.
    model_.selectedRow = SelectedRow(groups_);
    if (model_.DeleteSelectedGroup())
        ShowRows();
    ShowModel();
}

bool CEditDataSetDlg::Accept()
{
    if (!model_.OnBnClickedOk())
        return false;
    // When the dialog is not modal, Accept still returns true after the model accepts, but nothing
    // is closed.
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}
