#pragma once
// The layout-only configuration pass: the module configuration writer's computations on a
// working state of its own, without any output. It leaves the names of the mapped items that
// travel by explicit messaging, in the order the configuration numbers them.
#include "L5xExportState.h"
#include "ModuleConfigState.h"

#include <string>
#include <vector>

class AOPcfgNoFileGen {
public:
    // Reads the open project's tables, computes its tag database and counts its connections
    // (mode "conf", no limits). The mode text does not matter.
    void ComputeLayout(const std::string& mode);

    // Entry k is explicit attribute 10 + k of instance 1024.
    const std::vector<std::string>& ExplicitDataList() const { return state_.ExplicitDataList; }
    const ModuleConfigState& State() const { return state_; }

private:
    ModuleConfigState state_;
    L5xExportState l5x_;
};
