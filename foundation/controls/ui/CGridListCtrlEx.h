#pragma once
// The editable grid list: a wxGrid over a CGridListModel. The grid cursor is the focused cell
// (no frame while the whole row has the focus); rows are selected whole; a second click on the
// focused cell or F2 opens the column trait's editor; a header click sorts, a right click on the
// header shows and hides columns; Ctrl+A, Ctrl+C and Ctrl+keypad-plus select all, copy and fit
// the columns. Derived lists override the virtual members below.
//
// Events sent (wxListEvent, they travel up to the parent):
//   wxEVT_LIST_BEGIN_LABEL_EDIT  an editor is about to open; Veto() keeps it closed
//   wxEVT_LIST_END_LABEL_EDIT    an editor ended (after the list took the text)
//   wxEVT_LIST_BEGIN_DRAG        the left button was pressed on a selected row and moved away
#include "CGridListModel.h"

#include <wx/grid.h>
#include <wx/listbase.h>

#include <memory>
#include <optional>
#include <string>

class CGridListTable;
class wxMenu;

class CGridListCtrlEx : public wxGrid {
public:
    CGridListCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~CGridListCtrlEx() override;

    CGridListModel& Model() { return model_; }
    const CGridListModel& Model() const { return model_; }

    int AddColumn(int position, const wxString& heading, int format, int width,
                  std::unique_ptr<CGridColumnTrait> trait = nullptr);
    bool SetColumnShown(int column, bool shown);
    bool IsColumnShown(int column) const { return model_.IsColumnShown(column); }
    bool SortByColumn(int column, bool ascending);
    void ShowSortMark(int column, bool ascending);
    // Fits a column (or every shown column for -1) to its contents.
    bool AutoFitColumn(int column = -1, bool includeHeader = true);
    bool ScrollColumnIntoView(int column, bool partlyVisibleIsEnough);
    void SetRowHeightFactor(double factor);
    void SetEmptyListText(const wxString& text);
    wxString CellText(int row, int column) const;

    // Opens the cell's editor; none for a cell that cannot be edited or when the parent vetoes.
    virtual wxWindow* EditCell(int row, int column);
    wxWindow* GetOpenEditor() const { return editor_; }
    // Ends an open editor as if it lost the focus (its text is taken).
    void CommitOpenEditor();
    bool CopyToClipboard();

    // Called by the cell editors when they end; text is absent when the edit was cancelled.
    void OnEditorEnd(wxWindow* editor, int row, int column, const std::optional<std::string>& text,
                     bool takeFocus);

    // ---- overridable ----
    virtual bool GetRowBackColor(int row, int column, wxColour& text, wxColour& back);
    virtual bool SupplyCellText(int row, int column, wxString& text);
    virtual bool SupplyCellImage(int row, int column, int& image);
    virtual bool GetCellTooltipText(int row, int column, wxString& text);
    virtual bool SupplyCellFont(int row, int column, wxFont& font);
    virtual bool SupplyRowFont(int row, wxFont& font);
    virtual bool WantsToolTip(const wxPoint& point);
    virtual void OnDblClickNotify(int row, int column);
    virtual void OnCellMenu(wxWindow* window, const wxPoint& point, int row, int column);
    virtual void OnGridAreaMenu(wxWindow* window, const wxPoint& point);
    virtual void OnHeaderMenu(wxWindow* window, const wxPoint& point, int column);
    // A click on a column's header: sorts by a sortable column (again: the other way round).
    virtual void OnHeaderClick(int column);
    virtual wxWindow* CreateCellEditor(CGridColumnTrait* trait, int row, int column);
    virtual bool AcceptCellEdit(CGridColumnTrait* trait, wxWindow* editor, bool success);
    // The left button went down on a selected row and the mouse moved beyond the drag
    // threshold; the base sends wxEVT_LIST_BEGIN_DRAG.
    virtual void OnBeginRowDrag(int row, const wxPoint& point);
    // Command 32800 and the other commands of the row menus.
    virtual void OnRowMenuCommand(int command);

    // The header's menu: one checkable item per column that may be shown (id
    // kColumnMenuFirstId + column), checked while it is shown; choosing one shows or hides it.
    static constexpr int kColumnMenuFirstId = 4;
    std::unique_ptr<wxMenu> BuildColumnMenu() const;
    void OnColumnMenuCommand(int id);

    // The attributes of a drawn cell (colours, font, alignment); for the table.
    wxGridCellAttr* CellAttr(int row, int column);

private:
    void SyncFromModel(CGridListModel::Change change);
    void ResizeTable(int have, int want, int appended, int deleted);
    void SyncColumns();
    void SyncCursor();
    wxPoint ToGrid(const wxPoint& windowPoint) const;
    bool CellAt(const wxPoint& windowPoint, int& row, int& column) const;
    void OnGridKeyDown(wxKeyEvent& event);
    void OnGridChar(wxKeyEvent& event);
    void OnGridLeftDown(wxMouseEvent& event);
    void OnGridLeftUp(wxMouseEvent& event);
    void OnGridLeftDClick(wxMouseEvent& event);
    void OnGridMotion(wxMouseEvent& event);
    void OnGridRightDown(wxMouseEvent& event);
    void OnGridContextMenu(wxContextMenuEvent& event);
    void OnGridPaint(wxPaintEvent& event);
    void OnHeaderClickEvent(wxGridEvent& event);
    void OnHeaderRightClick(wxGridEvent& event);
    void OnColumnSized(wxGridSizeEvent& event);
    void OnColumnMoved(wxGridEvent& event);
    void OnTopLevelEvent(wxEvent& event);
    void ShowRowMenu(const wxPoint& point);

    CGridListModel model_;
    CGridListTable* table_ = nullptr;
    wxWindow* editor_ = nullptr;
    wxWindow* topLevel_ = nullptr;
    bool syncing_ = false;
    // A left press that may become a drag of the selected rows.
    int pressRow_ = -1;
    wxPoint pressPoint_;
    bool dragStarted_ = false;
    bool editOpenedByPress_ = false;
    int tipRow_ = -1;
    int tipColumn_ = -1;
    int contextRow_ = -1;
    wxFont cellFont_;
};
