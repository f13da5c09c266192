/*
 * Builds a DOType and appends owned members in call order; the pointer AddMember returns survives
 * later appends.
 */
#include "CDOType.h"

CDOType::CDOType(std::string id) : id_(std::move(id)) {}

CDO_DOTYPE_MEM* CDOType::AddMember(const std::string& kind, const std::string& name, const std::string& type,
                                   const std::string& bType, const std::string& fc, const std::string& count)
{
    auto member = std::make_unique<CDO_DOTYPE_MEM>();
    member->kind = kind;
    member->name = name;
    member->type = type;
    // For any other kind, bType, fc and count stay empty strings, so readers of an SDO member get
    // "".
    if (kind == "DA") {
        member->bType = bType;
        member->fc = fc;
        member->count = count;
    }
    members_.push_back(std::move(member));
    return members_.back().get();
}
