#pragma once
// Stands in for the per-user registry profile of the original programs (CWinApp::GetProfileString
// and friends). Sections and keys keep the registry's names and compare without regard to case.
// IniProfile keeps them in one INI file per program; MemoryProfile serves tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

class Profile {
public:
    virtual ~Profile() = default;

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback = std::string()) const;
    int GetInt(const std::string& section, const std::string& key, int fallback) const;
    bool Has(const std::string& section, const std::string& key) const;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool Remove(const std::string& section, const std::string& key);
    std::vector<std::string> Keys(const std::string& section) const;

protected:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, NoCase>;
    std::map<std::string, Section, NoCase> sections_;

    // Called after every change; a file-backed profile writes itself out.
    virtual bool Store() { return true; }
};

class MemoryProfile : public Profile {};

class IniProfile : public Profile {
public:
    // Reads the file when it exists; a missing or unreadable file gives an empty profile.
    explicit IniProfile(std::string path);
    const std::string& Path() const { return path_; }
    // The INI text of the whole profile.
    std::string Text() const;
    // Parses INI text into this profile (comments start with ';' or '#').
    void Parse(const std::string& text);

protected:
    bool Store() override;

private:
    std::string path_;
};

// $XDG_CONFIG_HOME/<vendor>/<program>.ini, default ~/.config/<vendor>/<program>.ini.
std::string ProfilePath(const std::string& vendorKey, const std::string& program);

// The profile of the running program; a MemoryProfile until one is installed.
Profile& AppProfile();
std::shared_ptr<Profile> SetAppProfile(std::shared_ptr<Profile> profile);
