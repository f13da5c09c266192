/*
 * Each BDA is owned through a unique_ptr, so the pointer AddBda returns stays valid while later
 * BDAs are appended and the vector reallocates.
 */
#pragma once
// An SCL "DAType" with its BDAs in file order.
#include "CDAType_BDA.h"
#include "CSclObject.h"

#include <memory>
#include <string>
#include <vector>

class CDAType : public CSclObject {
public:
    explicit CDAType(std::string id);

    // Nothing checks names, so a repeated BDA name is appended again.
    CDAType_BDA* AddBda(const std::string& name, const std::string& bType, const std::string& type);

    const std::string& GetId() const { return id_; }
    const std::vector<std::unique_ptr<CDAType_BDA>>& GetBdas() const { return bdas_; }

private:
    std::string id_;
    std::vector<std::unique_ptr<CDAType_BDA>> bdas_;
};
