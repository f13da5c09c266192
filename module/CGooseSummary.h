#pragma once
// The "General" page of the GOOSE publishing dialog: the publishing IED name and the counts of
// what the module publishes, among them the backplane connections its publish data needs.
#include "GoosePublishingModel.h"

#include <map>
#include <set>
#include <string>

class CGooseSummary {
public:
    static constexpr std::size_t kIedNameLength = 64;

    explicit CGooseSummary(GoosePublishingModel& model) : model_(model) {}

    // The page's opening: the tables are read and the name shown.
    void OnInitDialog();
    // A digit or '_' first empties the field with a message.
    void OnEnChangeIedName();
    void OnBnClickedUpdate();
    void UpdateCounts();
    int CountBackplaneConnections(const std::set<std::string>& datasetNames);
    int NextMemberOffset(int offset, const std::string& current, const std::string& next) const;

    std::string iedName;
    std::string objectCount = "0";
    std::string datasetCount = "0";
    std::string dataObjectCount = "0";
    std::string connectionCount = "0";

private:
    GoosePublishingModel& model_;
    std::map<std::string, int> m_TypeSize;
    std::map<std::string, int> m_TypeAlign;
};
