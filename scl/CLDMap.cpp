/*
 * Resolves an FCDA reference to the loaded leaves it selects. The lookup goes from the LD to the
 * LN, then through each DO's leaves, filtering them by functional constraint and by the requested
 * DA path.
 */
#include "CLDMap.h"

void CLDMap::FindMembers(std::vector<_DA_ENTRY>& out, const std::string& ldInst, const std::string& prefix,
                         const std::string& lnClass, const std::string& lnInst, const std::string& doName,
                         const std::string& daName, const std::string& fc) const
{
    try {
        std::string requestedDo = doName;
        std::string requestedDa = daName;
        // For example, doName "Pos.sub" with daName "q" becomes DO "Pos" and request "sub.q". With
        // an empty daName the request becomes "sub.", which still contains a dot.
        size_t dot = doName.find('.');
        if (dot != std::string::npos) {
            requestedDo = doName.substr(0, dot);
            requestedDa = doName.substr(dot + 1) + "." + daName;
        }
        const CLD* ld = Lookup(ldInst);
        if (!ld)
            return;
        const CLN* ln = ld->Lookup(prefix + lnClass + lnInst);
        if (!ln)
            return;
        // With a dot, any dotted name containing the request fits, so "sub.q" also matches
        // "x.sub.q".
        const bool substringMatch = requestedDa.find('.') != std::string::npos;
        for (const auto& dataObject : ln->GetDos()) {
            if (!requestedDo.empty() && requestedDo != dataObject->name)
                continue;
            for (const auto& leaf : dataObject->das) {
                if (leaf->fc != fc)
                    continue;
                bool fits = substringMatch ? leaf->dottedName.find(requestedDa) != std::string::npos
                                           : MatchDaPath(requestedDa, leaf->dottedName);
                if (fits)
                    out.push_back(*leaf);
            }
        }
    } catch (...) {
        // The query ends quietly; what was appended stays.
    }
}

bool CLDMap::MatchDaPath(const std::string& requested, const std::string& dottedName)
{
    // An empty request selects every leaf. Otherwise a prefix counts only when '.' follows it: "q"
    // fits "q" and "q.x" but not "qx".
    if (requested.empty() || dottedName == requested)
        return true;
    return dottedName.size() > requested.size() && dottedName.compare(0, requested.size(), requested) == 0 &&
           dottedName[requested.size()] == '.';
}
