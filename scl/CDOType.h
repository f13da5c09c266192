#pragma once
// An SCL "DOType" with its DA and SDO members in file order.
#include "CDO_DOTYPE_MEM.h"
#include "CSclObject.h"

#include <memory>
#include <string>
#include <vector>

class CDOType : public CSclObject {
public:
    explicit CDOType(std::string id);

    // Kind "DA" (exactly) keeps every text; any other kind keeps only name and type.
    CDO_DOTYPE_MEM* AddMember(const std::string& kind, const std::string& name, const std::string& type,
                              const std::string& bType, const std::string& fc, const std::string& count);

    const std::string& GetId() const { return id_; }
    const std::vector<std::unique_ptr<CDO_DOTYPE_MEM>>& GetMembers() const { return members_; }

private:
    std::string id_;
    std::vector<std::unique_ptr<CDO_DOTYPE_MEM>> members_;
};
