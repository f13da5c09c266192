/*
 * Turns an event log reply into a tree of EventRecord: the text is converted from eight-bit to
 * UTF-8 and parsed, each element under the log becomes a record when it has all six attributes,
 * and its element children become child records recursively. A record missing an attribute is
 * dropped with its subtree while its siblings are still read.
 */
#include "EventRecord.h"

#include "LoadXml.h"
#include "TextEncoding.h"

namespace {

bool ReadAttributes(const pugi::xml_node& element, EventRecord& record)
{
    struct Field {
        const char* name;
        std::string EventRecord::*text;
    };
    // Fills each string field through its member pointer; the first missing attribute stops with
    // false, leaving earlier fields already written.
    static const Field kFields[] = {
        {"dateTime", &EventRecord::dateTime},     {"eventLevel", &EventRecord::eventLevel},
        {"sourceID", &EventRecord::sourceID},     {"resourceID", &EventRecord::resourceID},
        {"messageID", &EventRecord::messageID},   {"message", &EventRecord::message},
    };
    for (const Field& field : kFields) {
        pugi::xml_attribute attribute = element.attribute(field.name);
        if (!attribute)
            return false;
        record.*field.text = attribute.value();
    }
    return true;
}

// Child records deeper than this are not read, so that a hostile reply cannot exhaust the stack.
constexpr int kMaxDepth = 64;

bool ParseElement(const pugi::xml_node& element, EventRecord& record, int depth)
{
    if (*element.name() == '\0' || !ReadAttributes(element, record))
        return false;
    record.children.clear();
    // messageData children are not records, and at depth 64 children are skipped while the record
    // itself is kept.
    if (std::string_view(element.name()) == "messageData" || depth >= kMaxDepth)
        return true;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        EventRecord childRecord;
        if (ParseElement(child, childRecord, depth + 1))
            record.children.push_back(std::move(childRecord));
    }
    return true;
}

} // namespace

bool ParseEventLogReply(const pugi::xml_node& element, EventRecord& record)
{
    return ParseElement(element, record, 0);
}

bool ReadEventLogReply(const std::string& reply, std::vector<EventRecord>& records)
{
    pugi::xml_document doc;
    if (!ParseXmlDocument(EightBitToUtf8(reply), doc, false, pugi::encoding_utf8))
        return false;
    // The second top-level node is taken as the log; with fewer than two the reply is refused.
    pugi::xml_node log = doc.first_child().next_sibling();
    if (!log)
        return false;
    // Cleared only once the log is found, so a refused reply leaves the caller's list untouched.
    records.clear();
    for (pugi::xml_node node = log.first_child(); node; node = node.next_sibling()) {
        EventRecord record;
        if (ParseEventLogReply(node, record))
            records.push_back(std::move(record));
    }
    return true;
}
