/*
 * Reads three profile settings with defaults; stored counts below 0 become 0, and warnings are on
 * only when stored as 1.
 */
#include "OrvantaProfile.h"

#include "Profile.h"

#include <algorithm>

namespace OrvantaProfile {

int MaxNoIec()
{
    return std::max(0, AppProfile().GetInt(kMapper, kMaxNoIec, kDefaultMaxNoIec));
}

int MaxNoMb()
{
    return std::max(0, AppProfile().GetInt(kModDlg, kMaxNoMb, kDefaultMaxNoMb));
}

bool WarningsOn()
{
    return AppProfile().GetInt(kProps, kWarnings, 1) == 1;
}

}  // namespace OrvantaProfile
