/*
 * Keeps a tree of TreeItems under a hidden top_ node, each parent owning its children and each
 * item optionally owning a MappedItem record. GetNextItemEx gives root, caret, sibling, parent,
 * child and pre-order steps, and the finders match item names up to any colon. BeginDrag sets the
 * caret, clears the payload, refuses whole devices, whole nodes and group folders, then fills
 * payload_ with non-owning record pointers: from the subtree's own records, or from the report and
 * GOOSE hooks, which do nothing at this level. ownedPayload_ owns records made for a drag, and
 * both lists are cleared before items are freed.
 */
#include "CMultiTree.h"

#include "TreeImages.h"
#include "UiServices.h"

// Fixed list of CDC names; nothing in this file changes it.
CMultiTree::CMultiTree()
    : unsupportedCdcs_{"HMV", "HWYE", "HDEL", "CSG", "HST", "CSD"}
{
}

CMultiTree::~CMultiTree() = default;

// A null parent appends at the top level; index is the sibling position at insertion and the
// returned pointer stays owned by the parent.
TreeItem* CMultiTree::InsertEntry(TreeItem* parent, const std::string& text, int image,
                                  std::unique_ptr<MappedItem> data)
{
    if (!parent)
        parent = &top_;
    auto item = std::make_unique<TreeItem>();
    item->text = text;
    item->image = image;
    item->data = std::move(data);
    item->parent = parent;
    item->index = parent->children.size();
    parent->children.push_back(std::move(item));
    return parent->children.back().get();
}

void CMultiTree::DeleteAllItems()
{
    // Caret and payload pointers are dropped before the items they may point into are destroyed.
    caret_ = nullptr;
    payload_.clear();
    ownedPayload_.clear();
    top_.children.clear();
}

TreeItem* CMultiTree::GetRootItem() const
{
    return top_.FirstChild();
}

size_t CMultiTree::CountItems() const
{
    size_t count = 0;
    for (const TreeItem* item = GetRootItem(); item; item = GetNextItemEx(item, NextPreOrder))
        ++count;
    return count;
}

// Text before the first colon with trailing spaces removed, e.g. "LD0 : main" gives "LD0"; a colon
// at index 0 keeps the whole label.
std::string CMultiTree::ItemName(const std::string& label)
{
    size_t colon = label.find(':');
    std::string name = colon != std::string::npos && colon > 0 ? label.substr(0, colon) : label;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

TreeItem* CMultiTree::FindLogicalDeviceItem(const std::string& name) const
{
    const TreeItem* root = GetRootItem();
    if (!root)
        return nullptr;
    // Only direct children of the root item are searched.
    for (const auto& child : root->children) {
        if (ItemName(child->text) == name)
            return child.get();
    }
    return nullptr;
}

TreeItem* CMultiTree::FindChildItem(const TreeItem* parent, const std::string& text) const
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->children) {
        if (child->text == text)
            return child.get();
    }
    return nullptr;
}

TreeItem* CMultiTree::FindChildItemByPrefix(const TreeItem* parent, const std::string& text) const
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->children) {
        // First child whose text starts with text; an empty text matches the first child.
        if (child->text.compare(0, text.size(), text) == 0)
            return child.get();
    }
    return nullptr;
}

// Each name selects a child one level further down from the root item; an empty list returns the
// root itself.
TreeItem* CMultiTree::FindItemByNames(const std::vector<std::string>& names) const
{
    TreeItem* item = GetRootItem();
    for (const std::string& name : names) {
        if (!item)
            return nullptr;
        TreeItem* next = nullptr;
        for (const auto& child : item->children) {
            if (ItemName(child->text) == name) {
                next = child.get();
                break;
            }
        }
        item = next;
    }
    return item;
}

// Example: IED1 > LD0 > XCBR1 > Pos, with the nearest FC from the item images being "ST", gives
// "IED1$LD0$XCBR1$ST$Pos"; "XX" stands in when no image gives one.
void CMultiTree::BuildItemPath(const TreeItem* item, std::string& path, std::string& fc) const
{
    path.clear();
    fc.clear();
    if (!item)
        return;
    path = item->text;
    for (const TreeItem* current = item; current && current != &top_; current = current->parent) {
        if (fc.empty())
            fc = ImageFc(current->image);
        if (current->parent && current->parent != &top_) {
            path = ItemName(current->parent->text) + "$" + path;
        }
    }
    if (fc.empty())
        fc = "XX";
    size_t at = 0;
    // With fewer than three dollars the FC is appended, e.g. "IED1$LD0" becomes "IED1$LD0$XX".
    for (int dollars = 0; dollars < 3; ++dollars) {
        size_t found = path.find('$', at);
        if (found == std::string::npos) {
            path += "$" + fc;
            return;
        }
        at = found + 1;
    }
    path.insert(at, fc + "$");
}

