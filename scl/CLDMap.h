#pragma once
// The logical devices of the loaded IED by name, and the lookup of the leaves an FCDA selects.
#include "CLD.h"
#include "SclOwningMap.h"
#include "_DA_ENTRY.h"

#include <string>
#include <vector>

class CLDMap {
public:
    CLD* CreateLD(const std::string& ldName) { return lds_.Register(ldName, std::make_unique<CLD>(ldName)); }
    CLD* Lookup(const std::string& ldName) const { return lds_.Lookup(ldName); }
    size_t GetCount() const { return lds_.GetCount(); }

    const std::string& GetIedName() const { return iedName_; }
    void SetIedName(const std::string& iedName) { iedName_ = iedName; }

    // Appends copies of the leaves of LD ldInst, LN prefix+lnClass+lnInst that the FCDA selects:
    // DOs named doName (all when empty), leaves whose fc equals fc exactly and whose dotted name
    // fits daName. A dotted doName "A.b" asks for DO A and daName "b." + daName; a daName with a
    // "." matches as a substring of the dotted name, any other by MatchDaPath. Never throws: what
    // was appended before a failure stays.
    void FindMembers(std::vector<_DA_ENTRY>& out, const std::string& ldInst, const std::string& prefix,
                     const std::string& lnClass, const std::string& lnInst, const std::string& doName,
                     const std::string& daName, const std::string& fc) const;

    // True when the request is empty, equals the dotted name, or is followed by "." at its start.
    static bool MatchDaPath(const std::string& requested, const std::string& dottedName);

private:
    std::string iedName_;
    SclOwningMap<CLD> lds_;
};
