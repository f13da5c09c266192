/*
 * Turns result rows of the three publishing tables into row structures. Text fields are taken as
 * they are. Each numeric field goes through a CheckedRow named after the table and the row's name,
 * which checks it against the ranges in PublishingLimits and throws DamagedDatabase when it is out
 * of range; LoadGooseTables catches that.
 */
#include "PublishingRows.h"

#include "DamagedDatabase.h"
#include "PublishingLimits.h"
#include "TextNumbers.h"

#include <algorithm>

namespace {

std::string ColumnText(const ProjectDatabase::Row& row, const char* column)
{
    return row.Text(row.ColumnIndex(column));
}

// The column's text, or none when the table has no such column.
CheckedRow::Text Column(const ProjectDatabase::Row& row, const char* column)
{
    const int index = row.ColumnIndex(column);
    // A missing column gives an empty Text instead of a read at a negative index, and the check
    // then handles the empty value.
    return index < 0 ? CheckedRow::Text() : row.Text(index);
}

}  // namespace

_DATASET_ROW DatasetRowFrom(const ProjectDatabase::Row& row)
{
    _DATASET_ROW dataset;
    dataset.name = ColumnText(row, "Name");
    dataset.description = ColumnText(row, "Description");
    const CheckedRow checked("Dataset", dataset.name);
    // Every group holds at least one byte.
    dataset.fcdaObjectCount = checked.Int("FCDAObjectCount", Column(row, "FCDAObjectCount"), 0, kMaxDatasetBytes);
    dataset.byteCount = checked.Int("ByteCount", Column(row, "ByteCount"), 0, kMaxDatasetBytes);
    return dataset;
}

_FCDA_OBJECT_ROW FcdaObjectRowFrom(const ProjectDatabase::Row& row)
{
    _FCDA_OBJECT_ROW group;
    group.datasetName = ColumnText(row, "DatasetName");
    group.tagName = ColumnText(row, "TagName");
    group.path61850 = ColumnText(row, "Path_61850");
    group.dataType = ColumnText(row, "Datatype");
    group.tagDbRange = ColumnText(row, "TagDbRange");
    group.fcdaRange61850 = ColumnText(row, "FcdaRange_61850");
    // The flags are not range-checked; any leading integer is kept.
    group.isStVal = LeadingInt(ColumnText(row, "Is_stVal"));
    group.isKvx38d61850z = LeadingInt(ColumnText(row, "Is_kvx38d_61850z"));
    const CheckedRow checked("FCDAObject", group.tagName);
    // The groups of a dataset share its bytes: no group holds more objects than fit alone.
    const int most = MaxGroupDataCount(group.dataType, group.isStVal == 1);
    group.dataCount = checked.Int("DataCount", Column(row, "DataCount"), 1, most);
    group.startOffset = checked.Int("StartOffset", Column(row, "StartOffset"), kMinStartOffset, kMaxStartOffset);
    // The bound is three times the dataset byte limit, 3780, computed in long long.
    group.dataAttributeCount =
        checked.Int("DataAttributeCount", Column(row, "DataAttributeCount"), 0, 3LL * kMaxDatasetBytes);
    group.byteCount = checked.Int("ByteCount", Column(row, "ByteCount"), 0, kMaxDatasetBytes);
    return group;
}

_GOOSE_OBJECT_ROW GooseObjectRowFrom(const ProjectDatabase::Row& row)
{
    _GOOSE_OBJECT_ROW object;
    object.gooseName = ColumnText(row, "GooseName");
    object.description = ColumnText(row, "Description");
    object.datasetName = ColumnText(row, "DatasetName");
    object.gooseId = ColumnText(row, "GooseID");
    object.configRev = ColumnText(row, "ConfigRev");
    object.macAddress = ColumnText(row, "MacAddress");
    const CheckedRow checked("GooseOjbects", object.gooseName);
    object.minTime = checked.Digits("MinTime", Column(row, "MinTime"), kMinMinTime, kMaxMinTime);
    // MaxTime may not fall below MinTime: a MinTime of '500' raises the least MaxTime to 500,
    // while '20' leaves it at 100. MinTime was checked above, so it is at most 1000 here.
    const long long least = std::max<long long>(kMinMaxTime, LeadingInt64(object.minTime));
    object.maxTime = checked.Digits("MaxTime", Column(row, "MaxTime"), least, kMaxMaxTime);
    object.appId = checked.Digits("AppID", Column(row, "AppID"), 0, kMaxAppId);
    // The VlanPriority column holds the VLAN ID, so it is checked against 4095 and stored by
    // meaning; the VlanID column holds the priority, 0 to 7.
    object.SetVlanId(checked.Digits("VlanPriority", Column(row, "VlanPriority"), 0, kMaxVlanId));
    object.SetVlanPriority(checked.Digits("VlanID", Column(row, "VlanID"), 0, kMaxVlanPriority));
    return object;
}
