/*
 * Builds a DAType and appends the BDAs it owns, returning a pointer to each.
 */
#include "CDAType.h"

CDAType::CDAType(std::string id) : id_(std::move(id)) {}

CDAType_BDA* CDAType::AddBda(const std::string& name, const std::string& bType, const std::string& type)
{
    bdas_.push_back(std::make_unique<CDAType_BDA>(name, bType, type));
    return bdas_.back().get();
}
