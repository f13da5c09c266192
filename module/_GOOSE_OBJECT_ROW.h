#pragma once
// One GOOSE control block the module publishes (project database table "GooseOjbects").
#include <string>

struct _GOOSE_OBJECT_ROW {
    std::string gooseName;
    std::string description;
    std::string datasetName;
    std::string gooseId;
    std::string minTime;
    std::string maxTime;
    std::string configRev;
    std::string macAddress;
    std::string appId;
    std::string vlanPriority;  // column VlanPriority: the VLAN ID
    std::string vlanId;        // column VlanID: the VLAN priority

    // The two VLAN columns by meaning.
    const std::string& VlanIdText() const { return vlanPriority; }
    const std::string& VlanPriorityText() const { return vlanId; }
    void SetVlanId(const std::string& text) { vlanPriority = text; }
    void SetVlanPriority(const std::string& text) { vlanId = text; }
};
