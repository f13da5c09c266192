/*
 * Now returns the moment stored by Fix in a function-local static, or std::time(nullptr) when none
 * is stored.
 */
#include "FileClock.h"

namespace {

std::optional<std::time_t>& Fixed()
{
    static std::optional<std::time_t> moment;
    return moment;
}

} // namespace

std::time_t FileClock::Now()
{
    return Fixed() ? *Fixed() : std::time(nullptr);
}

void FileClock::Fix(std::optional<std::time_t> moment)
{
    Fixed() = moment;
}
