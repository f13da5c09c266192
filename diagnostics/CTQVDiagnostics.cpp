#include "CTQVDiagnostics.h"

#include "GaugewickTexts.h"
#include "LoadXml.h"
#include "PerRequestTransport.h"
#include "UiServices.h"

#include <cstring>
#include <iterator>

namespace {

// The text that starts `skip` characters after the first `key` from `pos` and runs up to the next
// double quote; pos moves to its start. False when the key or the quote is missing.
bool QuotedAfter(const std::string& reply, const char* key, size_t skip, size_t& pos, std::string& out)
{
    size_t match = reply.find(key, pos);
    if (match == std::string::npos)
        return false;
    size_t start = match + skip;
    size_t end = reply.find('"', start);
    if (end == std::string::npos)
        return false;
    out = reply.substr(start, end - start);
    pos = start;
    return true;
}

// Pairs of quoted texts: each entry begins at `first` with `second` after it; reading stops at
// the first search text or closing quote that is missing.
void ReadPairs(const std::string& reply, const char* first, size_t firstSkip, const char* second,
               size_t secondSkip, std::vector<std::pair<std::string, std::string>>& out)
{
    size_t pos = 0;
    std::string a, b;
    while (QuotedAfter(reply, first, firstSkip, pos, a) && QuotedAfter(reply, second, secondSkip, pos, b))
        out.emplace_back(a, b);
}

std::string LocalName(const pugi::xml_node& node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

enum class ReadResult { Read, Skipped, TooDeep };

ReadResult ReadNode(const pugi::xml_node& element, CTQVDiagnostics::_DIAG_NODE& node, int depth);

// Reads the element children of parent as nodes at the given depth (1 below the root); false when
// the reply nests deeper than the limit.
bool ReadChildren(const pugi::xml_node& parent, std::vector<CTQVDiagnostics::_DIAG_NODE>& nodes, int depth)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (depth > CTQVDiagnostics::kMaxNodeDepth)
            return false;
        CTQVDiagnostics::_DIAG_NODE node;
        ReadResult result = ReadNode(child, node, depth);
        if (result == ReadResult::TooDeep)
            return false;
        if (result == ReadResult::Read)
            nodes.push_back(std::move(node));
    }
    return true;
}

// The value of attribute `last` when present, else of `first`, else the fallback.
std::string Replaced(const pugi::xml_node& element, const std::string& fallback, const char* first,
                     const char* last)
{
    if (pugi::xml_attribute a = element.attribute(last))
        return a.value();
    if (pugi::xml_attribute a = element.attribute(first))
        return a.value();
    return fallback;
}

// A "DV" element is a value (skipped without "id" or "value"); any other element a group.
ReadResult ReadNode(const pugi::xml_node& element, CTQVDiagnostics::_DIAG_NODE& node, int depth)
{
    if (LocalName(element) == "DV") {
        pugi::xml_attribute id = element.attribute("id");
        pugi::xml_attribute value = element.attribute("value");
        if (!id || !value)
            return ReadResult::Skipped;
        node.id = id.value();
        node.label = Replaced(element, node.id, "desc", "description");
        node.value = value.value();
        node.valueText = Replaced(element, node.value, "vdesc", "vdescription");
        return ReadResult::Read;
    }
    node.label = Replaced(element, LocalName(element), "desc", "description");
    node.id = node.value = node.valueText = node.label;
    return ReadChildren(element, node.children, depth + 1) ? ReadResult::Read : ReadResult::TooDeep;
}

} // namespace

bool CTQVDiagnostics::IsSafeRequestText(const std::string& text)
{
    for (unsigned char c : text)
        if (c == '&' || c == '=' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool CTQVDiagnostics::Transact(const std::string& request, std::string& reply,
                               const std::string& endMarker)
{
    connectFailed_ = false;
    PerRequestResult result = PerRequestTransact(host_, request, reply, endMarker);
    if (result.connectFailed) {
        connectFailed_ = true;
        Ui().MessageBox(kConnectionFailed, kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    return result.answered;
}

void CTQVDiagnostics::ReadRunningDrivers(const std::string& reply, DriverList& drivers)
{
    std::vector<std::pair<std::string, std::string>> pairs;   // (name, resource)
    ReadPairs(reply, "driver name=", 13, "resource=", 10, pairs);
    for (auto& [name, resource] : pairs)
        if (IsSafeRequestText(name) && IsSafeRequestText(resource))
            drivers.emplace_back(resource, name);
}

void CTQVDiagnostics::ReadDiagIndex(const std::string& reply, std::vector<_DIAG_CODE>& codes)
{
    std::vector<std::pair<std::string, std::string>> pairs;   // (code, description)
    ReadPairs(reply, "diagcode code=", 15, "description=", 13, pairs);
    for (auto& [code, description] : pairs)
        if (IsSafeRequestText(code))
            codes.push_back({code, description});
}

bool CTQVDiagnostics::GetRunningDrivers(DriverList& drivers)
{
    std::string reply;
    if (!Transact("trn=getrunningdrivers", reply, "</runningdrivers>"))
        return false;
    ReadRunningDrivers(reply, drivers);
    return true;
}

bool CTQVDiagnostics::GetDiagIndex(const std::string& resource, const std::string& driver,
                                   std::vector<_DIAG_CODE>& codes)
{
    std::string reply;
    std::string request = "trn=getdiagnostics&resource=" + resource + "&driver=" + driver +
                          "&diagcode=getindex";
    if (!Transact(request, reply, "</getindex>"))
        return false;
    ReadDiagIndex(reply, codes);
    return true;
}

std::string CTQVDiagnostics::EndMarkerFor(const std::string& code)
{
    size_t p = code.find('[');
    if (p != std::string::npos && p >= 1)
        return "</" + code.substr(0, p) + ">";
    if (code == "geteipsstatus")
        return "</getstatus>";
    return "</" + code + ">";
}

bool CTQVDiagnostics::ParseDiagnosticsReply(const std::string& reply, std::vector<_DIAG_NODE>& nodes)
{
    pugi::xml_document doc;
    if (!ParseXmlDocument(reply, doc, false))
        return false;
    // The first child node is the root whatever its kind: after a declaration or a comment
    // there is nothing to read.
    pugi::xml_node root = doc.first_child();
    if (!root)
        return false;
    std::vector<_DIAG_NODE> read;
    if (!ReadChildren(root, read, 1))
        return false;
    nodes.insert(nodes.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

bool CTQVDiagnostics::GetDiagnostics(const std::string& resource, const std::string& driver,
                                     const std::string& code, std::vector<_DIAG_NODE>& nodes)
{
    std::string reply;
    std::string request =
        "trn=getdiagnostics&resource=" + resource + "&driver=" + driver + "&diagcode=" + code;
    if (!Transact(request, reply, EndMarkerFor(code)))
        return false;
    return ParseDiagnosticsReply(reply, nodes);
}
