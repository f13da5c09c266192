/*
 * Turns a DeviceDragPayload into line-based text and back. Encode writes kind and inGroup, then
 * every field listed by TextFields, then one gse line per address. Decode splits the text into
 * lines and tab-separated parts and unescapes each value. It fills the same TextFields pointers by
 * key and requires a valid kind at the end.
 */
#include "DeviceDragPayload.h"

#include <charconv>
#include <vector>

namespace {

// Each character is mapped on its own: a value holding "a", a tab and "b" becomes "a\tb" as four
// characters, so raw tabs and line feeds appear only as separators.
std::string Escape(const std::string& value)
{
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

// A backslash at the very end, or followed by anything but a backslash, "t" or "n", makes the
// whole value invalid.
std::optional<std::string> Unescape(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Empty fields are kept: "a", two tabs, "b" gives {"a", "", "b"}; a line without a tab gives one
// part.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

void AddLine(std::string& text, const char* key, const std::string& value)
{
    text += key;
    text += '\t';
    text += Escape(value);
    text += '\n';
}

}  // namespace

DeviceDragPayload DeviceDragPayload::ForIed(const std::string& sclFilePath, const CConnectedAP& accessPoint,
                                            const std::string& group, bool inGroup)
{
    DeviceDragPayload payload;
    payload.kind = DeviceKind::Ied;
    payload.group = group;
    payload.inGroup = inGroup;
    payload.sclFilePath = sclFilePath;
    payload.accessPoint = accessPoint;
    return payload;
}

DeviceDragPayload DeviceDragPayload::ForController(DeviceKind kind)
{
    DeviceDragPayload payload;
    payload.kind = kind;
    return payload;
}

std::vector<std::pair<const char*, std::string*>> DeviceDragPayload::TextFields()
{
    CConnectedAP& ap = accessPoint;
    return {
        {"group", &group},           {"sclFilePath", &sclFilePath},
        {"iedName", &ap.ied.name},   {"manufacturer", &ap.ied.manufacturer},
        {"type", &ap.ied.type},      {"desc", &ap.ied.desc},
        {"ip", &ap.ip},              {"subnet", &ap.subnet},
        {"gateway", &ap.gateway},    {"apTitle", &ap.apTitle},
        {"aeQualifier", &ap.aeQualifier}, {"psel", &ap.psel},
        {"ssel", &ap.ssel},          {"tsel", &ap.tsel},
    };
}

std::string DeviceDragPayload::Encode() const
{
    std::string text;
    AddLine(text, "kind", std::to_string(static_cast<int>(kind)));
    AddLine(text, "inGroup", inGroup ? "1" : "0");
    // TextFields hands out non-const pointers, so the fields are read through a copy of this const
    // payload.
    DeviceDragPayload copy = *this;
    for (const auto& [key, field] : copy.TextFields())
        AddLine(text, key, *field);
    for (const auto& [iedName, blocks] : accessPoint.gseAddresses.ToMap())
        for (const auto& [block, mac] : blocks)
            text += "gse\t" + Escape(iedName) + '\t' + Escape(block) + '\t' + Escape(mac) + '\n';
    return text;
}

std::optional<DeviceDragPayload> DeviceDragPayload::Decode(const std::string& text)
{
    DeviceDragPayload payload;
    GseAddressMap gseAddresses;
    bool haveKind = false;
    // The pointers refer to payload's own fields, so each match below writes straight into the
    // result.
    const auto texts = payload.TextFields();

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Skips blank lines, including the one after the final line feed.
        if (line.empty())
            continue;
        std::vector<std::string> parts = SplitTabs(line);
        if (parts.size() < 2)
            return std::nullopt;
        std::vector<std::string> values;
        for (size_t i = 1; i < parts.size(); ++i) {
            std::optional<std::string> value = Unescape(parts[i]);
            if (!value)
                return std::nullopt;
            values.push_back(std::move(*value));
        }
        const std::string& key = parts[0];
        if (key == "gse") {
            if (values.size() != 3)
                return std::nullopt;
            // A repeated IED and block pair keeps the last MAC address.
            gseAddresses[values[0]][values[1]] = values[2];
            continue;
        }
        if (values.size() != 1)
            return std::nullopt;
        const std::string& value = values[0];
        if (key == "kind") {
            const char* last = value.data() + value.size();
            int number = 0;
            // The whole value must be a decimal int: "4" passes, "4x" or "" is rejected.
            auto [ptr, error] = std::from_chars(value.data(), last, number);
            if (error != std::errc() || ptr != last || value.empty())
                return std::nullopt;
            payload.kind = static_cast<DeviceKind>(number);
            haveKind = true;
        } else if (key == "inGroup") {
            // Any value other than "1" reads as false.
            payload.inGroup = value == "1";
        } else {
            // A key matching no field is skipped; when a key repeats, its last line wins.
            for (const auto& [name, field] : texts)
                if (key == name)
                    *field = value;
        }
    }
    // Only an IED or a controller model is accepted, so "kind\t0" alone yields nothing.
    const bool knownKind = payload.kind == DeviceKind::Ied || IsControllerModel(payload.kind);
    if (!haveKind || !knownKind)
        return std::nullopt;
    payload.accessPoint.gseAddresses = GseAddressSnapshot(gseAddresses);
    return payload;
}
