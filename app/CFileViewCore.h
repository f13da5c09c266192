#pragma once
// The project tree ("Device View") without its window: the items, the groups, the type rules,
// rename, remove, relocation and what a drag of an item carries. The window (CFileView with
// CViewTree) shows the items and forwards the user's gestures here.
#include "CConnectedAP.h"
#include "DeviceDragPayload.h"
#include "ProjectTreeRules.h"
#include "SCD_IED.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainDoc;

class CFileViewCore {
public:
    // Item images; normal and selected image are the same.
    enum Image { kFolderImage = 0, kControllerImage = 1, kFileImage = 2, kMissingFileImage = 3, kIedImage = 8 };
    // The context menus.
    enum class Menu { None, MissingFile, File, Configurations, Group };

    struct Item {
        int id = 0;
        int parent = 0;          // 0 for the root
        std::string text;
        int image = kFolderImage;
        bool bold = false;
        bool expanded = false;
        std::unique_ptr<SCD_IED> record;  // IED items only
        std::vector<int> children;
    };

    // What a click on an item makes a drag carry.
    struct DragState {
        DeviceKind kind = DeviceKind::None;  // None, Ied or a controller model
        std::string sclFilePath;
        std::string iedName;
        std::string group;
        bool inGroup = false;
        const CConnectedAP* accessPoint = nullptr;
    };

    explicit CFileViewCore(CMainDoc& document);
    ~CFileViewCore();
    CFileViewCore(const CFileViewCore&) = delete;
    CFileViewCore& operator=(const CFileViewCore&) = delete;

    // Called after every change of the items (the window brings itself up to date there).
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // --- items
    const Item* Find(int id) const;
    int RootItem() const { return root_; }
    int IecItem() const { return iec_; }
    int ControllerModelItem() const { return model_; }
    // The first item with this text (depth first), 0 when none.
    int FindByText(const std::string& text) const;
    int Selected() const { return selected_; }
    void Select(int id);
    void SetExpanded(int id, bool expanded);

    // --- what the document and the frame call
    // The selected item's text when it is the IEC item or a group; "" otherwise.
    std::string SelectedGroupText() const;
    // Add mode: lists the IEDs of a file just registered with the document under the selected
    // item; a refusal (type rules, no place for the file) sets the document's m_bIedImportRefused.
    void AddIedFileItems(const std::string& path, const std::string& fileName);
    // Rebuilds everything under the IEC item from the document's IED-file records.
    void RefreshTree();
    // Deletes the items under the IEC item and the document's IED-file records.
    void ClearIedFiles();
    void ClearTypeCheckList();
    void AddGroup();

    // --- rename
    // Rename command: true when the selected item is a group (its label may be edited now).
    bool CanRename() const;
    // Begin of a label edit; false refuses it (only groups are edited).
    bool BeginLabelEdit(int id);
    // End of a label edit; nullopt when cancelled. True when the item now carries the new text.
    bool EndLabelEdit(int id, const std::optional<std::string>& newText);
    void RenameGroupInProject(const std::string& oldName, const std::string& newName);

    // --- remove, display, relocate
    bool CanRemove() const;
    void Remove();
    // Opens the selected file with the desktop's default application.
    void DisplaySelected() const;
    // Asks for the new place of a file; records and slots of that file name take it. The tree is
    // rebuilt in either case. The chosen path, "" when cancelled.
    std::string RelocateIedFile(const std::string& oldPath);

    // --- mouse
    Menu ContextMenuFor(int hitItem);
    DragState Click(int id) const;
    // The data a drag of this state carries; nothing for no kind.
    static std::optional<DeviceDragPayload> PayloadFor(const DragState& state);
    // Files dropped from the desktop: the first one, when an SCL file, is added to the project.
    void FilesDropped(const std::vector<std::string>& paths);

    const GroupNaming& Groups() const { return groups_; }
    const std::vector<SCD_IED>& TypeCheckList() const { return typeCheck_; }
    size_t AccessPointCount() const { return accessPoints_.size(); }

private:
    Item* Get(int id);
    int Insert(int parent, const std::string& text, int image, std::unique_ptr<SCD_IED> record = nullptr);
    void DeleteChildren(int id);
    void DeleteItem(int id);
    void Notify() const;
    // The parent of a file item in rebuild mode: its group's item (made for the first file of
    // the group) or the IEC item.
    int RebuildParent(const std::string& group, const std::vector<std::string>& seen);
    void AddFileItems(const std::string& path, const std::string& group, bool inGroup,
                      const std::vector<std::string>& seen);
    std::vector<const CConnectedAP*> ReadAccessPoints(const std::string& path);
    void InsertIedItems(int file, const std::string& path, const std::vector<const CConnectedAP*>& aps, bool inGroup,
                        const std::string& group);
    // Frees the access points that neither an item nor the type-check list refers to any more.
    void PruneAccessPoints();
    static bool IsGroupImage(const Item* item) { return item && item->image == kFolderImage; }

    CMainDoc& doc_;
    std::function<void()> changed_;
    std::vector<std::unique_ptr<Item>> items_;  // by id - 1; null once deleted
    int root_ = 0;
    int family_ = 0;
    int model_ = 0;
    int iec_ = 0;
    int selected_ = 0;
    int lastGroup_ = 0;
    std::string oldLabel_;
    GroupNaming groups_;
    std::vector<SCD_IED> typeCheck_;
    // Every access point read, alive as long as the tree (records refer to them).
    std::vector<std::unique_ptr<CConnectedAP>> accessPoints_;
};
