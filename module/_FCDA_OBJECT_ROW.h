#pragma once
// One member of a published dataset (project database table "FCDAObject").
#include <string>

struct _FCDA_OBJECT_ROW {
    std::string datasetName;
    std::string tagName;
    std::string path61850;
    std::string dataType;      // a module or Logix basic type name ("BOOL", "INT", ...)
    int dataCount = 0;
    int startOffset = 0;       // the row covers values startOffset .. startOffset + dataCount - 1
    int isStVal = 0;
    int isKvx38d61850z = 0;    // 1: plain values; otherwise values with quality
    int dataAttributeCount = 0;
    int byteCount = 0;
    std::string tagDbRange;
    std::string fcdaRange61850;
};