TreeItem* CMultiTree::GetNextItemEx(const TreeItem* item, int code) const
{
    // Root and caret ignore item; every other step needs a non-null item.
    switch (code) {
    case NextRoot:
        return GetRootItem();
    case NextCaret:
        return caret_;
    default:
        break;
    }
    if (!item)
        return nullptr;
    switch (code) {
    case NextSibling:
        return item->NextSibling();
    case NextPrevious:
        return item->PreviousSibling();
    case NextParent:
        // Top-level items have no parent to return.
        return item->parent == &top_ ? nullptr : item->parent;
    case NextChild:
        return item->FirstChild();
    case NextPreOrder:
        if (TreeItem* child = item->FirstChild())
            return child;
        // Climbs until an ancestor has a next sibling; null after the last item.
        for (const TreeItem* current = item; current && current != &top_; current = current->parent) {
            if (TreeItem* next = current->NextSibling())
                return next;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

bool CMultiTree::BeginDrag(TreeItem* item)
{
    if (dragState_) {
        dragState_->source = this;
        dragState_->dragging = true;
    }
    caret_ = item;
    payload_.clear();
    ownedPayload_.clear();
    if (!item)
        return false;
    // The dollar wrapping lets whole-label tests like "$Reports$" compare exactly.
    dragText_ = "$" + item->text + "$";

    std::string kind;
    switch (item->image) {
    case ImageLogicalDevice: kind = "LD"; break;
    case ImageLogicalNode: kind = "LN"; break;
    case ImageDataObject: kind = "DO"; break;
    case ImageReports: kind = "RPT"; break;
    case ImageGoose: kind = "GSE"; break;
    default: break;
    }

    const char* refusal = nullptr;
    if (dragText_ == "$Reports$")
        refusal = "You must drag the desired report(s) one at a time.";
    else if (dragText_ == "$Goose$")
        refusal = "You must drag the desired GOOSE one at a time.";
    else if (kind == "LD")
        refusal = "You cannot drag an entire Logical Device in one move.";
    else if (kind == "LN")
        refusal = "You cannot drag an entire Logical Node in one move.";
    else if (GooseSelectsWholeLogicalNode(ItemName(item->text)))
        refusal = "The selection of datasets that include an entire logical node is not supported.";
    if (refusal) {
        ShowMessage(refusal, MsgButtons::Ok);
        return false;
    }

    if (kind == "RPT" || kind == "GSE") {
        // Example: "$RPT1 : main$" gives "RPT/RPT1 "; a label without a colon gives "RPT/".
        std::string text = dragText_.substr(1);
        size_t colon = text.find(':');
        if (colon != std::string::npos)
            text.erase(colon);
        else
            text.clear();
        dragText_ = kind + "/" + text;
        if (kind == "RPT")
            AddReportPayload(dragText_, item);
        else
            AddGoosePayload(dragText_, item);
        return true;
    }
    // The dragged item's record first, then all descendants' records in pre-order.
    AddItemPayload(item);
    AddSubtreePayload(item);
    return true;
}

void CMultiTree::AddItemPayload(TreeItem* item)
{
    if (item->data)
        payload_.push_back(item->data.get());
}

void CMultiTree::AddSubtreePayload(TreeItem* item)
{
    for (const auto& child : item->children) {
        AddItemPayload(child.get());
        AddSubtreePayload(child.get());
    }
}

MappedItem* CMultiTree::NewPayloadRecord()
{
    ownedPayload_.push_back(std::make_unique<MappedItem>());
    return ownedPayload_.back().get();
}

void CMultiTree::AddReportPayload(const std::string&, TreeItem*) {}

void CMultiTree::AddGoosePayload(const std::string&, TreeItem*) {}

void CMultiTree::OnRightClick()
{
    // Only a caret directly under an item labelled "Reports" opens properties.
    if (caret_ && caret_->parent && caret_->parent != &top_ && caret_->parent->text == "Reports")
        OnProperties();
}

void CMultiTree::OnProperties()
{
    if (!caret_ || caret_->children.empty())
        return;
    if (!caret_->parent || caret_->parent == &top_ || caret_->parent->text != "Reports")
        return;
    // The information shown comes from the first child's record.
    const MappedItem* record = caret_->children.front()->data.get();
    if (record)
        ShowMessage(ReportInfoText(*record), MsgButtons::Ok);
}

// bufTime and bufOvfl lines appear only when non-empty, and "buffered" only when set.
std::string CMultiTree::ReportInfoText(const MappedItem& item)
{
    auto onOff = [](bool on) { return on ? "Enable" : "Disable"; };
    const auto& opt = item.optionalFields;
    std::string text = "Report Control Block";
    text += "\n   tag name   \t\t : " + item.tagPath;
    text += "\n   name       \t\t : " + item.dataPath;
    text += "\n   datSet     \t\t : " + opt[MappedItem::OptDataSet];
    text += "\n   intgPd     \t\t : " + std::to_string(item.intgPd);
    text += "\n   rptID      \t\t : " + item.rptId;
    text += "\n   confRev    \t\t : " + item.confRev;
    if (item.buffered)
        text += "\n   buffered   \t\t : Yes";
    if (!item.bufTime.empty())
        text += "\n   bufTime    \t\t : " + item.bufTime;
    text += "\n\nTrigger Option";
    text += std::string("\n   dchg       \t\t : ") + onOff(item.triggerDchg);
    text += std::string("\n   dupd       \t\t : ") + onOff(item.triggerDupd);
    text += std::string("\n   qchg       \t\t : ") + onOff(item.triggerQchg);
    text += std::string("\n   gi         \t\t\t : ") + onOff(item.triggerGi);
    text += std::string("\n   period     \t\t : ") + onOff(item.triggerPeriod);
    text += "\n\nOptional Field";
    if (!opt[MappedItem::OptBufOvfl].empty())
        text += "\n   bufOvfl    \t\t : " + opt[MappedItem::OptBufOvfl];
    text += "\n   configRef  \t\t : " + opt[MappedItem::OptConfigRef];
    text += "\n   dataRef    \t\t : " + opt[MappedItem::OptDataRef];
    text += "\n   dataset    \t\t : " + opt[MappedItem::OptDataSet];
    text += "\n   entryID    \t\t : " + opt[MappedItem::OptEntryId];
    text += "\n   reasonCode \t\t : " + opt[MappedItem::OptReasonCode];
    text += "\n   seqNum     \t\t : " + opt[MappedItem::OptSeqNum];
    text += "\n   timestamp  \t\t : " + opt[MappedItem::OptTimeStamp];
    return text;
}
