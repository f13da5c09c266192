/*
 * Gives the IEC 61850 mapping tool its document-side state and close protocol, plus two services
 * that run on a grid that is never shown. Small lookups find an IED slot by control id or by
 * configured name, and collect the configured members of a group. ContextOf turns a slot into the
 * grid's MappingContext, and the tool and the import service both use it. For a shown tool,
 * PrepareGrid comes first, then ConnectTree, then LoadRows. Close compares the row count with the
 * one LoadRows recorded, together with the document's MappingChanged flag.
 */
#include "CIEDMapDlgCore.h"

#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "CPlcTypeTable.h"
#include "CStringArrayV2.h"
#include "DamagedDatabase.h"
#include "ProjectDatabase.h"
#include "SclFile.h"
#include "TextNumbers.h"
#include "UiServices.h"

namespace {

constexpr const char* kSaveQuestion = "Save changes to the tag mappings?";

// Matches on the control id alone, whatever the slot's state; nullptr when no slot has that id.
CMainDoc::_IED_DEVICE* SlotOf(CMainDoc& document, int controlId)
{
    for (const auto& slot : document.m_iedSlots) {
        if (slot->controlId == controlId)
            return slot.get();
    }
    return nullptr;
}

// Only configured slots count, so a slot that holds the name but is not configured is not found.
CMainDoc::_IED_DEVICE* SlotNamed(CMainDoc& document, const std::string& deviceName)
{
    for (const auto& slot : document.m_iedSlots) {
        if (slot->state == SlotState::Configured && slot->deviceName == deviceName)
            return slot.get();
    }
    return nullptr;
}

// The slots of the group, configured ones only.
std::vector<CMainDoc::_IED_DEVICE*> GroupSlots(CMainDoc& document, const std::string& group)
{
    std::vector<CMainDoc::_IED_DEVICE*> slots;
    // Blank and whitespace-only group names give no members, so an IED outside any group gets an
    // empty member list rather than every ungrouped slot.
    const std::string name = Trimmed(group, " \t");
    if (name.empty())
        return slots;
    for (const auto& slot : document.m_iedSlots) {
        if (slot->state == SlotState::Configured && Trimmed(slot->group, " \t") == name)
            slots.push_back(slot.get());
    }
    return slots;
}

CMySuperGrid::MappingContext ContextOf(CMainDoc& document, const CMainDoc::_IED_DEVICE* slot,
                                       const std::string& deviceName)
{
    CMySuperGrid::MappingContext context;
    context.databasePath = ProjectDatabase::PathForProject(document.GetProjectPath());
    context.iedName = deviceName;
    context.projectVersion = LeadingInt(document.m_versionText);
    // With no slot the group name stays empty, and the GroupSlots call below then adds no members.
    if (slot) {
        context.groupName = Trimmed(slot->group, " \t");
        context.inGroup = slot->inGroup;
    }
    for (const CMainDoc::_IED_DEVICE* member : GroupSlots(document, context.groupName))
        context.groupMembers.push_back({member->deviceName, member->sclIedName, member->sclFilePath});
    // Captures the document by reference, so the document must outlive every context handed out.
    context.saveProject = [&document] { return document.SaveProject(); };
    return context;
}

} // namespace

CMySuperGrid::MappingContext MappingContextFor(CMainDoc& document, int controlId, const std::string& deviceName)
{
    return ContextOf(document, SlotOf(document, controlId), deviceName);
}

CIEDMapDlgCore::CIEDMapDlgCore(CMainDoc& document, CMySuperGrid& grid) : document_(document), grid_(grid) {}

std::string CIEDMapDlgCore::SclIedName() const
{
    const CMainDoc::_IED_DEVICE* slot = SlotOf(document_, controlId);
    // An empty SCL IED name on the slot also falls back to the device name.
    return slot && !slot->sclIedName.empty() ? slot->sclIedName : iedDeviceName;
}

void CIEDMapDlgCore::PrepareGrid()
{
    grid_.SetContext(MappingContextFor(document_, controlId, iedDeviceName));
}

void CIEDMapDlgCore::ConnectTree(CIEDTreeModel& tree)
{
    tree.SetSelectedIedName(iedDeviceName);
    tree.SetDragState(&grid_.dragState);
    grid_.SetIedModel(&tree);
}

bool CIEDMapDlgCore::LoadRows()
{
    try {
        grid_.LoadIedRows();
    } catch (const DamagedDatabase& damage) {
        // Emptied so that no partly loaded rows stay in the grid after the refusal.
        grid_.DeleteAll();
        damage.Tell("The IEC 61850 Mapping Tool was not opened.");
        return false;
    }
    // Recorded after the load, together with the cleared flag, so Close sees only the changes made
    // while the tool was open.
    rowCountAtOpen = RowCount();
    document_.MappingChanged = false;
    return true;
}

bool CIEDMapDlgCore::SaveAll()
{
    return grid_.SaveMapping() && document_.SaveProject();
}

