/*
 * Keeps settings as a map of sections, each a map of keys to string values, where section and key
 * names compare without regard to letter case. Reads fall back to the caller's default when a
 * section or key is absent, and every change goes through the virtual Store. In IniProfile, Store
 * rewrites the whole file: the constructor loads the file through Parse, and Text turns the map
 * back into INI text. AppProfile and SetAppProfile share one process-wide profile, which is an
 * empty MemoryProfile until another is installed.
 */
#include "Profile.h"

#include "Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>

bool Profile::NoCase::operator()(const std::string& a, const std::string& b) const
{
    // strcasecmp gives a strict ordering that ignores letter case, so "Mapper" and "mapper" land
    // on the same map entry.
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::string Profile::GetString(const std::string& section, const std::string& key,
                               const std::string& fallback) const
{
    auto s = sections_.find(section);
    if (s == sections_.end())
        return fallback;
    auto v = s->second.find(key);
    return v == s->second.end() ? fallback : v->second;
}

int Profile::GetInt(const std::string& section, const std::string& key, int fallback) const
{
    auto s = sections_.find(section);
    if (s == sections_.end())
        return fallback;
    auto v = s->second.find(key);
    if (v == s->second.end())
        return fallback;
    char* end = nullptr;
    // Base 0 lets strtol take decimal, "0x" hex or leading-zero octal, so "0x10" reads as 16; text
    // after the digits is ignored, so "12abc" gives 12.
    long value = std::strtol(v->second.c_str(), &end, 0);
    // An end pointer that did not move means no digits were read, as with "abc", so the fallback
    // is returned.
    if (end == v->second.c_str())
        return fallback;
    return static_cast<int>(value);
}

bool Profile::Has(const std::string& section, const std::string& key) const
{
    auto s = sections_.find(section);
    return s != sections_.end() && s->second.count(key) != 0;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // Line breaks would break the file's lines; the registry kept them, we fold them to spaces.
    std::string clean = value;
    for (char& c : clean)
        if (c == '\n' || c == '\r')
            c = ' ';
    // operator[] creates a missing section; when the key already exists under another spelling,
    // the map keeps the first spelling and replaces only the value.
    sections_[section][key] = clean;
    // The stored value stays changed in memory even when Store fails; only the return value
    // reports the failure.
    return Store();
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::Remove(const std::string& section, const std::string& key)
{
    auto s = sections_.find(section);
    // Removing an absent key counts as success and skips Store, so nothing is written.
    if (s == sections_.end() || s->second.erase(key) == 0)
        return true;
    return Store();
}

std::vector<std::string> Profile::Keys(const std::string& section) const
{
    std::vector<std::string> keys;
    auto s = sections_.find(section);
    if (s != sections_.end())
        for (const auto& kv : s->second)
            keys.push_back(kv.first);
    return keys;
}

IniProfile::IniProfile(std::string path) : path_(std::move(path))
{
    std::ifstream in(path_, std::ios::binary);
    // A missing file leaves sections_ empty and reports no error.
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        Parse(ss.str());
    }
}

static std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

void IniProfile::Parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        // A header needs brackets at both ends after trimming; "[A" falls through to the '=' test
        // below.
        if (t.front() == '[' && t.back() == ']') {
            section = Trim(t.substr(1, t.size() - 2));
            continue;
        }
        // The line is split at its first '=', so a value may itself contain '='. Keys seen before
        // any header go to the section named "", and a repeated key keeps its last value.
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        sections_[section][Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
    }
}

std::string IniProfile::Text() const
{
    std::string out;
    for (const auto& s : sections_) {
        // The "" section is written as "[]", which Parse reads back as the empty name, so the text
        // round-trips.
        out += "[" + s.first + "]\n";
        for (const auto& kv : s.second)
            out += kv.first + "=" + kv.second + "\n";
        out += "\n";
    }
    return out;
}

bool IniProfile::Store()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path_);
    // Parent folders are created first because the atomic write fails when the folder is missing.
    // Any error here is ignored and shows up as a failed write instead.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    return WriteFileAtomically(path_, Text());
}

std::string ProfilePath(const std::string& vendorKey, const std::string& program)
{
    return UserConfigFolder() + "/" + vendorKey + "/" + program + ".ini";
}

namespace {
std::shared_ptr<Profile>& CurrentProfile()
{
    // The default profile is built on the first call.
    static std::shared_ptr<Profile> current = std::make_shared<MemoryProfile>();
    return current;
}
} // namespace

Profile& AppProfile()
{
    return *CurrentProfile();
}

std::shared_ptr<Profile> SetAppProfile(std::shared_ptr<Profile> profile)
{
    // The old profile is copied out before it is replaced, so it stays alive for the caller. A
    // null argument installs a fresh, empty MemoryProfile.
    auto previous = CurrentProfile();
    CurrentProfile() = profile ? std::move(profile) : std::make_shared<MemoryProfile>();
    return previous;
}
