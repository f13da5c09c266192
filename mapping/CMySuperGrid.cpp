/*
 * Builds the tag grid's rows and icons. AddMappedItem turns an IED tree record into a _TAG_ROW,
 * and AddGridRow makes that row either a root or a member of the current root, with an image taken
 * from the tag name's functional-constraint field. currentRoot_ is the root that later members
 * attach to, so the removal and clear overrides drop it before the base class frees the node.
 * Right clicks offer only a delete command, and a row drag image is drawn only while a tree drag
 * is under way.
 */
#include "CMySuperGrid.h"

#include "MappedItem.h"
#include "TreeImages.h"

namespace {
struct KindImage {
    const char* text;
    int image;
};
const KindImage kKindImages[] = {
    {"LD", ImageLogicalDevice}, {"LN", ImageLogicalNode}, {"DO", ImageDataObject},
    {"SDO", ImageSubDataObject}, {"RPT", ImageReports},   {"GSE", ImageGoose},
};

} // namespace

// Skips three "$" and takes the text up to the next "$" or the end: "IED1$LD0$XCBR1$ST$Pos" gives
// "ST", and "A$B$C$D" gives "D", or "" when closed.
std::string CMySuperGrid::FourthField(const std::string& text, bool closed)
{
    size_t begin = 0;
    for (int field = 0; field < 3; ++field) {
        begin = text.find('$', begin);
        if (begin == std::string::npos)
            return std::string();
        ++begin;
    }
    const size_t end = text.find('$', begin);
    if (closed && end == std::string::npos)
        return std::string();
    return text.substr(begin, end - begin);
}

void CMySuperGrid::SetupColumns()
{
    SetGridLines(true);
    InsertColumn("61850 Path", 300);
    InsertColumn("Tag Name", 300);
    InsertColumn("Type", 60);
    InsertColumn("Access", 50);
    InsertColumn("CtlModel", 60);
}

int CMySuperGrid::ConstraintImage(const std::string& text)
{
    for (const KindImage& entry : kKindImages) {
        if (text == entry.text)
            return entry.image;
    }
    // Kind texts are checked before constraints, and FcImage's 0 is taken as no image.
    const int image = FcImage(text);
    return image == 0 ? -1 : image;
}

void CMySuperGrid::AddGridRow(const _TAG_ROW& row, int level)
{
    auto* record = new CItemInfo;
    _TAG_ROW& tag = record->tagRow;
    tag.mmsPath = row.mmsPath;
    tag.tagName = row.tagName;
    tag.iedName = row.iedName;
    tag.dataType = row.dataType;
    tag.doType = row.doType;
    tag.ctrlModel = row.ctrlModel;
    tag.nonIndexReportName = row.nonIndexReportName;
    tag.sizeInBytes = row.sizeInBytes;
    tag.isCmdTag = row.isCmdTag;
    tag.isParent = level;

    record->SetItemText(tag.mmsPath);
    record->AddSubItemText(tag.tagName);
    record->AddSubItemText(tag.dataType);
    // Sub-item texts are appended in order: the type name only for a tag name without '.' outside
    // level 3, and the control model only for an MMS path holding "Oper".
    if (tag.tagName.find('.') == std::string::npos && level != 3)
        record->AddSubItemText(tag.doType);
    if (tag.mmsPath.find("Oper") != std::string::npos)
        record->AddSubItemText(tag.ctrlModel);
    record->SetImage(ConstraintImage(FourthField(tag.tagName)));

    // Members take the member image and join the current root; with no current root a member row
    // becomes a root itself, and the next members join it.
    if (level < 1) {
        record->SetImage(kMemberImage);
        if (currentRoot_) {
            AddChildNode(currentRoot_, record);
            return;
        }
    }
    currentRoot_ = AddRootNode(record);
}

void CMySuperGrid::AddMappedItem(const MappedItem& item, int level)
{
    _TAG_ROW row;
    row.mmsPath = item.MmsPath();
    row.tagName = item.dataPath;
    row.iedName = item.IedName();
    row.dataType = item.DataType();
    row.doType = item.TypeIdentifier();
    row.ctrlModel = item.ControlModel();
    row.nonIndexReportName = item.SubscriptionName();
    row.sizeInBytes = item.SizeInBytes();
    row.isParent = item.ParentCode();
    row.isCmdTag = item.CommandFlag() ? 1 : 0;
    AddGridRow(row, level);
}

void CMySuperGrid::RemoveNode(CTreeItem* node, int row)
{
    // Members dropped later must not attach to a root that is gone.
    if (node == currentRoot_)
        currentRoot_ = nullptr;
    CSuperGridCtrl::RemoveNode(node, row);
}

void CMySuperGrid::DeleteAll()
{
    currentRoot_ = nullptr;
    CSuperGridCtrl::DeleteAll();
}

int CMySuperGrid::GetItemIcon(CTreeItem* node)
{
    if (!node)
        return 0;
    // A record's own image comes first; otherwise the icon is 1 for a collapsed node with
    // children, 0 for an expanded one and 2 for a leaf.
    if (node->record && node->record->GetImage() != -1)
        return node->record->GetImage();
    if (!node->children.empty())
        return node->collapsed ? 1 : 0;
    return 2;
}

void CMySuperGrid::OnCellClick(int, int) {}

bool CMySuperGrid::MakeRowDragImage(int row)
{
    return dragState.dragging && CSuperGridCtrl::MakeRowDragImage(row);
}

void CMySuperGrid::OnGridRButtonDown(int row)
{
    if (!GetRowNode(row))
        return;
    const CTreeItem* selected = GetRowNode(GetFirstSelectedRow());
    // No menu is shown when the first selected row's tag name passes IsMemberTagName.
    if (selected && selected->record && IsMemberTagName(selected->record->tagRow.tagName))
        return;
    if (IView* view = Notify())
        view->ShowContextMenu({{kDeleteCommand, "D&elete"}});
}

void CMySuperGrid::OnCommand(int command)
{
    if (command == kDeleteCommand)
        DeleteSelectedRows();
}
