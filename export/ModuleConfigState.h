#pragma once
// The working state of one module configuration run: the rows read from the project database,
// the type tables built from them, the per-tag types, the published members and the connection
// count. The writer, the layout-only pass and the Logix export each hold one and pass it on.
#include "_COMMAND_PARENT.h"
#include "_DATASET_ROW.h"
#include "_FCDA_OBJECT_ROW.h"
#include "_GOOSE_OBJECT_ROW.h"
#include "_GOOSE_ROW.h"
#include "_LDNAME_ROW.h"
#include "_REPORT_ROW.h"
#include "_SECURITY_ROW.h"
#include "_TAG_ROW.h"

#include <array>
#include <map>
#include <string>
#include <vector>

struct PublishedMember {
    std::string type;  // "PubWithQ_..." or a basic type
    std::string name;  // "B%04d" or "I%04d"
};

struct ModuleConfigState {
    std::vector<_TAG_ROW> TagRows;
    std::vector<_REPORT_ROW> ReportRows;
    std::vector<_GOOSE_ROW> GooseRows;
    std::vector<_COMMAND_PARENT> CommandParents;
    std::string ServerIedName;
    std::vector<_DATASET_ROW> DatasetRows;
    std::vector<_FCDA_OBJECT_ROW> FcdaObjectRows;
    std::vector<_GOOSE_OBJECT_ROW> GooseObjectRows;
    std::vector<_LDNAME_ROW> LdNameRows;
    std::vector<_SECURITY_ROW> SecurityRows;

    std::vector<std::string> TypeNames;
    std::vector<std::string> TagEntries;  // "type|tag name|code"
    std::map<std::string, int> IecTypeCodes;
    std::map<std::string, int> TypeSizes;
    std::map<std::string, int> TypeAlignments;
    std::map<std::string, int> TypeRawSizes;
    std::map<std::string, std::vector<std::string>> TypeMemberTypes;    // "name_type[dim]"
    std::map<std::string, std::vector<std::string>> TypeMemberNames;
    std::map<std::string, std::vector<std::string>> TypeMemberLayouts;  // "type#name#dim"
    std::map<std::string, std::string> TagTypes;
    std::map<std::string, std::string> TagBaseTypes;
    std::vector<_FCDA_OBJECT_ROW> PublishedFcdaRows;
    std::vector<PublishedMember> PublishedMembers;

    int ConnectionCount = 0;
    bool HasInputConnections = false;
    bool HasCommandConnections = false;
    std::vector<std::string> ExplicitDataList;
    // Per high-priority connection: first and last index of GooseRows, CommandParents and
    // PublishedMembers placed in it; -1 for none.
    std::map<int, std::array<int, 6>> HighPriorityConnectionRanges;

    void Reset() { *this = ModuleConfigState(); }
};
