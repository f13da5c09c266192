/*
 * A dataset keeps a name, a description and its FCDA list; AddFcda fills each entry and derives
 * its keys, and GetMembers returns them in the order added. CSclObjectMap::AddDataSet files the
 * dataset under GetName().
 */
#pragma once
// An SCL "DataSet" of a logical node. Its name is the map key ldInst_lnName_dsName.
#include "CSclObject.h"
#include "_CFCDA.h"

#include <memory>
#include <string>
#include <vector>

class CDataSet : public CSclObject {
public:
    CDataSet(std::string name, std::string desc);

    _CFCDA* AddFcda(const std::string& doName, const std::string& daName, const std::string& ldInst,
                    const std::string& prefix, const std::string& lnInst, const std::string& lnClass,
                    const std::string& fc);

    // Returns a copy, so AddDataSet can keep the key after moving the dataset away.
    std::string GetName() const { return name_; }
    const std::string& GetDesc() const { return desc_; }
    const std::vector<std::unique_ptr<_CFCDA>>& GetMembers() const { return members_; }

private:
    std::string name_;
    std::string desc_;
    // Owned here; pointers from AddFcda stay valid as long as the dataset lives.
    std::vector<std::unique_ptr<_CFCDA>> members_;
};
