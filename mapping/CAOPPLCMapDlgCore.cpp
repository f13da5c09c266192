/*
 * Lets a dialog place the document's tags into three tag lists (class 1 inputs, class 1 outputs,
 * class 3 messages) and spread them over numbered connections, by hand or automatically. The
 * constructor keeps a copy of each list, its connection sizes and every document tag's assigned
 * flag and step, which Cancel puts back. Each AssignSelected or AutoAssign call raises step_ and
 * stamps the tags it places with it, so Undo without a selection can take the latest step back out
 * of all lists. FillSource runs after each change: it classifies the document tags, rebuilds
 * sourceRows_ from those not yet placed and recomputes the lists' sizes and numbers. The page and
 * cell members map a grid cell to connection page * 10 + cell.
 */
#include "CAOPPLCMapDlgCore.h"

#include "CMainDoc.h"
#include "CTQVSortingList.h"
#include "CTQVTagsList.h"
#include "UiServices.h"

#include <algorithm>
#include <cctype>

namespace {

// Uppercases ASCII letters only and leaves every other byte as it is, so the result does not
// depend on the locale.
std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string Hex(int value)
{
    // Lowercase hex with no padding, e.g. 65000 gives "0xfde8".
    return Format("0x%0x", value);
}

// Access is a single letter in either case; any other text counts as neither write nor read.
bool IsWrite(const std::string& access) { return access == "W" || access == "w"; }
bool IsRead(const std::string& access) { return access == "R" || access == "r"; }
// True only when "String" occurs at position 1 or later in the type name, case ignored; a match at
// position 0 gives false.
bool IsStringType(const std::string& dataType) { return FindNoCase(dataType, "String") >= 1; }

} // namespace

