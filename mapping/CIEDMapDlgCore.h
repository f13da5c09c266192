#pragma once
// The mapping tool's state and close protocol without its window, and the services that run on a
// tool that is never shown: copying a group's mapping to a new member and rebuilding the KORB map
// rows of the PLC devices.
#include "CMySuperGrid.h"

#include <string>
#include <utility>
#include <vector>

class CIEDTreeModel;
class CMainDoc;

class CIEDMapDlgCore {
public:
    CIEDMapDlgCore(CMainDoc& document, CMySuperGrid& grid);
    virtual ~CIEDMapDlgCore() = default;

    // The IED slot the tool is opened for (its button's control id) and what the caller passes.
    int controlId = 0;
    std::string iedDeviceName;
    std::string sclFilePath;

    int rowCountAtOpen = 0;
    bool saveRequested = false;
    bool changed = false;
    std::vector<std::pair<std::string, std::string>> groupMembers;  // (group, SCL IED name)
    std::string deviceNameAtClose;

    // The SCL IED name the tree loads: the slot's, else the device name.
    std::string SclIedName() const;
    // Gives the grid its database, IED, group, members and the project save.
    void PrepareGrid();
    // Joins the IED tree to the grid: the tree's IED, the drag state they share, the grid's model.
    void ConnectTree(CIEDTreeModel& tree);
    // After the tree loaded the IED: the rows from the database, their count, the flag cleared.
    // False, after a message, when a row of the database is damaged: the tool does not open.
    bool LoadRows();

    // Save: requests saving and closes; false when the tool stays open.
    bool Save();
    // Close box, Cancel and Save end here; true when the tool may close.
    bool Close();
    void ClearAll();
    bool CanClearAll() const;
    // Roots and members, shown or not: expanding a root is no change.
    int RowCount() const;

    // The group's mapping copied to a new member (blank reference: the group's first IED).
    static bool ImportIedToDatabase(CMainDoc& document, const std::string& group,
                                    const CMySuperGrid::MacTable& macTable, const std::string& referenceIed,
                                    const std::string& targetIed);
    // The KORB map rows of every PLC device rebuilt from the document's tag map.
    static void RebuildKorbMapRows(CMainDoc& document);

protected:
    // The mapping, then the project; false when either failed (each tells the user).
    virtual bool SaveAll();

private:
    CMainDoc& document_;
    CMySuperGrid& grid_;
};

// The grid's context for the IED slot of that control id (empty names when there is none).
CMySuperGrid::MappingContext MappingContextFor(CMainDoc& document, int controlId, const std::string& deviceName);
