#pragma once
// What the GOOSE publishing dialog edits: the publishing IED name, the datasets, their data
// object groups and the GOOSE objects, read from the project database when the dialog opens.
// Every write runs in one transaction; a failed one is reported and the lists are read again.
#include "_DATASET_ROW.h"
#include "_FCDA_OBJECT_ROW.h"
#include "_GOOSE_OBJECT_ROW.h"

#include <functional>
#include <string>
#include <vector>

class CMainDoc;
class ProjectDatabase;

class GoosePublishingModel {
public:
    static constexpr const char* kDefaultIedName = "QORV_61850Z";
    static constexpr int kDefaultDatasetCount = 8;

    explicit GoosePublishingModel(CMainDoc& document) : doc_(document) {}

    CMainDoc& Document() { return doc_; }

    // Empties the lists, resets the IED name, reads the four tables and sets the document's
    // GOOSE flag when objects were read. False, after a message and with empty lists, when a row
    // is damaged; the dialog is then not opened.
    bool LoadGooseTables();
    static constexpr const char* kNotOpened = "The GOOSE Publish Settings were not opened.";
    // Dataset_0 .. Dataset_7, in memory only, when no dataset is there.
    void AddDefaultDatasets();

    // The IED name the groups' paths start with.
    std::string PathIedName() const;

    bool SaveIedName(const std::string& name);
    // Rewrites the Dataset table and the groups of newName (oldName's groups removed); a rename
    // also moves the GOOSE objects that publish the dataset.
    bool SaveDataset(const std::string& oldName, const std::string& newName);
    // Removes the object oldName ("" none) and stores the object newName ("" none).
    bool SaveGooseObject(const std::string& oldName, const std::string& newName);

    // Checks a typed name: a letter first, then letters, digits and '_', at most maxLength
    // characters. Shows firstCharMessage or the general message and returns false otherwise.
    static bool CheckName(const std::string& name, std::size_t maxLength, const char* firstCharMessage);
    // A first character the name edits empty the field for: a digit or '_'.
    static bool StartsBadly(const std::string& name);

    std::string publishIedName = kDefaultIedName;
    std::vector<_DATASET_ROW> datasets;
    std::vector<_FCDA_OBJECT_ROW> fcdaObjects;
    std::vector<_GOOSE_OBJECT_ROW> gooseObjects;

private:
    bool Write(const std::function<bool(ProjectDatabase&)>& work);

    CMainDoc& doc_;
};
