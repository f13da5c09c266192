#pragma once
// Stands in for the controller software's add-on profile module extension, which the originals
// found through COM's Running Object Table. On this platform no add-on profile runs: by default
// FindModuleExtension() finds nothing and the callers skip what needs it. Tests register a fake;
// the environment variable ORVANTA_ADDON_PROFILE_DIR selects a folder-backed stand-in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IModuleExtension {
public:
    virtual ~IModuleExtension() = default;
    // Each call returns false where the COM call failed.
    virtual bool GetProjectSignature(std::string& signature) = 0;
    // IP address, subnet mask, gateway, host order (0xC0A80001 is 192.168.0.1).
    virtual bool GetModuleAddresses(uint32_t& ip, uint32_t& mask, uint32_t& gateway) = 0;
    virtual bool GetModuleLocation(std::string& location, std::string& slot, std::string& name) = 0;
    virtual bool IsNewModule(bool& isNew) = 0;
    virtual bool IsOnline(bool& online) = 0;
    // Hands over the tag-definitions text and the bytes of "current.tlz".
    virtual bool SetConfiguration(const std::string& tagDefinitions, const std::vector<uint8_t>& tlz) = 0;
};

// The running module extension, or null.
std::shared_ptr<IModuleExtension> FindModuleExtension();
// Makes FindModuleExtension() return this one (null: back to the default lookup).
void RegisterModuleExtension(std::shared_ptr<IModuleExtension> extension);

// Reads its answers from "<folder>/state.ini" (section "ModuleExtension": Signature, IPAddress,
// SubnetMask, Gateway as dotted text, Location, Slot, ModuleName, Online, NewModule as 0/1) and
// writes what it is handed to "<folder>/configuration.xml" and "<folder>/current.tlz".
class FolderModuleExtension : public IModuleExtension {
public:
    explicit FolderModuleExtension(std::string folder);
    bool GetProjectSignature(std::string& signature) override;
    bool GetModuleAddresses(uint32_t& ip, uint32_t& mask, uint32_t& gateway) override;
    bool GetModuleLocation(std::string& location, std::string& slot, std::string& name) override;
    bool IsNewModule(bool& isNew) override;
    bool IsOnline(bool& online) override;
    bool SetConfiguration(const std::string& tagDefinitions, const std::vector<uint8_t>& tlz) override;

    // Writes a state.ini with these answers (for tests and for setting up a folder by hand).
    struct State {
        std::string signature;
        std::string ipAddress = "192.168.0.250";
        std::string subnetMask = "255.255.255.0";
        std::string gateway = "192.168.0.1";
        std::string location = "Local";
        std::string slot = "1";
        std::string moduleName = "KVX38D";
        bool online = false;
        bool newModule = true;
    };
    static bool WriteState(const std::string& folder, const State& state);
    State ReadState() const;

private:
    std::string folder_;
};
