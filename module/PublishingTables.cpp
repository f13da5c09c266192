/*
 * Holds the create statements of the four publishing tables and runs them as one numbered batch on
 * an open project database.
 */
#include "PublishingTables.h"

namespace {

// Kept as the module's own tools write them, blanks included: the stored schema text shows them.
const char* const kStatements[] = {
    "create table IED (IEDname VARCHAR(60))",
    "create table Dataset (Name VARCHAR(60), FCDAObjectCount INTEGER, ByteCount INTEGER, "
    "Description VARCHAR(200))",
    "create table FCDAObject (DatasetName VARCHAR(60), TagName VARCHAR(60), "
    "Path_61850 VARCHAR(10),  Datatype VARCHAR(60), DataCount INTEGER, StartOffset INTEGER, "
    "Is_stVal INTEGER,  Is_kvx38d_61850z INTEGER, DataAttributeCount INTEGER, ByteCount INTEGER, "
    "TagDbRange VARCHAR(50), FcdaRange_61850 VARCHAR(100))",
    "create table GooseOjbects (GooseName VARCHAR(60), Description VARCHAR(200), "
    "DatasetName VARCHAR(60),  GooseID VARCHAR(60), MinTime VARCHAR(10), MaxTime VARCHAR(10), "
    "ConfigRev VARCHAR(60), MacAddress VARCHAR(30), AppID VARCHAR(20), VlanPriority VARCHAR(60), "
    "VlanID VARCHAR(50))",
};

}  // namespace

std::vector<int> PublishingTables::Create(ProjectDatabase& db)
{
    // The numbers follow the array, 1 for IED through 4 for GooseOjbects.
    // GoosePublishingModel::Write ignores the returned list.
    return db.ExecuteNumbered(kStatements);
}
