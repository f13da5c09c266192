#pragma once
// The document's operations on the devices of a project: adding IED configuration files and
// groups, and deleting a configured IED with its tags and database rows. CMainDoc's members of
// the same names forward here.
#include "CMainDoc.h"

class DeviceOperations {
public:
    static constexpr const char* kIedFileFilter =
        "IED Configuration Files (*.scd, *.icd, *.cid)|*.scd;*.icd;*.cid|All Files (*.*)|*.*";
    static constexpr const char* kTreeRootText = "IEC 61850 Configurations";
    static constexpr const char* kFileExists = "The selected CID file already exists in this project.";
    static constexpr const char* kSameFileName =
        "You have a device file with the same name in your IED list, do you want to continue?";
    static constexpr const char* kIedNotUnique = "ERROR: IED name '%s' is not unique!";
    static constexpr const char* kNotSclFile = "Error: '%s' is not a valid SCL file.";
    static constexpr const char* kDeleteIed =
        "You are about to delete a configured IED, do you want to continue?";

    explicit DeviceOperations(CMainDoc& document) : doc_(document) {}

    // Asks for IED files (several at once) and adds each in the order chosen.
    void AddIedCommand();
    // Registers one IED file with the project and lets the project tree list its IEDs.
    void AddIedFile(const std::string& path);
    void AddGroup();
    // Ied: after the "Props"/"Warnings" question, deletes the IED of the current button.
    void DeleteDevice(DeviceKind kind);
    // Deletes the IED slot of the current device button and moves the configured slots up.
    void DeleteIedDevice();
    // Removes the rows' tags (text 1) from the three connection lists and repacks them.
    void RemoveRowsFromTagLists(const std::vector<CMainDoc::Row>& rows);
    // Deletes the IED's rows of "TAGs", "REPORTS", "GOOSE" and "LDNAME" in one transaction.
    // A project without a path or without a database file is left alone.
    void DeleteIedFromDatabase(const std::string& iedName);

private:
    // The walk over the project's IED files before a file is registered; false stops the add.
    bool CheckAgainstProjectFiles(const std::vector<std::string>& iedNames, const std::string& fileName);
    std::string ResolveStoredPath(const std::string& path) const;
    void CompactIedSlots();
    void ForgetAddedName(const std::string& fileName);

    CMainDoc& doc_;
};
