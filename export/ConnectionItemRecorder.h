#pragma once
// Records, for the Logix export, the values of the normal-priority connections: the items placed
// in each connection's input image, the items kept out of them, the entries the data types are
// built from and the group of every IED with a placed value.
#include "L5xExportState.h"
#include "ModuleConfigState.h"

#include <set>
#include <string>
#include <vector>

class ConnectionItemRecorder {
public:
    enum class Pass { Tags, Reports };

    ConnectionItemRecorder(const ModuleConfigState& state, L5xExportState& l5x) : state_(state), l5x_(l5x) {}

    // A new connection: the groups and relative paths seen so far are forgotten.
    void ConnectionStarted();
    // A value of type placed at offset of the connection's input image. entrySize is 0 when the
    // tag has no type of its own and type is the row's DO type.
    void ValuePlaced(Pass pass, const std::string& tagName, const std::string& group, const std::string& type,
                     int entrySize, int offset, const std::string& connectionLabel);
    // A value kept out of the images.
    void ValueKeptOut(const std::string& tagName, const std::string& type, int entrySize);

    // "IED$LD$..." with its second field cut to 10 characters when it is longer than 20.
    static std::string ConnectionPath(const std::string& tagName);

private:
    struct Member {
        std::string name;
        std::string type;
    };
    std::vector<Member> MembersOf(const std::string& tagName) const;
    int RawSize(const std::string& type) const;
    void AddTypeItems(Pass pass, bool structured, const std::string& tagName, const std::string& group,
                      const std::vector<std::string>& entries);

    struct PassSets {
        std::set<std::string> groups;
        std::set<std::string> relativePaths;
    };

    const ModuleConfigState& state_;
    L5xExportState& l5x_;
    PassSets sets_[2];
    // Member entries (after the IED name) of grouped structures of the tag pass already given
    // to TypeItems, and the groups those structures belonged to.
    std::set<std::string> memberList_;
    std::set<std::string> structureGroups_;
};
