#pragma once
// Helpers of the Logix file tests.
#include "ModuleExtension.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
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

// The member a per-IED rung writes, the type of the instruction parameter it starts from and its
// copy length (0 for a BOOL).
struct RungDestination {
    std::string parameterType;
    std::string path;
    int length;
};

// Resolves every destination of the per-IED rungs in the data types of the same file, name by
// name exactly as written.
class MemberPathResolver {
public:
    explicit MemberPathResolver(pugi::xml_document& file)
    {
        for (pugi::xpath_node type : file.select_nodes("//DataTypes/DataType"))
            for (pugi::xml_node m : type.node().child("Members").children())
                members_[type.node().attribute("Name").value()][m.attribute("Name").value()] = {
                    m.attribute("DataType").value(), m.attribute("Dimension").as_int()};
    }

    // The member's dimension when the path resolves from parameterType; -1 when it does not.
    int Resolve(const std::string& parameterType, const std::string& path) const
    {
        std::string type = parameterType;
        int dimension = 0;
        std::size_t start = path.find('.');
        while (start != std::string::npos) {
            std::size_t end = path.find('.', start + 1);
            std::string name = path.substr(start + 1, end == std::string::npos ? end : end - start - 1);
            auto owner = members_.find(type);
            if (owner == members_.end())
                return -1;
            auto member = owner->second.find(name);
            if (member == owner->second.end())
                return -1;
            type = member->second.first;
            dimension = member->second.second;
            start = end;
        }
        return members_.count(type) ? -1 : dimension;  // a value of an elementary type
    }

    // The destination resolves from its parameter's type; a copy's length is the member's size.
    void Check(const RungDestination& d) const
    {
        int dimension = Resolve(d.parameterType, d.path);
        EXPECT_GE(dimension, 0) << d.path << " does not resolve in " << d.parameterType;
        if (d.length > 0) {
            EXPECT_EQ(d.length, std::max(dimension, 1)) << d.path;
        }
    }

private:
    std::map<std::string, std::map<std::string, std::pair<std::string, int>>> members_;
};

// The destination of a per-IED rung and its copy length (0 for a BOOL).
inline std::pair<std::string, int> Destination(const std::string& rung)
{
    std::smatch m;
    if (std::regex_match(rung, m, std::regex("XIC\\(Connection_\\d{3}\\[\\d+\\]\\.0\\)OTE\\(([^)]+)\\);")))
        return {m[1], 0};
    if (std::regex_match(rung, m, std::regex("COP\\(Connection_\\d{3}\\[\\d+\\],([^,\\[]+)(\\[0\\])?,(\\d+)\\);")))
        return {m[1], std::stoi(m[3])};
    ADD_FAILURE() << "not a copy rung: " << rung;
    return {};
}

// The destinations of the rungs of every per-IED instruction, in file order.
inline std::vector<RungDestination> IedRungDestinations(pugi::xml_document& file)
{
    std::vector<RungDestination> destinations;
    for (pugi::xpath_node aoi : file.select_nodes("//AddOnInstructionDefinition[position() > 1]")) {
        std::map<std::string, std::string> parameterTypes;
        for (pugi::xml_node p : aoi.node().child("Parameters").children())
            parameterTypes[p.attribute("Name").value()] = p.attribute("DataType").value();
        for (pugi::xpath_node rung : aoi.node().select_nodes("Routines/Routine/RLLContent/Rung/Text")) {
            auto [path, length] = Destination(rung.node().text().get());
            std::string parameter = path.substr(0, path.find('.'));
            EXPECT_TRUE(parameterTypes.count(parameter)) << path;
            destinations.push_back({parameterTypes[parameter], path, length});
        }
    }
    return destinations;
}
