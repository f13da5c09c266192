#pragma once
// The project document: everything that makes up the open project in memory. It owns every
// record; windows held by records (device buttons) are the views' and are not owned here.
#include "GseAddressSnapshot.h"
#include "IDocumentViews.h"
#include "SclIedNameCache.h"
#include "MappedItem.h"
#include "ProjectCodes.h"
#include "_CFCDA.h"
#include "_TAGS.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravken::Formats {
class CQorXml;
}
class CBridgeButn;
class CDevButton;
class CPLCButton;
class CTQVSortingList;
class CTQVTagsList;
struct sqlite3;

class CMainDoc {
public:
    using _MAPPED_ITEM = MappedItem;
    using _TAGS = ::_TAGS;
    using CTQVTagsList = ::CTQVTagsList;        // CTQVTagsList.h
    using CTQVSortingList = ::CTQVSortingList;  // CTQVSortingList.h

    using Row = std::vector<std::string>;

    // An IED slot of the network view.
    struct _IED_DEVICE {
        SlotState state = SlotState::Free;
        int controlId = 0;       // id of its device button: 1066 + slot index
        std::string sclIedName;
        std::string manufacturer;
        std::string group;
        bool inGroup = false;
        std::string sclFilePath;
        std::string ipAddress = "192.168.0.250";
        std::string subnetMask = "255.255.255.0";
        std::string gateway = "192.168.0.1";
        std::string deviceName;  // "IEDName" in the project database, "AR_Name" in the configuration
        std::string comment;
        std::string iscanDly = "1000";
        std::string mmsPing;
        std::string apTitle;
        std::string aeQualifier;
        std::string psel;
        std::string ssel;
        std::string tsel;
        CDevButton* button = nullptr;
        // Rows of the IED's tag mapping; the first four texts are IEC 61850 path, tag name,
        // data type and access.
        std::vector<Row> mappedRows;
        std::map<std::string, std::unique_ptr<_MAPPED_ITEM>> mappedItems;  // by data path
    };

    // A PLC device of the network view.
    class CPLC_Device {
    public:
        virtual ~CPLC_Device() = default;
        SlotState state = SlotState::Free;
        int id = 0;              // id of its button: 1066 + MaxNoIEC + index
        std::string text1;
        std::string ipAddress = "192.168.0.250";
        std::string subnetMask = "255.255.255.0";
        std::string gateway = "192.168.0.1";
        std::string name;
        std::array<std::string, 7> texts;  // texts 6 to 12
        CPLCButton* button = nullptr;
        DeviceKind kind = DeviceKind::Controller;  // or the controller model
        std::vector<Row> mapRows;
        int flagNumber1 = 0;
        int flagNumber2 = 0;
    };

    // An IED configuration file of the project.
    struct _ICD_FILES {
        std::string fileName;    // without folder
        std::string path;
        std::string crc32;       // radix-16 text of CFileCrc32
        std::string group;       // "" when not in a group
        bool inGroup = false;
    };

    // A tag-map entry.
    struct _TAGSMAP {
        std::string iecPath;
        std::string tagName;
        std::string dataType;
        std::string direction;   // "KORB-->" read from the IED, "KORB<--" written to it
    };

    // The project's identity and the module's settings.
    struct _PROJECT {
        CBridgeButn* moduleButton = nullptr;
        int spare1 = 0;
        int spare2 = 0;
        int gatewayModel = 2;    // 1 TQV81-EIP-61850 (one port), 2 TQV82-EIP-61850 (two ports)
        int portsInUse = 1;
        int modbusPort = 2;
        bool restartFaultedDrivers = true;
        std::string reservedText;
        std::string sclFilesFolder;
        std::string signature;   // upper-case GUID text made by Save As
        std::string reservedText2;
        std::string reservedText3;
        std::string eth1IpAddress = "192.168.0.250";
        std::string eth1SubnetMask = "255.255.255.0";
        std::string eth1Gateway = "192.168.0.1";
        std::string eth2IpAddress = "192.168.1.250";
        std::string eth2SubnetMask = "255.255.255.0";
        std::string eth2Gateway = "192.168.1.1";
        std::string highPriorityRpi = "4";
        std::string normalPriorityRpi = "250";
        std::string reservedPriorityRpi = "9999.9";
        std::string sntpServerAddress = "192.168.0.1";
        std::string sntpUpdateMinutes = "0";
        std::string modbusReadStart = "1";
        std::string modbusWriteStart = "1001";
        std::string modbusConnectionTimeout = "60";
        std::string encapsulatedModbusConnections = "0";
        std::string mbapConnections = "3";
        std::string modbusStatusStart = "65531";
        std::string modbusRebootRegister = "65535";
        std::string notes;
        std::string name = "Project 1";
        std::string path;        // full path of the ".prj"; empty until saved
        std::string archiveText;
        std::string vlanEnable = "1";
        std::string vlanId = "1";
        std::string vlanPriority = "0";
        std::string ptpDomainNumber = "0";
        std::string includeAlternateTlv = "1";
        std::string organizationSubtype = "1";
        std::string utcOffset = "0";
        std::string certificateTimer = "100000";
        std::string maxTimePerKey = "1800";
        std::string crlCheckTime = "0";
        std::string rekeyTimeout = "60";
    };

