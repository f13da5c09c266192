/*
 * Reads where the add-on profile places the module, checks it, and fills L5xExportState for the
 * writers. A false result pairs with InvalidModuleLocationMessage.
 */
#include "ModuleLocation.h"

#include "LogixName.h"
#include "UiServices.h"

namespace {

bool IsModuleName(const std::string& text)
{
    return text.size() <= 40 && IsLogixName(text);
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
    // The defaults are set first, so without an extension the call succeeds with those three
    // texts.
    state.ModuleLocation = "Local";
    state.ModuleSlot = "1";
    state.ModuleName = "KVX38D61850Z";
    if (!state.ModuleExtension)
        return true;
    std::string location, slot, name;
    bool answered = state.ModuleExtension->GetModuleLocation(location, slot, name);
    // Reported texts are stored even when the call failed or is rejected below, so the refusal
    // message can show them.
    state.ModuleLocation = location;
    state.ModuleSlot = slot;
    state.ModuleName = name;
    // The location must pass the same 40-character Logix-name rule as the module name.
    return answered && IsModuleName(location) && IsSlot(slot) && IsModuleName(name);
}

std::string InvalidModuleLocationMessage(const L5xExportState& state)
{
    return Format("The Logix file was not written: the add-on profile reported an invalid module "
                  "location ('%s', '%s', '%s').",
                  state.ModuleLocation.c_str(), state.ModuleSlot.c_str(), state.ModuleName.c_str());
}
