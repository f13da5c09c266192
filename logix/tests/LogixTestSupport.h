#pragma once
// Helpers of the Logix file tests.
#include "ModuleExtension.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of node, names and values in their order.
inline Attributes AttributesOf(pugi::xml_node node)
{
    Attributes result;
    for (pugi::xml_attribute a : node.attributes())
        result.emplace_back(a.name(), a.value());
    return result;
}

// A local time of the calendar (month 1 to 12), daylight saving time as the zone has it.
inline std::tm LocalTm(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return local;
}

// No registered module extension and no profile folder for the lifetime of the object.
class ScopedNoModuleExtension {
public:
    ScopedNoModuleExtension()
    {
        if (const char* dir = std::getenv("ORVANTA_ADDON_PROFILE_DIR"))
            savedDir_ = dir;
        unsetenv("ORVANTA_ADDON_PROFILE_DIR");
        RegisterModuleExtension(nullptr);
    }
    ~ScopedNoModuleExtension()
    {
        RegisterModuleExtension(nullptr);
        if (savedDir_)
            setenv("ORVANTA_ADDON_PROFILE_DIR", savedDir_->c_str(), 1);
        else
            unsetenv("ORVANTA_ADDON_PROFILE_DIR");
    }
    ScopedNoModuleExtension(const ScopedNoModuleExtension&) = delete;
    ScopedNoModuleExtension& operator=(const ScopedNoModuleExtension&) = delete;

private:
    std::optional<std::string> savedDir_;
};

// Answers GetModuleLocation with the texts it was given, or fails the call.
class FakeModuleExtension : public IModuleExtension {
public:
    FakeModuleExtension(std::string location, std::string slot, std::string name, bool answers = true)
        : location_(std::move(location)), slot_(std::move(slot)), name_(std::move(name)), answers_(answers)
    {
    }
    bool GetProjectSignature(std::string&) override { return false; }
    bool GetModuleAddresses(uint32_t&, uint32_t&, uint32_t&) override { return false; }
    bool GetModuleLocation(std::string& location, std::string& slot, std::string& name) override
    {
        ++calls;
        if (!answers_)
            return false;
        location = location_;
        slot = slot_;
        name = name_;
        return true;
    }
    bool IsNewModule(bool&) override { return false; }
    bool IsOnline(bool&) override { return false; }
    bool SetConfiguration(const std::string&, const std::vector<uint8_t>&) override { return false; }

    int calls = 0;

private:
    std::string location_, slot_, name_;
    bool answers_;
};
