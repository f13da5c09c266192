#include "PublishingRows.h"

#include "TextNumbers.h"

namespace {

std::string ColumnText(const ProjectDatabase::Row& row, const char* column)
{
    return row.Text(row.ColumnIndex(column));
}

int ColumnInt(const ProjectDatabase::Row& row, const char* column)
{
    return LeadingInt(ColumnText(row, column));
}

} // namespace

_DATASET_ROW DatasetRowFrom(const ProjectDatabase::Row& row)
{
    _DATASET_ROW dataset;
    dataset.name = ColumnText(row, "Name");
    dataset.fcdaObjectCount = ColumnInt(row, "FCDAObjectCount");
    dataset.byteCount = ColumnInt(row, "ByteCount");
    dataset.description = ColumnText(row, "Description");
    return dataset;
}

_FCDA_OBJECT_ROW FcdaObjectRowFrom(const ProjectDatabase::Row& row)
{
    _FCDA_OBJECT_ROW group;
    group.datasetName = ColumnText(row, "DatasetName");
    group.tagName = ColumnText(row, "TagName");
    group.path61850 = ColumnText(row, "Path_61850");
    group.dataType = ColumnText(row, "Datatype");
    group.dataCount = ColumnInt(row, "DataCount");
    group.startOffset = ColumnInt(row, "StartOffset");
    group.isStVal = ColumnInt(row, "Is_stVal");
    group.isKvx38d61850z = ColumnInt(row, "Is_kvx38d_61850z");
    group.dataAttributeCount = ColumnInt(row, "DataAttributeCount");
    group.byteCount = ColumnInt(row, "ByteCount");
    group.tagDbRange = ColumnText(row, "TagDbRange");
    group.fcdaRange61850 = ColumnText(row, "FcdaRange_61850");
    return group;
}

_GOOSE_OBJECT_ROW GooseObjectRowFrom(const ProjectDatabase::Row& row)
{
    _GOOSE_OBJECT_ROW object;
    object.gooseName = ColumnText(row, "GooseName");
    object.description = ColumnText(row, "Description");
    object.datasetName = ColumnText(row, "DatasetName");
    object.gooseId = ColumnText(row, "GooseID");
    object.minTime = ColumnText(row, "MinTime");
    object.maxTime = ColumnText(row, "MaxTime");
    object.configRev = ColumnText(row, "ConfigRev");
    object.macAddress = ColumnText(row, "MacAddress");
    object.appId = ColumnText(row, "AppID");
    object.vlanPriority = ColumnText(row, "VlanPriority");
    object.vlanId = ColumnText(row, "VlanID");
    return object;
}
