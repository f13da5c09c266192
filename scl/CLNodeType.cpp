/*
 * An LNodeType stores its DO declarations in call order. FindDoType scans them linearly, so when a
 * name repeats, the first declaration wins.
 */
#include "CLNodeType.h"

CLNodeType::CLNodeType(std::string id, std::string lnClass) : id_(std::move(id)), lnClass_(std::move(lnClass)) {}

CLNodeTypeDO* CLNodeType::AddDo(const std::string& name, const std::string& type)
{
    dos_.push_back(std::make_unique<CLNodeTypeDO>(name, type));
    return dos_.back().get();
}

std::string CLNodeType::FindDoType(const std::string& doName) const
{
    for (const auto& declaration : dos_) {
        if (declaration->name == doName)
            return declaration->type;
    }
    // "" also stands for a DO declared with an empty type; callers cannot tell the two apart.
    return std::string();
}
