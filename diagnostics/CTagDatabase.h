#pragma once
// What Gaugewick knows of the connected module's tags: the structured types and the configured
// tags of its running configuration, and the grid rows whose values the poll fetches.
#include "CTagGrid.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct TagTypeMember {
    std::string typeName;
    std::string memberName;
    int elementCount = 0;
};

struct TagTypeDef {
    std::vector<TagTypeMember> members;
    std::string name;
};

struct ConfiguredTag {
    std::string group;   // the name before its first "$"
    std::string name;
    std::string type;
};

class CTagDatabase {
public:
    static constexpr int kMissingSection = -999;
    static constexpr size_t kBatchText = 900;

    // The module did not answer the connection test of a poll.
    struct ConnectionLost {};

    // Downloads the module's configuration and reads its types and tags: 0, the download's
    // failure value, or kMissingSection. LastError() tells why it failed.
    int Load(const char* address);
    const std::string& LastError() const { return lastError_; }

    const TagTypeDef* FindType(const std::string& name) const;
    const std::map<std::string, TagTypeDef>& Types() const { return types_; }
    const std::vector<ConfiguredTag>& ConfiguredTags() const { return configured_; }
    void ClearConfiguredTags() { configured_.clear(); }

    // The cell index of the grid shown (nothing while no view was loaded).
    Tag* FindCell(const std::string& name) const;
    void AddCell(const std::string& name, Tag* cell);
    void RemoveCell(const std::string& name);
    void ClearCells();

    CTagGrid* Grid() const { return grid_; }
    // A grid that goes away is no longer polled.
    void ForgetGrid(const CTagGrid* grid)
    {
        if (grid_ == grid)
            grid_ = nullptr;
    }
    // Fills the grid with one row per tag of the view and indexes them.
    void LoadTagView(CTagGrid* grid, const std::vector<ConfiguredTag>& view);
    // Fetches and shows the values of grid rows first to last; throws ConnectionLost when the
    // module does not answer a connection test.
    void PollValues(int first, int last);
    // The poll of rows just inserted by an expansion: a lost connection is handed to the poll
    // failure handler in place of the exception.
    void PollExpansion(int first, int last);
    void SetPollFailureHandler(std::function<void()> handler) { pollFailed_ = std::move(handler); }
    void SetRowDisplayBase(int row, int base);

    // The name a row is polled under.
    static std::string PollName(const Tag& tag);
    // Writes the values of a "gettagsvalue" reply into the rows of their names.
    void ApplyValues(const pugi::xml_document& reply);

private:
    int Fail(int result, const std::string& reason);
    bool SaveCopy(const pugi::xml_document& doc, const std::string& path);
    void Annotate(const pugi::xml_document& doc);

    std::map<std::string, TagTypeDef> types_;
    CTagGrid* grid_ = nullptr;
    std::vector<ConfiguredTag> configured_;
    std::string lastError_;
    std::function<void()> pollFailed_;
};

CTagDatabase* GetTagDatabase();
// 1 to 12 for the basic types, 0 for a structured type of the type table, 13 otherwise.
int GetPlcTypeCode(const std::string& typeName);