    // A control type together with the IED it was recorded for.
    struct ControlTypeEntry {
        std::string iedName;
        int value = 0;
    };

    struct ViewSize {
        int cx = 200;
        int cy = 440;
    };

    CMainDoc();
    virtual ~CMainDoc();
    CMainDoc(const CMainDoc&) = delete;
    CMainDoc& operator=(const CMainDoc&) = delete;

    // The views to notify (not owned); null for none.
    void SetViews(IDocumentViews* views) { views_ = views; }
    IDocumentViews* GetViews() const { return views_; }

    // --- identity
    std::string GetProjectName() const;
    void SetProjectName(const std::string& name) { m_project.name = name; }
    std::string GetProjectNotes() const { return m_project.notes; }
    void SetProjectNotes(const std::string& notes) { m_project.notes = notes; }
    std::string GetProjectPath() const { return m_project.path; }
    void SetProjectPath(const std::string& path) { m_project.path = path; }
    std::string GetProjectFileName() const;
    std::string GetProjectFolder() const;
    bool ProjectFileExists() const;
    void SetMode(OpenMode mode) { m_mode = mode; }
    bool IsMode(OpenMode mode) const { return m_mode == mode; }
    void SetModifiedAndUpdate();
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    ViewSize GetViewSize() const { return m_viewSize; }

    // --- devices and selection
    // Ied: configured IED slots; TagMapEntry: tag-map entries; Controller: 1; any other kind: 0.
    int CountDevices(DeviceKind kind) const;
    std::string GetSelectedIedName() const { return m_selectedIedName; }
    std::string GetSelectedIedGroup() const { return m_selectedIedGroup; }
    bool IsSelectedIedInGroup() const { return m_bSelectedIedInGroup; }
    // Clicks the first IED slot's device button.
    void SelectFirstIedSlot();

    // --- tags and tag map
    bool UnassignTag(const _TAGS& tag);
    void BuildSourceTagList();
    void RebuildTagMap();
    void ClearTagMap() { m_tagMap.clear(); }
    CTQVTagsList& Class1Inputs() { return *inputs_; }
    CTQVTagsList& Class1Outputs() { return *outputs_; }
    CTQVTagsList& Class3Msgs() { return *messages_; }
    static constexpr std::array<TagListId, 3> kTagListIds = {TagListId::Class1Inputs, TagListId::Class1Outputs,
                                                             TagListId::Class3Msgs};
    CTQVTagsList* TagList(TagListId listId);
    // List id 1, 2 or 3 as stored; null for any other id.
    CTQVTagsList* TagList(int listId);

    // --- control types
    std::string GetControlTypeText(const std::string& key) const;
    // The value stored under a + "|" + b; an absent key is entered with 0.
    int GetControlType(const std::string& a, const std::string& b);
    // Stores the value for the IED set by SetControlTypeIed; "ControlType4" with a value of 0
    // or less changes nothing.
    void SetControlType(const std::string& key, int value);
    void SetControlType(const std::string& key, int value, const std::string& iedName);
    // The IED whose control types are recorded next (the model loader sets it as it starts).
    void SetControlTypeIed(const std::string& iedName) { controlTypeIed_ = iedName; }
    // The IED a stored key belongs to: the longest SCL IED name of a configured slot that the
    // key begins with; "" when none does. For entries read back from a project file.
    std::string IedOfControlTypeKey(const std::string& key) const;
    // Removes the entries recorded for exactly this IED.
    void RemoveControlTypes(const std::string& iedName);
    void ClearControlTypes() { m_controlTypes.clear(); }
    const std::map<std::string, ControlTypeEntry>& ControlTypes() const { return m_controlTypes; }

