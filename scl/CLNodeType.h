#pragma once
// An SCL "LNodeType" of the data type templates with its DO declarations in file order.
#include "CLNodeTypeDO.h"
#include "CSclObject.h"

#include <memory>
#include <string>
#include <vector>

class CLNodeType : public CSclObject {
public:
    CLNodeType(std::string id, std::string lnClass);

    CLNodeTypeDO* AddDo(const std::string& name, const std::string& type);
    // The type of the first DO of that name; "" when the LNodeType declares none.
    std::string FindDoType(const std::string& doName) const;

    const std::string& GetId() const { return id_; }
    const std::string& GetLnClass() const { return lnClass_; }
    const std::vector<std::unique_ptr<CLNodeTypeDO>>& GetDos() const { return dos_; }

private:
    std::string id_;
    std::string lnClass_;
    std::vector<std::unique_ptr<CLNodeTypeDO>> dos_;
};
