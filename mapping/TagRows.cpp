#include "TagRows.h"

// Turns one TAGs database row into a _TAG_ROW. Text columns are copied as they are met. The four
// numeric columns are first gathered as text, then converted and range-checked through CheckedRow,
// which is given the table and tag names.
_TAG_ROW TagRowFrom(const ProjectDatabase::Row& row)
{
    _TAG_ROW tag;
    CheckedRow::Text isInGroup, isParent, isCmdTag, connNum;
    row.ForEachColumn([&](const std::string& name, const std::string& value) {
        if (name == "MMSPath") tag.mmsPath = value;
        else if (name == "tagName") tag.tagName = value;
        else if (name == "dataType") tag.dataType = value;
        else if (name == "DOType") tag.doType = value;
        else if (name == "ctrlModel") tag.ctrlModel = value;
        else if (name == "IEDName") tag.iedName = value;
        else if (name == "groupName") tag.groupName = value;
        else if (name == "nonIndexReportName") tag.nonIndexReportName = value;
        else if (name == "isInGroup") isInGroup = value;
        else if (name == "isParent") isParent = value;
        else if (name == "isCmdTag") isCmdTag = value;
        else if (name == "connNum") connNum = value;
    });
    // Built after the column loop, so the tag name is already known whichever column order the row
    // has.
    const CheckedRow checked("TAGs", tag.tagName);
    tag.isInGroup = checked.Int("isInGroup", isInGroup, 0, 1) != 0;
    // isParent accepts only 0, 1 or 3, not 2.
    tag.isParent = checked.OneOf("isParent", isParent, {0, 1, 3});
    tag.isCmdTag = checked.Int("isCmdTag", isCmdTag, 0, 1);
    // connNum is range-checked but not stored in the tag.
    checked.Int("connNum", connNum, 0, kMostConnections);
    return tag;
}
