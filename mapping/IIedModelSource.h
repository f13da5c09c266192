#pragma once
// What the mapping grid needs of the IED loaded for mapping: its report and GOOSE control blocks
// and its logical-device names. The IED tree model provides it.
#include <map>
#include <string>
#include <vector>

class IIedModelSource {
public:
    struct ReportBlock {
        bool buffered = false;
        std::string domainName;
        std::string dataPath;
        std::string reportId;
        std::string bufferedReport;
        std::string confRev;
        std::string dynAttribute;
        std::string reportName;
        std::string subscriptionName;
        int integrityPeriod = 0;
        int enable = 0;
        bool triggerDchg = false;
        bool triggerQchg = false;
        bool triggerDupd = false;
        bool triggerIntegrity = false;
        bool triggerGi = false;
    };
    struct GooseBlock {
        std::string confRev;
        std::string subscriptionName;
        std::string dataSetReference;
        std::string controlBlockReference;  // its text after the last "$" is the block's name
        std::string macAddress;
        std::string appId;
    };

    virtual ~IIedModelSource() = default;
    virtual std::vector<ReportBlock> ReportBlocks() const = 0;
    virtual std::vector<GooseBlock> GooseBlocks() const = 0;
    // Logical-device instance -> name, in instance order.
    virtual std::map<std::string, std::string> LogicalDeviceNames() const = 0;
};
