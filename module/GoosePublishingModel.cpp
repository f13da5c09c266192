/*
 * Keeps the GOOSE publishing lists in memory and moves them between the dialog and the project
 * database. LoadGooseTables fills the four lists through the row readers. The dialog edits the
 * public lists, and then one Save method rewrites the affected rows from them inside Write's
 * single transaction. When a save fails, Write reports it and reloads the lists, so unsaved edits
 * are dropped and memory again matches the stored tables.
 */
#include "GoosePublishingModel.h"

#include "CMainDoc.h"
#include "DamagedDatabase.h"
#include "ProjectDatabase.h"
#include "PublishingRows.h"
#include "PublishingTables.h"
#include "TextNumbers.h"
#include "UiServices.h"

namespace {

std::string ColumnText(const ProjectDatabase::Row& row, const char* column)
{
    return row.Text(row.ColumnIndex(column));
}

bool InsertGooseObject(ProjectDatabase& db, const _GOOSE_OBJECT_ROW& o)
{
    return db.Execute("INSERT INTO GooseOjbects (GooseName, Description, DatasetName, GooseID, MinTime, MaxTime, "
                      "ConfigRev, MacAddress, AppID, VlanPriority, VlanID) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                      {o.gooseName, o.description, o.datasetName, o.gooseId, o.minTime, o.maxTime, o.configRev,
                       o.macAddress, o.appId, o.vlanPriority, o.vlanId});
}

bool InsertGroup(ProjectDatabase& db, const _FCDA_OBJECT_ROW& g)
{
    return db.Execute("INSERT INTO FCDAObject (DatasetName, TagName, Path_61850, Datatype, DataCount, StartOffset, "
                      "Is_stVal, Is_kvx38d_61850z, DataAttributeCount, ByteCount, TagDbRange, FcdaRange_61850) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                      {g.datasetName, g.tagName, g.path61850, g.dataType, int64_t{g.dataCount},
                       int64_t{g.startOffset}, int64_t{g.isStVal}, int64_t{g.isKvx38d61850z},
                       int64_t{g.dataAttributeCount}, int64_t{g.byteCount}, g.tagDbRange, g.fcdaRange61850});
}

}  // namespace

bool GoosePublishingModel::LoadGooseTables()
{
    publishIedName = kDefaultIedName;
    datasets.clear();
    fcdaObjects.clear();
    gooseObjects.clear();
    const std::string path = ProjectDatabase::PathForProject(doc_.GetProjectPath());
    ProjectDatabase db;
    // With no database path, or a file that cannot be opened for reading, the project loads as
    // empty: the defaults set above stand and the load counts as successful.
    if (path.empty() || !db.Open(path, ProjectDatabase::OpenMode::Read))
        return true;
    try {
        // Each IED row overwrites the name, so the last row read wins; with no rows the default
        // stays.
        db.Query("SELECT * FROM IED", {}, [this](const ProjectDatabase::Row& row) {
            publishIedName = ColumnText(row, "IEDname");
        });
        db.Query("SELECT * FROM Dataset", {}, [this](const ProjectDatabase::Row& row) {
            datasets.push_back(DatasetRowFrom(row));
        });
        db.Query("SELECT * FROM FCDAObject", {}, [this](const ProjectDatabase::Row& row) {
            fcdaObjects.push_back(FcdaObjectRowFrom(row));
        });
        db.Query("SELECT * FROM GooseOjbects", {}, [this](const ProjectDatabase::Row& row) {
            gooseObjects.push_back(GooseObjectRowFrom(row));
        });
    } catch (const DamagedDatabase& damage) {
        publishIedName = kDefaultIedName;
        datasets.clear();
        fcdaObjects.clear();
        gooseObjects.clear();
        damage.Tell(kNotOpened);
        return false;
    }
    // This load only ever sets the document flag; a load without objects leaves it as it was.
    if (!gooseObjects.empty())
        doc_.m_bGooseObjects = true;
    return true;
}

void GoosePublishingModel::AddDefaultDatasets()
{
    // Any existing dataset, even one, suppresses the defaults, and these defaults reach the
    // database only when a later SaveDataset writes the Dataset table.
    if (!datasets.empty())
        return;
    for (int i = 0; i < kDefaultDatasetCount; ++i) {
        _DATASET_ROW dataset;
        dataset.name = "Dataset_" + std::to_string(i);
        datasets.push_back(dataset);
    }
}

std::string GoosePublishingModel::PathIedName() const
{
    return publishIedName.empty() ? std::string(kDefaultIedName) : publishIedName;
}

