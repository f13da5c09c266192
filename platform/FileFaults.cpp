/*
 * One process-wide hook decides whether a file step fails; with no hook installed, FileStepFails
 * is always false.
 */
#include "FileFaults.h"

#include <utility>

namespace {
std::function<bool(FileStep)>& Hook()
{
    static std::function<bool(FileStep)> hook;
    return hook;
}
}  // namespace

bool FileStepFails(FileStep step)
{
    return Hook() && Hook()(step);
}

std::function<bool(FileStep)> SetFileStepHook(std::function<bool(FileStep)> hook)
{
    return std::exchange(Hook(), std::move(hook));
}
