#pragma once
// One event of the module's cached event log, as the "geteventlogcache" reply carries it: the six
// attribute texts, unchanged, and the records of its child elements.
#include <pugixml.hpp>

#include <string>
#include <vector>

struct EventRecord {
    std::string dateTime;
    std::string eventLevel;
    std::string sourceID;
    std::string resourceID;
    std::string messageID;
    std::string message;
    std::vector<EventRecord> children;
};

// Reads the six attributes of an element into record; any element other than "messageData"
// also gets its child elements as child records, by the same rule. False when the element has no
// name or lacks one of the attributes (record is then left unspecified).
bool ParseEventLogReply(const pugi::xml_node& element, EventRecord& record);

// The records of a whole reply: the log element is the node after the document's first node
// (the declaration); its children are read in document order and those that cannot be read are
// skipped. The reply's bytes are taken as UTF-8 where valid, else as Windows-1252, whatever the
// declaration says. False when the reply is not a well-formed document without DOCTYPE or has
// no node after its first one.
bool ReadEventLogReply(const std::string& reply, std::vector<EventRecord>& records);