bool GoosePublishingModel::Write(const std::function<bool(ProjectDatabase&)>& work)
{
    bool done = false;
    std::string error;
    {
        // db is destroyed at the end of this inner scope, before the message is shown and before
        // LoadGooseTables opens the database again.
        ProjectDatabase db;
        if (db.Open(ProjectDatabase::PathForProject(doc_.GetProjectPath()), ProjectDatabase::OpenMode::Create) &&
            db.Execute("BEGIN TRANSACTION")) {
            // Its result is not examined: on a database that already has the tables the create
            // statements fail and the save goes on.
            PublishingTables::Create(db);
            done = work(db) && db.Execute("COMMIT TRANSACTION");
            if (!done) {
                // The error is read before ROLLBACK so the message keeps the failing statement's
                // error.
                error = db.LastError();
                db.Execute("ROLLBACK TRANSACTION");
            }
        } else {
            error = db.LastError();
        }
    }
    if (done)
        return true;
    ShowMessage(Format("The GOOSE publishing settings could not be saved: %s", error.c_str()), MsgButtons::Ok,
                MsgIcon::Error);
    // Replaces the in-memory lists, the failed edit included, with what the database still holds.
    LoadGooseTables();
    AddDefaultDatasets();
    return false;
}

bool GoosePublishingModel::SaveIedName(const std::string& name)
{
    publishIedName = name;
    return Write([&](ProjectDatabase& db) {
        // Deleting first keeps exactly one row in IED after each save.
        return db.Execute("DELETE FROM IED") && db.Execute("INSERT INTO IED (IEDname) VALUES (?1)", {name});
    });
}

bool GoosePublishingModel::SaveDataset(const std::string& oldName, const std::string& newName)
{
    return Write([&](ProjectDatabase& db) {
        // The whole Dataset table is rewritten from datasets, but FCDAObject rows change only for
        // this dataset: oldName's rows are deleted and the in-memory groups of newName are
        // inserted.
        if (!db.Execute("DELETE FROM Dataset") ||
            !db.Execute("DELETE FROM FCDAObject WHERE DatasetName = ?1", {oldName}))
            return false;
        // Example: renaming Dataset_0 to Trip deletes the GOOSE rows that name Dataset_0 and
        // inserts the in-memory objects whose datasetName is Trip; with equal names the GOOSE rows
        // are left untouched.
        if (oldName != newName) {
            if (!db.Execute("DELETE FROM GooseOjbects WHERE DatasetName = ?1", {oldName}))
                return false;
            for (const auto& object : gooseObjects)
                if (object.datasetName == newName && !InsertGooseObject(db, object))
                    return false;
        }
        for (const auto& d : datasets)
            if (!db.Execute("INSERT INTO Dataset (Name, FCDAObjectCount, ByteCount, Description) "
                            "VALUES (?1, ?2, ?3, ?4)",
                            {d.name, int64_t{d.fcdaObjectCount}, int64_t{d.byteCount}, d.description}))
                return false;
        for (const auto& group : fcdaObjects)
            if (group.datasetName == newName && !InsertGroup(db, group))
                return false;
        return true;
    });
}

bool GoosePublishingModel::SaveGooseObject(const std::string& oldName, const std::string& newName)
{
    return Write([&](ProjectDatabase& db) {
        // An empty oldName adds and an empty newName deletes; a rename deletes the old row and
        // inserts each in-memory object of the new name.
        if (!oldName.empty() && !db.Execute("DELETE FROM GooseOjbects WHERE GooseName = ?1", {oldName}))
            return false;
        if (!newName.empty())
            for (const auto& object : gooseObjects)
                if (object.gooseName == newName && !InsertGooseObject(db, object))
                    return false;
        return true;
    });
}

bool GoosePublishingModel::StartsBadly(const std::string& name)
{
    return !name.empty() && ((name[0] >= '0' && name[0] <= '9') || name[0] == '_');
}

bool GoosePublishingModel::CheckName(const std::string& name, std::size_t maxLength, const char* firstCharMessage)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // The checks stop at the first failure: '1ab' shows firstCharMessage, 'a-b' the character
    // message, and a valid name over maxLength the length message. An empty name passes all three.
    if (!name.empty() && !letter(name[0])) {
        ShowMessage(firstCharMessage);
        return false;
    }
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
            ShowMessage(Format("The name '%s' may only hold letters, digits and '_'.", name.c_str()));
            return false;
        }
    if (name.size() > maxLength) {
        ShowMessage(Format("The name '%s' is longer than %zu characters.", name.c_str(), maxLength));
        return false;
    }
    return true;
}