    // --- device operations (DeviceOperations)
    // Add IED: a multi-select open dialog, then AddIedFile for each chosen file.
    void AddIedCommand();
    // Registers an IED file (duplicate and uniqueness checks, CRC, group of the tree's selection)
    // and lets the project tree list its IEDs.
    void AddIedFile(const std::string& path);
    // Lets the project tree add a new group.
    void AddGroup();
    // Ied: deletes the IED of the current device button, after the "Props"/"Warnings" question.
    virtual void DeleteDevice(DeviceKind kind);
    // Deletes the configuration of the IED slot of the current device button.
    virtual void DeleteIedDevice();
    void RemoveRowsFromTagLists(const std::vector<Row>& rows);
    void DeleteIedFromDatabase(const std::string& iedName);

    // --- IED files
    static std::string ReadIedNameFromFile(const std::string& path);
    // Removes the IED-file record of that file name, or every record of that group.
    void RemoveIcdFile(const std::string& name);

    // --- project life
    // Clears the project and sets up a new one: IED slots and PLC devices with their defaults
    // (MaxNoIEC and MaxNoMB from the profile), settings and identity reset. No question, no view.
    void ResetProject();
    // Puts the project settings to their new-project values.
    void ResetProjectSettings();
    // Deletes the IED slots, PLC devices, source tags and tag-map entries.
    void ClearDeviceRecords();
    // Appends the IED slots and PLC devices of a new project.
    void CreateDeviceRecords(int maxIed, int maxPlc);
    // Empties the added-IED-file-names list and deletes the temporary file, if any.
    void DeleteTemporaryFiles();

    // --- project commands (ProjectCommands)
    // New: the save question (Cancel stops), then the project and its views are cleared.
    void NewProject();
    // Open Project: the save question, the open dialog, then OpenProjectFile; "ERROR: Unrecognized
    // file type!" for a type no branch takes.
    void OpenProjectCommand();
    // Opens a file by its type: ".prj" (LoadProject), ".prx" (OpenProjectPackage, added to the
    // recent files), ".scd"/".icd"/".cid" (AddIedFile: the project's name and path stay), ".cfg" and
    // ".xml" (the configuration import, CConfigImport). Anything else: "Error: Attempt to load an invalid file type!". The project's path and name change only
    // when the file was read; false when nothing was opened.
    virtual bool OpenProjectFile(const std::string& path, bool askForFolder);
    virtual bool OpenFileByType(const std::string& path, bool askForFolder);
    // Save As: asks for the ".prj", copies the database (locked) and the companion folder to the
    // new name, gives the project a new signature and saves it. m_bSaveAsCancelled tells whether
    // it was not done: cancelled, overwrite declined, a copy or the archive write failed.
    void SaveProjectAs();
    // Renames the project's files in their folder (the General page); refuses an invalid name or
    // one whose files exist (m_bSaveAsCancelled set then). Without a path: Save As proposing it.
    void SaveProjectUnderName(const std::string& newName);
    // When the project was modified: asks "  " + message (Yes/No/Cancel; ask false answers Yes).
    // Yes runs Save As; false when the user cancelled (also Save As cancelled or failed), and then
    // the modified flag stays. Otherwise the modified flag is cleared.
    virtual bool PromptSaveChanges(const std::string& message, bool ask);
    // Exit: lets the main frame close.
    void OnExit();
    // Closing the main frame: the save question (false = keep running), then the temporary files.
    bool CanCloseFrame();
    // Export Configuration: hands the request to the module's button (the export handler).
    void OnExportConfiguration();
    bool CanExportConfiguration() const { return m_bMappings || m_bGooseObjects || m_bCertificates; }
    void SetExportHandler(std::function<void()> handler) { exportHandler_ = std::move(handler); }
    bool HasExportHandler() const { return static_cast<bool>(exportHandler_); }
    // Diagnostics: starts "Gaugewick" of the program folder without arguments and waits for it,
    // calling m_waitPump meanwhile; nothing happens when the program is missing.
    void RunDiagnosticsProgram();