// Position of the first match with case ignored, or -1; an empty part matches at 0.
int FindNoCase(const std::string& text, const std::string& part)
{
    const size_t at = Upper(text).find(Upper(part));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CAOPPLCMapDlgCore::CAOPPLCMapDlgCore(CMainDoc& document) : document_(document)
{
    iedCount_ = document.CountDevices(DeviceKind::Ied);
    gatewayModel_ = document.m_project.gatewayModel;
    int highest = 0;
    for (Tab tab : {Inputs, Outputs, Msgs}) {
        const CTQVTagsList& list = List(tab);
        for (const auto& tag : list.Tags()) {
            highest = std::max(highest, tag->step);
            opened_.lists[tab].push_back(*tag);
        }
        opened_.sizes[tab].assign(list.ConnectionSizes().begin(), list.ConnectionSizes().end());
    }
    for (const auto& tag : document.m_tags) {
        highest = std::max(highest, tag->step);
        opened_.source.emplace_back(tag->assigned, tag->step);
    }
    // firstStep_ is the highest step found when the dialog opened, so Undo never takes out tags
    // that were placed before it.
    firstStep_ = step_ = highest;
    FillSource();
}

CTQVTagsList& CAOPPLCMapDlgCore::List(Tab tab) const
{
    // Tab values index this array and the three-entry arrays below, so Inputs, Outputs and Msgs
    // must be 0, 1 and 2 in this order.
    static const TagListId ids[] = {TagListId::Class1Inputs, TagListId::Class1Outputs, TagListId::Class3Msgs};
    return *document_.TagList(ids[tab]);
}

// Bands of IED count, e.g. 12 IEDs gives "60"; zero or fewer gives "10".
std::string CAOPPLCMapDlgCore::RpiLimit(int iedCount)
{
    if (iedCount <= 5)
        return "10";
    if (iedCount <= 10)
        return "40";
    if (iedCount <= 15)
        return "60";
    return "100";
}

std::string CAOPPLCMapDlgCore::StatusText() const
{
    // Over 40 IEDs on model 1 or 2 the note names the excess, e.g. 43 IEDs asks to remove 3; 41
    // uses the singular. Any model other than 1 is described as TWO PORTS.
    if (iedCount_ > 40 && (gatewayModel_ == 1 || gatewayModel_ == 2)) {
        std::string text = Format(gatewayModel_ == 1 ? "NOTE: A ONE PORT gateway has a limit of %d IEDs. "
                                                     : "NOTE: A TWO PORT gateway has a limit of %d IEDs. ",
                                  40);
        if (iedCount_ == 41)
            return text + "You must remove 1 IED from the project before proceeding.";
        return text + Format("You must remove %d IEDs from the project before proceeding.", iedCount_ - 40);
    }
    return Format("Project is configured for a %s gateway with ", gatewayModel_ == 1 ? "ONE PORT" : "TWO PORTS") +
           Format("%d IEDs. RPI limit: %s mSec.", iedCount_, RpiLimit(iedCount_).c_str());
}

bool CAOPPLCMapDlgCore::PlacementAllowed() const
{
    // Same limit test as StatusText; placing also needs at least one IED and at least one document
    // tag.
    const bool overLimit = iedCount_ > 40 && (gatewayModel_ == 1 || gatewayModel_ == 2);
    return iedCount_ > 0 && !overLimit && !document_.m_tags.empty();
}

void CAOPPLCMapDlgCore::Classify(_TAGS& tag)
{
    // The tests run in order: GOOSE in the path first, then a report path, then a string type,
    // then write access; everything else is read data.
    if (FindNoCase(tag.iecPath, "GOOSE") >= 0)
        tag.category = TagCategory::Goose;
    else if (FindNoCase(tag.iecPath, "BR/") >= 0 || FindNoCase(tag.iecPath, "RP/") >= 0)
        tag.category = TagCategory::Report;
    else if (IsStringType(tag.dataType))
        tag.category = TagCategory::String;
    else if (IsWrite(tag.access))
        tag.category = TagCategory::WriteData;
    else
        tag.category = TagCategory::ReadData;
    // Only read access gives an input; write or any other access gives an output.
    tag.direction = IsRead(tag.access) ? TagDirection::Input : TagDirection::Output;
    // A tag of 102 bytes is a string message whatever the tests above chose.
    if (tag.GetByteSize() == 102) {
        tag.direction = TagDirection::StringMessage;
        tag.category = TagCategory::String;
    }
}

GridColor CAOPPLCMapDlgCore::RowColour(const _TAGS& tag, bool messagesList)
{
    // In the messages list the string-message grey comes before the category colours.
    if (messagesList && tag.direction == TagDirection::StringMessage)
        return GridRgb(150, 150, 150);
    switch (tag.category) {
    case TagCategory::Goose: return GridRgb(226, 173, 237);
    case TagCategory::Report: return GridRgb(210, 180, 140);
    case TagCategory::ReadData: return GridRgb(255, 255, 204);
    case TagCategory::WriteData: return GridRgb(140, 210, 250);
    case TagCategory::String: return GridRgb(245, 200, 150);
    default: return kGridNoColor;
    }
}

bool CAOPPLCMapDlgCore::IsPlaced(const _TAGS& tag) const
{
    // A tag counts as placed when it is flagged or when its name is in any of the three lists.
    if (tag.assigned)
        return true;
    for (Tab tab : {Inputs, Outputs, Msgs}) {
        if (List(tab).ContainsTag(tag.tagName))
            return true;
    }
    return false;
}

bool CAOPPLCMapDlgCore::FillSource()
{
    // With no document tags, sourceRows_ keeps its old rows and no list is recomputed.
    if (document_.m_tags.empty())
        return false;
    sourceRows_.clear();
    for (const auto& tag : document_.m_tags) {
        Classify(*tag);
        if (!IsPlaced(*tag))
            sourceRows_.push_back(tag.get());
    }
    List(Inputs).RecalculateConnectionSizes();
    List(Outputs).RecalculateConnectionSizes();
    List(Msgs).Renumber();
    return true;
}

void CAOPPLCMapDlgCore::AssignSelected(const std::vector<int>& rows, const std::function<void()>& placed)
{
    ++step_;
    CTQVSortingList lists[3];
    bool writeToOutputs = false, readToInputs = false, writeToMsgs = false, readToMsgs = false;
    std::vector<_TAGS*> chosen;
    for (int row : rows) {
        // Row indexes refer to sourceRows_; indexes out of range are skipped.
        if (row < 0 || row >= static_cast<int>(sourceRows_.size()))
            continue;
        _TAGS& tag = *sourceRows_[static_cast<size_t>(row)];
        chosen.push_back(&tag);
        _TAGS copy = tag;
        copy.step = step_;
        Tab target = currentTab;
        // On the inputs tab a write tag goes to outputs, or to messages when it has a string type;
        // on the outputs tab a read tag goes to inputs or messages in the same way. Each redirect
        // raises its own notice below.
        if (currentTab == Inputs && IsWrite(tag.access)) {
            target = IsStringType(tag.dataType) ? Msgs : Outputs;
            (target == Msgs ? writeToMsgs : writeToOutputs) = true;
        } else if (currentTab == Outputs && IsRead(tag.access)) {
            target = IsStringType(tag.dataType) ? Msgs : Inputs;
            (target == Msgs ? readToMsgs : readToInputs) = true;
        }
        // The list receives a copy stamped with the new step; the source tag is marked only after
        // the placement.
        lists[target].Add(copy);
    }
    const int connection = SelectedConnection();
    if (lists[Inputs].GetCount() > 0)
        List(Inputs).AssignTags(lists[Inputs], CTQVTagsList::kInputCapacity, connection);
    if (lists[Outputs].GetCount() > 0)
        List(Outputs).AssignTags(lists[Outputs], CTQVTagsList::kOutputCapacity, connection);
    if (lists[Msgs].GetCount() > 0)
        List(Msgs).AssignTags(lists[Msgs], CTQVTagsList::kMessageCapacity, 0);
    // Only what found room counts as assigned; a refused tag stays in the source list.
    for (_TAGS* tag : chosen) {
        if (IsPlaced(*tag)) {
            tag->assigned = true;
            tag->step = step_;
        }
    }
    // The source rows are rebuilt before the callback runs, so it sees the placed tags gone.
    FillSource();
    if (placed)
        placed();
    if (writeToOutputs)
        ShowMessage("Some tags could not be assigned to INPUTs as they\nare of type 'write' and were assigned as OUTPUTs.");
    if (readToInputs)
        ShowMessage("Some tags could not be assigned to OUTPUTs as they\nare of type 'read' and were assigned as INPUTs.");
    if (writeToMsgs)
        ShowMessage("Some tags could not be assigned to INPUTs as they\nare of type 'write' and were assigned as MSGs.");
    if (readToMsgs)
        ShowMessage("Some tags could not be assigned to OUTPUTs as they\nare of type 'read' and were assigned as MSGs.");
}

void CAOPPLCMapDlgCore::AutoAssign()
{
    if (document_.m_tags.empty())
        return;
    // Unlike AssignSelected, the current tab plays no part: each unplaced tag is sorted by
    // category, and the category value indexes byCategory.
    ++step_;
    CTQVSortingList byCategory[6];
    std::vector<_TAGS*> chosen;
    for (const auto& tag : document_.m_tags) {
        Classify(*tag);
        if (IsPlaced(*tag))
            continue;
        _TAGS copy = *tag;
        copy.step = step_;
        byCategory[static_cast<int>(tag->category)].Add(copy);
        chosen.push_back(tag.get());
    }
    const CTQVTagsList::Placement placement{gatewayModel_, document_.m_bNoSpaceMessageShown};
    auto place = [&](TagCategory category, Tab tab, bool sort) {
        CTQVSortingList& list = byCategory[static_cast<int>(category)];
        if (list.GetCount() == 0)
            return;
        if (sort)
            list.Sort();
        List(tab).AssignAllTags(list, placement);
    };
    // Placement order is fixed: GOOSE and report tags, both sorted, take the input space first,
    // then read data; write data goes to outputs and strings to messages.
    place(TagCategory::Goose, Inputs, true);
    place(TagCategory::Report, Inputs, true);
    place(TagCategory::ReadData, Inputs, false);
    place(TagCategory::WriteData, Outputs, false);
    place(TagCategory::String, Msgs, false);
    // Only tags that ended up in some list are marked; tags refused for lack of room stay in the
    // source.
    for (_TAGS* tag : chosen) {
        for (Tab tab : {Inputs, Outputs, Msgs}) {
            if (List(tab).ContainsTag(tag->tagName)) {
                tag->assigned = true;
                tag->step = step_;
            }
        }
    }
    FillSource();
}

void CAOPPLCMapDlgCore::Undo(const std::vector<int>& selectedRows)
{
    CTQVTagsList& list = List(currentTab);
    // With rows selected, those rows are removed from the current tab only; without a selection
    // the latest step is undone across all lists.
    if (!selectedRows.empty()) {
        const std::vector<TabRow> rows = TabRows();
        bool diagnosticShown = false;
        std::vector<_TAGS> chosen;
        for (int index : selectedRows) {
            if (index < 0 || index >= static_cast<int>(rows.size()))
                continue;
            // Rows with no tag are the diagnostic rows that TabRows appends, and they cannot be
            // removed; the notice is shown once per call.
            if (!rows[static_cast<size_t>(index)].tag) {
                if (!diagnosticShown)
                    ShowMessage("Diagnostic tags cannot be deleted.");
                diagnosticShown = true;
                continue;
            }
            // Copies are taken before any removal, so each removal and unassign works from the tag
            // as it was listed.
            chosen.push_back(*rows[static_cast<size_t>(index)].tag);
        }
        for (const _TAGS& tag : chosen) {
            if (!document_.UnassignTag(tag))
                ShowMessage("ERROR: 'FindAndUnassign()' failed ...");
            if (!list.RemoveTag(tag.tagName))
                ShowMessage("ERROR: 'FindAndDelete()' failed ...");
        }
        FillSource();
        List(Inputs).RecalculateOffsets();
        List(Outputs).RecalculateOffsets();
    } else {
        // Steps from before the dialog opened are never undone.
        if (step_ <= firstStep_) {
            ShowMessage("Nothing to 'Undo'");
            return;
        }
        for (Tab tab : {Inputs, Outputs, Msgs})
            List(tab).RemoveTagsFrom(step_, document_.m_tags);
        --step_;
        FillSource();
    }
    // Only the class 1 lists keep connection sizes.
    if (currentTab != Msgs)
        list.RecalculateConnectionSizes();
}

void CAOPPLCMapDlgCore::ResetAll()
{
    if (List(Inputs).GetCount() == 0 && List(Outputs).GetCount() == 0 && List(Msgs).GetCount() == 0)
        return;
    if (ShowMessage("Are you sure that you want to remove all tags that have been assigned?", MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    for (Tab tab : {Inputs, Outputs, Msgs}) {
        for (const auto& tag : List(tab).Tags())
            document_.UnassignTag(*tag);
        List(tab).RemoveAll();
    }
    // With both at 0 the next placement is step 1, and Undo can then take it back.
    step_ = firstStep_ = 0;
    FillSource();
}

void CAOPPLCMapDlgCore::Ok()
{
    document_.SetModified(true);
}

void CAOPPLCMapDlgCore::Cancel()
{
    for (Tab tab : {Inputs, Outputs, Msgs}) {
        CTQVTagsList& list = List(tab);
        list.RemoveAll();
        for (const _TAGS& tag : opened_.lists[tab]) {
            list.Tags().push_back(std::make_unique<_TAGS>(tag));
        }
        std::copy(opened_.sizes[tab].begin(), opened_.sizes[tab].end(), list.ConnectionSizes().begin());
    }
    // Tags are restored by position, so if the document's tag count changed only the first
    // min(old, new) tags get their saved flag and step back.
    const size_t count = std::min(opened_.source.size(), document_.m_tags.size());
    for (size_t i = 0; i < count; ++i) {
        document_.m_tags[i]->assigned = opened_.source[i].first;
        document_.m_tags[i]->step = opened_.source[i].second;
    }
}

bool CAOPPLCMapDlgCore::PageUp()
{
    // Model 1 shows a single page; other models page from 0 to kLastPage.
    if (gatewayModel_ == 1 || page <= 0)
        return false;
    --page;
    return true;
}

bool CAOPPLCMapDlgCore::PageDown()
{
    if (gatewayModel_ == 1 || page >= kLastPage)
        return false;
    ++page;
    return true;
}

std::string CAOPPLCMapDlgCore::ViewingText() const
{
    // E.g. page 2 gives "Viewing Connections 20 thru 29".
    return Format("Viewing Connections %d thru %d", page * 10, page * 10 + 9);
}

void CAOPPLCMapDlgCore::Step(bool down)
{
    // selectedCell stays from 0 to 9.
    if (down && selectedCell < 9)
        ++selectedCell;
    else if (!down && selectedCell > 0)
        --selectedCell;
}

std::vector<CAOPPLCMapDlgCore::TabRow> CAOPPLCMapDlgCore::TabRows() const
{
    std::vector<TabRow> rows;
    const CTQVTagsList& list = List(currentTab);
    // The class 1 tabs list only the tags of the selected connection, with offset and byte size.
    if (currentTab != Msgs) {
        for (const auto& tag : list.Tags()) {
            if (tag->connection == SelectedConnection())
                rows.push_back({tag.get(), {tag->tagName, std::to_string(tag->startOffset),
                                            std::to_string(tag->GetByteSize())}});
        }
        return rows;
    }
    for (const auto& tag : list.Tags())
        rows.push_back({tag.get(), {tag->tagName, tag->access, Hex(static_cast<int>(rows.size()) + 1), "", ""}});
    auto add = [&](const std::string& name, const std::string& access, const std::string& attrib,
                   const std::string& index, const std::string& bytes) {
        rows.push_back({nullptr, {name, access, attrib, index, bytes}});
    };
    int used = 0;
    // used counts the leading connections that hold tags in inputs or outputs and stops at the
    // first empty one, e.g. tags in 0 and 1 but none in 2 gives 2 and a status size of "4".
    while (used < CTQVTagsList::kConnections && (List(Inputs).CountTagsInConnection(used) > 0 ||
                                                  List(Outputs).CountTagsInConnection(used) > 0))
        ++used;
    if (used > 0) {
        add("EIPS_Connection_Status", "R", Hex(65000), "", std::to_string(2 * used));
        for (int j = 0; j < used; ++j)
            add(Format(j <= 9 ? "     StatusEIPS_ReconnectionCount_0%d" : "     StatusEIPS_ReconnectionCount_%d", j),
                "", "", std::to_string(2 * j), "2");
    }
    if (iedCount_ > 0) {
        add("IED_Node_Status", "R", Hex(65100), "", std::to_string(4 * iedCount_));
        // The nodes are named after eth0 when one port is in use or the model is 3, and after eth1
        // otherwise.
        const bool eth0 = document_.m_project.portsInUse == 1 || gatewayModel_ == 3;
        for (int l = 0; l < iedCount_; ++l)
            add(Format(l <= 9 ? "     StatusIEC61850ZNode_%s_0%d" : "     StatusIEC61850ZNode_%s_%d",
                       eth0 ? "eth0" : "eth1", l),
                "", "", std::to_string(4 * l), "4");
    }
    add("Module_Driver_Status", "R", Hex(65200), "", "6");
    add("     SNTP_Status", "", "", "0", "2");
    add("     EIPS_Status", "", "", "2", "2");
    add("     IEC61850z_Status", "", "", "4", "2");
    add("Reboot_Module", "W", Hex(65210), "", "2");
    return rows;
}

std::string CAOPPLCMapDlgCore::RpiCaption() const
{
    return "RPI limit: " + RpiLimit(iedCount_) + " mSec";
}

int CAOPPLCMapDlgCore::BarBottom(int cell, int usedBytes)
{
    // Up to 490 bytes the bar grows one pixel per 11 bytes, e.g. 220 bytes gives top + 20; 491 to
    // 499 gives 44 and 500 or more gives 46.
    const int top = kCellHeight * cell;
    if (usedBytes <= 490)
        return top + usedBytes / 11;
    if (usedBytes < 500)
        return top + 44;
    return top + 46;
}

int CAOPPLCMapDlgCore::CellAt(int y)
{
    int cell = 0;
    // Takes the highest k with y above kCellHeight * k, so a y on a boundary stays in the upper
    // cell, anything at or below the first boundary is cell 0, and anything past the ninth
    // boundary is cell 9.
    for (int k = 1; k <= 9; ++k) {
        if (y > kCellHeight * k)
            cell = k;
    }
    return cell;
}

std::string CAOPPLCMapDlgCore::CellNumber(int cell) const
{
    const int number = page * 10 + cell;
    // Cells past the last connection show no number.
    return number >= CTQVTagsList::kConnections ? std::string() : std::to_string(number);
}

int CAOPPLCMapDlgCore::UsedBytes(int cell) const
{
    const int connection = page * 10 + cell;
    // The messages tab has no connection sizes, and cells past the last connection use no bytes.
    if (currentTab == Msgs || connection >= CTQVTagsList::kConnections)
        return 0;
    return List(currentTab).ConnectionSizes()[static_cast<size_t>(connection)];
}
