#pragma once
// The tag grid of the mapping tool: mapped tags as roots, their members as a second level, five
// columns, images by functional constraint, no in-place editing and no drag of its own rows.
#include "CSuperGridCtrl.h"
#include "IIedModelSource.h"
#include "TreeDragState.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MappedItem;
class ProjectDatabase;
class SclFile;
struct TreeItem;

class CMySuperGrid : public CSuperGridCtrl {
public:
    static constexpr int kDeleteCommand = 1001;
    static constexpr int kMemberImage = 27;

    CMySuperGrid();
    ~CMySuperGrid() override;

    void SetupColumns();
    // Level 1 or more: a root (3: one that shows no type name); 0: a member of the current root.
    void AddGridRow(const _TAG_ROW& row, int level);
    // An item of the IED tree as a row.
    void AddMappedItem(const MappedItem& item, int level);
    // The image of a functional-constraint text of a tag name; -1 for none.
    static int ConstraintImage(const std::string& text);
    // The fourth "$"-separated field; closed: empty unless a "$" follows it.
    static std::string FourthField(const std::string& text, bool closed = false);

    CTreeItem* GetCurrentRoot() const { return currentRoot_; }
    // The tree a drag started in and whether a drag from it is under way; the tree sets both.
    TreeDragState dragState;

    // A data drop: the dragged node and its expanded items become roots and members.
    void MapDroppedItems(std::vector<MappedItem*>& payload);
    // A report or GOOSE control block dropped whole, within the subscription limits.
    void SubscribeControlBlock(std::vector<MappedItem*>& payload);
    static bool HasMappableMember(const std::vector<MappedItem*>& payload, const std::string& fc);
    // Replaces the first "$old$" after position 0 in the type identifier and the paths.
    static void SetItemFc(MappedItem& item, const std::string& fc);
    void AddTreeNodeRow(TreeItem* node, const std::string& fc, const std::string& kindText,
                        const std::string& typeName, const std::string& attribute,
                        const std::string& subscription);
    void AddTreeChildRows(TreeItem* node, const std::string& fc, const std::string& kindText,
                          const std::string& typeName, const std::string& attribute,
                          const std::string& subscription);
    void OnGridLButtonUp() override;
    // Group rename in the mapping tables of a project database.
    static bool RenameGroup(const std::string& databasePath, const std::string& oldName,
                            const std::string& newName);

    void RemoveNode(CTreeItem* node, int row) override;
    void DeleteAll() override;

    int GetItemIcon(CTreeItem* node) override;
    void OnCellClick(int row, int columnPosition) override;
    bool MakeRowDragImage(int row) override;
    void OnGridRButtonDown(int row) override;
    void OnCommand(int command) override;

    // An IED of the open IED's group as its slot gives it.
    struct GroupMember {
        std::string deviceName;  // IEDName in the tables
        std::string sclIedName;
        std::string sclFilePath;
    };
    // The IED whose mapping is open and where it is kept; the dialog fills it from the document.
    struct MappingContext {
        std::string databasePath;  // "" for a project without a path: no database
        std::string iedName;
        std::string groupName;
        bool inGroup = false;
        int projectVersion = 0;    // number of the project file's version text, 0 when none
        std::vector<GroupMember> groupMembers;  // the IEDs of the group, this one included
        std::function<bool()> saveProject;      // after a group copy; may be empty
    };
    void SetContext(const MappingContext& context) { context_ = context; }
    const MappingContext& GetContext() const { return context_; }
    // The loaded IED's control blocks and logical-device names (not owned).
    void SetIedModel(const IIedModelSource* model) { iedModel_ = model; }

    // Opens (creating) the database into the grid's connection, creates the missing mapping tables
    // and adds the columns older tables lack. False when the file cannot be opened.
    bool CreateTagTables(const std::string& databasePath);
    // Table -> whether it has the group columns, found once per transaction.
    using GroupColumns = std::map<std::string, bool>;
    // One TAGs row, in the form the table's columns call for.
    static bool InsertTagRow(_TAG_ROW row, ProjectDatabase& connection, GroupColumns* known = nullptr);
    // The open IED's rows and subscription lists from the database.
    void LoadIedRows();
    // Rewrites the open IED's rows from the grid in one transaction, then copies them to the other
    // IEDs of its group; false (with a message) when the database could not be opened or a
    // statement failed, and then that transaction changed nothing.
    bool SaveMapping();
    // IED name -> (GOOSE control block name -> MAC address text).
    using MacTable = std::map<std::string, std::map<std::string, std::string>>;
    // Replaces the target's rows by the reference's rows of the group, names changed where they
    // stand as names; the target's MAC addresses come from macTable under its SCL IED name, its
    // LDNAME rows from targetLdNames. A blank reference is the group's first IED in TAGs. The
    // project is saved after the commit when rows were copied.
    bool SaveIedTables(const std::string& groupName, const std::string& referenceIed, const std::string& targetIed,
                       const MacTable& macTable, const std::map<std::string, std::string>& targetLdNames = {});
    // The GOOSE addresses and logical-device names an SCL file gives for one IED.
    struct MemberFacts {
        MacTable macTable;
        std::map<std::string, std::string> ldNames;
    };
    static MemberFacts ReadMemberFacts(const SclFile& file, const std::string& sclIedName);
    // IED names of the group found by the last SaveMapping.
    const std::vector<std::string>& GetGroupIeds() const { return groupIeds_; }
    std::vector<_TAG_ROW> TagRows;

private:
    bool WriteMapping(ProjectDatabase& db);
    bool CopyGroupRows(const std::string& groupName, const std::string& referenceIed, const std::string& targetIed,
                       const MacTable& macTable, const std::map<std::string, std::string>& targetLdNames,
                       bool saveProject);
    bool CopyToGroup();
    const GroupMember* FindMember(const std::string& deviceName) const;

    std::string SelectedIedName() const;
    // The member's node in the source tree; null when its logical device is missing.
    TreeItem* FindMemberNode(const MappedItem& member) const;

    CTreeItem* currentRoot_ = nullptr;
    std::string memberWorkText_;
    MappingContext context_;
    const IIedModelSource* iedModel_ = nullptr;
    std::unique_ptr<ProjectDatabase> connection_;
    std::vector<std::string> groupIeds_;
};