    // --- project archive (".prj") and package (".prx")
    // Save: writes the archive to the project path (through a temporary file), then the package.
    // "Nothing to 'Save'" without a project file name. On a failure the user is told, the old
    // files stay and the modified flag stays set; false then.
    bool SaveProject();
    // Reads the archive at path. A missing, unreadable, damaged or truncated file is reported and
    // leaves the open project as it was; so does Cancel at the save question. Otherwise the project
    // is cleared (New) and filled from the file, and its path becomes path (a ".cfg" import: the
    // project folder, the stored name and ".prj"). The use-SCLFiles flag counts for this load only.
    bool LoadProject(const std::string& path);
    // The configuration import: writes the files embedded in source (a ".cfg" or ".xml" inside the
    // project folder) beside it, IED files into "SCLFiles", and returns the project's path ("" after
    // a message). The next load then finds the IED files in "SCLFiles".
    std::string ExtractConfigFiles(const std::string& source);
    // Writes the package beside the archive: header, the archive and a locked copy of the
    // database (when there is one). False after a message when it was not written; a failed
    // database copy keeps the previous package.
    bool WriteProjectPackage(const std::string& archivePath);
    // "Project" (left open) and "Detail" with its two "items".
    void WritePackageHeader(Dravken::Formats::CQorXml& xml);
    // Unpacks the package into its own folder (existing different files are replaced only after
    // the user agrees) and opens the archive that came with it. False when nothing was opened.
    bool OpenProjectPackage(const std::string& packagePath);
    // Copies the database source to destination with SQLite's backup API while a write
    // transaction ("BEGIN IMMEDIATE") holds other writers off. True without copying when source
    // cannot be opened as a database; false when it is locked or the copy fails.
    bool CopyDatabaseLocked(const std::string& source, const std::string& destination);
    // The same, for two different ".db" paths only (false otherwise); rollBack tells whether the
    // transaction is rolled back explicitly or ends with the connection.
    bool CopyDatabaseLocked(const std::string& source, const std::string& destination, bool rollBack);

    // --- state and bookkeeping
    ViewSize m_viewSize;
    bool m_bSaveAsCancelled = false;
    OpenMode m_mode = OpenMode::None;
    bool m_bModified = false;
    bool m_bMappings = false;    // mappings present
    bool m_bGooseObjects = false;
    bool m_bCertificates = false;
    bool MappingChanged = false;
    bool m_bNoSpaceMessageShown = false;
    bool m_bUseSclFilesFolder = false;
    bool m_bNewProject = true;
    sqlite3* m_pDatabase = nullptr;  // set only while an operation has the database open
    std::string m_temporaryFile;
    std::vector<std::string> m_addedIedFileNames;
    std::string m_selectedIedName;
    std::string m_selectedIedGroup;
    bool m_bSelectedIedInGroup = false;
    bool m_bIedImportRefused = false;
    // Version text of the project file the project was read from ("016"); "" otherwise.
    std::string m_versionText;
    // Folder of the diagnostics program; "" = Orvanta's own folder.
    std::string m_programFolder;
    // Called about every 50 ms while the diagnostics program runs (the GUI repaints there).
    std::function<void()> m_waitPump;

    _PROJECT m_project;
    std::vector<std::unique_ptr<_TAGS>> m_tags;              // source tag list
    std::vector<std::unique_ptr<_IED_DEVICE>> m_iedSlots;
    std::vector<std::unique_ptr<CPLC_Device>> m_plcDevices;
    std::vector<std::unique_ptr<_ICD_FILES>> m_icdFiles;
    std::vector<std::unique_ptr<_TAGSMAP>> m_tagMap;
    std::vector<std::unique_ptr<_CFCDA>> m_fcdaList;

    std::map<std::string, ControlTypeEntry> m_controlTypes;
    // IED name -> (control block name -> MAC address text), in reading order.
    std::shared_ptr<GseAddressLog> m_gseAddresses = std::make_shared<GseAddressLog>();
    // IED names of the project's files, read once per version of a file.
    SclIedNameCache m_sclIedNames;
    // Group name -> file name, filled by RemoveIcdFile.
    std::multimap<std::string, std::string> m_icdIndex;

    static constexpr int kFirstDeviceId = 1066;

private:
    IDocumentViews* views_ = nullptr;
    int CurrentDeviceButtonId() const;

    std::string controlTypeIed_;
    std::function<void()> exportHandler_;
    std::unique_ptr<CTQVTagsList> inputs_;
    std::unique_ptr<CTQVTagsList> outputs_;
    std::unique_ptr<CTQVTagsList> messages_;
};

// The open project document; null when none is open.
CMainDoc* GetProjectDocument();
// Makes this document the open one (null: none).
void SetProjectDocument(CMainDoc* document);
