#include "ModuleLocation.h"

#include "UiServices.h"

namespace {

// A Logix name of at most 40 characters.
bool IsLogixName(const std::string& text)
{
    if (text.empty() || text.size() > 40)
        return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(text[0]))
        return false;
    for (char c : text)
        if (!letter(c) && !digit(c))
            return false;
    return true;
}

bool IsSlot(const std::string& text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool AttachModuleExtension(L5xExportState& state)
{
    state.ModuleExtension = FindModuleExtension();
    return static_cast<bool>(state.ModuleExtension);
}

bool ReadModuleLocation(L5xExportState& state)
{
    AttachModuleExtension(state);
    state.ModuleLocation = "Local";
    state.ModuleSlot = "1";
    state.ModuleName = "KVX38D61850Z";
    if (!state.ModuleExtension)
        return true;
    std::string location, slot, name;
    bool answered = state.ModuleExtension->GetModuleLocation(location, slot, name);
    state.ModuleLocation = location;
    state.ModuleSlot = slot;
    state.ModuleName = name;
    return answered && IsLogixName(location) && IsSlot(slot) && IsLogixName(name);
}

std::string InvalidModuleLocationMessage(const L5xExportState& state)
{
    return Format("The Logix file was not written: the add-on profile reported an invalid module "
                  "location ('%s', '%s', '%s').",
                  state.ModuleLocation.c_str(), state.ModuleSlot.c_str(), state.ModuleName.c_str());
}
