/*
 * The base comparison treats all texts as equal, so sorting leaves rows in place.
 */
#include "CGridColumnTrait.h"

int CGridColumnTrait::CompareTexts(const std::string&, const std::string&, bool) const
{
    return 0;
}