bool CIEDMapDlgCore::Save()
{
    saveRequested = true;
    return Close();
}

bool CIEDMapDlgCore::Close()
{
    // Copies the document flag into changed, because the flag is cleared below before the question
    // is asked.
    if (document_.MappingChanged)
        changed = true;
    // The group members and the closing name are filled on every call, even one that ends with the
    // tool staying open.
    deviceNameAtClose = iedDeviceName;
    groupMembers.clear();
    const CMainDoc::_IED_DEVICE* slot = SlotOf(document_, controlId);
    const bool inGroup = slot && slot->inGroup;
    if (slot) {
        for (const CMainDoc::_IED_DEVICE* member : GroupSlots(document_, slot->group))
            groupMembers.emplace_back(Trimmed(slot->group, " \t"), member->sclIedName);
    }
    // A grouped IED saved with Save is written before the question; a failed write keeps the tool
    // open.
    if (saveRequested && inGroup && !SaveAll())
        return false;
    if (changed || RowCount() != rowCountAtOpen) {
        document_.MappingChanged = false;
        // Yes closes only if the save succeeds, No closes without saving, and Cancel keeps the
        // tool open.
        switch (ShowMessage(kSaveQuestion, MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgAnswer::Cancel:
            return false;
        case MsgAnswer::Yes:
            return SaveAll();
        default:
            break;
        }
    }
    return true;
}

void CIEDMapDlgCore::ClearAll()
{
    grid_.DeleteAll();
    changed = true;
}

bool CIEDMapDlgCore::CanClearAll() const
{
    return !grid_.GetRoots().empty();
}

int CIEDMapDlgCore::RowCount() const
{
    size_t count = 0;
    // Counts each root and its direct children: two roots with 3 and 0 members give 5.
    for (const CSuperGridCtrl::CTreeItem* root : grid_.GetRoots())
        count += 1 + root->children.size();
    return static_cast<int>(count);
}

bool CIEDMapDlgCore::ImportIedToDatabase(CMainDoc& document, const std::string& group,
                                         const CMySuperGrid::MacTable& macTable, const std::string& referenceIed,
                                         const std::string& targetIed)
{
    // A private grid that is never shown, with its context taken from the target's configured
    // slot.
    CMySuperGrid grid;
    const CMainDoc::_IED_DEVICE* slot = SlotNamed(document, targetIed);
    grid.SetContext(ContextOf(document, slot, targetIed));
    std::map<std::string, std::string> ldNames;
    // Without a slot or an SCL file, ldNames stays empty. The file is read under the slot's SCL
    // IED name, or under targetIed when that name is blank.
    if (slot && !slot->sclFilePath.empty()) {
        SclFile file;
        file.Load(slot->sclFilePath);
        ldNames = CMySuperGrid::ReadMemberFacts(file, slot->sclIedName.empty() ? targetIed : slot->sclIedName).ldNames;
    }
    return grid.SaveIedTables(group, referenceIed, targetIed, macTable, ldNames);
}

void CIEDMapDlgCore::RebuildKorbMapRows(CMainDoc& document)
{
    document.RebuildTagMap();
    const CPlcTypeTable types;
    for (const auto& device : document.m_plcDevices) {
        // The old rows are taken out first so that user-set columns can be carried over by tag
        // name.
        const std::vector<CMainDoc::Row> previous = std::move(device->mapRows);
        device->mapRows.clear();
        const std::string& start = device->texts[11 - 6];
        // Addresses start at the leading number of this device text, or at 1 when it is empty.
        int address = start.empty() ? 1 : LeadingInt(start);
        // Looks for an earlier row whose column 1 holds the tag and returns its non-empty column
        // value, else the fallback. Columns 0, 4, 6 and 7 survive a rebuild; the address and the
        // length are always recomputed.
        auto kept = [&](const std::string& tag, size_t column, const char* fallback) {
            for (const CMainDoc::Row& row : previous) {
                if (row.size() > column && row.size() > 1 && row[1] == tag && !row[column].empty())
                    return row[column];
            }
            return std::string(fallback);
        };
        for (const auto& entry : document.m_tagMap) {
            if (entry->direction.find("KORB-->") == std::string::npos)
                continue;
            std::string plcType;
            const int length = types.GetModbusLength(entry->dataType, plcType);
            // On kind-3 devices, REAL and UDINT entries start at odd addresses: at address 4 such
            // an entry moves to 5, and the next one starts at 5 plus its length.
            if (static_cast<int>(device->kind) == 3 && (plcType == "REAL" || plcType == "UDINT") && address % 2 == 0)
                ++address;
            const std::string& tag = entry->tagName;
            device->mapRows.push_back({kept(tag, 0, "Enable - On Data Change"), tag, "Write", std::to_string(address),
                                       kept(tag, 4, "0"), std::to_string(length), kept(tag, 6, "No Swap"),
                                       kept(tag, 7, "")});
            address += length;
        }
    }
}
