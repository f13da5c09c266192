/*
 * Supplies the process's IModuleExtension. A registered extension comes first; otherwise a
 * FolderModuleExtension is built for the folder named by ORVANTA_ADDON_PROFILE_DIR; otherwise the
 * result is null. The folder version reads state.ini again on every query, so a change to the file
 * shows on the next call. It replaces files atomically when it writes configuration.
 */
#include "ModuleExtension.h"

#include "Paths.h"
#include "Profile.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>

namespace {

std::shared_ptr<IModuleExtension>& Registered()
{
    // One slot for the whole process, with no locking around it.
    static std::shared_ptr<IModuleExtension> registered;
    return registered;
}

const char* const kSection = "ModuleExtension";

bool ParseAddress(const std::string& text, uint32_t& value)
{
    in_addr a {};
    if (inet_pton(AF_INET, text.c_str(), &a) != 1)
        return false;
    value = ntohl(a.s_addr);
    return true;
}

} // namespace

std::shared_ptr<IModuleExtension> FindModuleExtension()
{
    // A registered extension is used even when the environment variable is set.
    if (Registered())
        return Registered();
    const char* dir = std::getenv("ORVANTA_ADDON_PROFILE_DIR");
    std::error_code ec;
    // An unset, empty or non-directory value gives null; each call builds a new object.
    if (dir && *dir && std::filesystem::is_directory(dir, ec))
        return std::make_shared<FolderModuleExtension>(dir);
    return nullptr;
}

void RegisterModuleExtension(std::shared_ptr<IModuleExtension> extension)
{
    Registered() = std::move(extension);
}

FolderModuleExtension::FolderModuleExtension(std::string folder) : folder_(std::move(folder)) {}

FolderModuleExtension::State FolderModuleExtension::ReadState() const
{
    IniProfile ini(folder_ + "/state.ini");
    // Any key missing from the file keeps State's default, and Online and NewModule fall back to
    // the same 0 and 1 as State.
    State s;
    s.signature = ini.GetString(kSection, "Signature", s.signature);
    s.ipAddress = ini.GetString(kSection, "IPAddress", s.ipAddress);
    s.subnetMask = ini.GetString(kSection, "SubnetMask", s.subnetMask);
    s.gateway = ini.GetString(kSection, "Gateway", s.gateway);
    s.location = ini.GetString(kSection, "Location", s.location);
    s.slot = ini.GetString(kSection, "Slot", s.slot);
    s.moduleName = ini.GetString(kSection, "ModuleName", s.moduleName);
    s.online = ini.GetInt(kSection, "Online", 0) != 0;
    s.newModule = ini.GetInt(kSection, "NewModule", 1) != 0;
    return s;
}

bool FolderModuleExtension::WriteState(const std::string& folder, const State& s)
{
    IniProfile ini(folder + "/state.ini");
    // The && chain stops at the first failed write, so later keys keep their old values.
    return ini.WriteString(kSection, "Signature", s.signature)
        && ini.WriteString(kSection, "IPAddress", s.ipAddress)
        && ini.WriteString(kSection, "SubnetMask", s.subnetMask)
        && ini.WriteString(kSection, "Gateway", s.gateway)
        && ini.WriteString(kSection, "Location", s.location)
        && ini.WriteString(kSection, "Slot", s.slot)
        && ini.WriteString(kSection, "ModuleName", s.moduleName)
        && ini.WriteInt(kSection, "Online", s.online ? 1 : 0)
        && ini.WriteInt(kSection, "NewModule", s.newModule ? 1 : 0);
}

bool FolderModuleExtension::GetProjectSignature(std::string& signature)
{
    // Always true; a missing file gives the default, an empty signature.
    signature = ReadState().signature;
    return true;
}

bool FolderModuleExtension::GetModuleAddresses(uint32_t& ip, uint32_t& mask, uint32_t& gateway)
{
    State s = ReadState();
    uint32_t a = 0, m = 0, g = 0;
    // All three addresses must parse, or no output is touched; a Gateway of "192.168.0" makes the
    // call return false.
    if (!ParseAddress(s.ipAddress, a) || !ParseAddress(s.subnetMask, m) || !ParseAddress(s.gateway, g))
        return false;
    ip = a;
    mask = m;
    gateway = g;
    return true;
}

bool FolderModuleExtension::GetModuleLocation(std::string& location, std::string& slot, std::string& name)
{
    State s = ReadState();
    location = s.location;
    slot = s.slot;
    name = s.moduleName;
    return true;
}

bool FolderModuleExtension::IsNewModule(bool& isNew)
{
    isNew = ReadState().newModule;
    return true;
}

bool FolderModuleExtension::IsOnline(bool& online)
{
    online = ReadState().online;
    return true;
}

bool FolderModuleExtension::SetConfiguration(const std::string& tagDefinitions, const std::vector<uint8_t>& tlz)
{
    // The XML is written first; if the tlz write then fails, the new XML stays in place.
    return WriteFileAtomically(folder_ + "/configuration.xml", tagDefinitions)
        && WriteFileAtomically(folder_ + "/current.tlz", std::string(tlz.begin(), tlz.end()));
}
