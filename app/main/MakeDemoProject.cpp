// Writes the demo project "Demo.prj" (with its package "Demo.prx") into a folder that holds the
// demo IED file "DemoRelay.icd", with that IED configured in the first slot.
//   MakeDemoProject <folder>
// The project is made in a temporary folder that is removed afterwards, so the IED file path it
// stores does not exist: opening the demo finds the IED file beside the project wherever it is.
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "LoadIedFromScl.h"
#include "Profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

static int MakeDemo(const std::string& work, const std::string& folder)
{
    const std::string icd = work + "/DemoRelay.icd";
    if (!CopyFileTo(icd, folder + "/DemoRelay.icd", false))
        return 1;
    SetAppProfile(std::make_shared<MemoryProfile>());

    CMainDoc doc;
    doc.ResetProject();
    doc.AddIedFile(icd);

    std::vector<std::unique_ptr<CConnectedAP>> accessPoints;
    auto gseAddresses = std::make_shared<GseAddressLog>();
    LoadIedFromScl(icd, accessPoints, gseAddresses);
    if (accessPoints.empty() || doc.m_iedSlots.empty()) {
        std::fprintf(stderr, "MakeDemoProject: no IED with an access point in %s\n", icd.c_str());
        return 1;
    }
    const CConnectedAP& ap = *accessPoints.front();
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots.front();
    slot.state = SlotState::Configured;
    slot.sclIedName = ap.ied.name;
    slot.deviceName = ap.ied.name;
    slot.manufacturer = ap.ied.manufacturer;
    slot.sclFilePath = icd;
    slot.ipAddress = ap.ip;
    slot.subnetMask = ap.subnet;
    slot.gateway = ap.gateway;
    slot.apTitle = ap.apTitle;
    slot.aeQualifier = ap.aeQualifier;
    slot.psel = ap.psel;
    slot.ssel = ap.ssel;
    slot.tsel = ap.tsel;

    doc.SetProjectPath(work + "/Demo.prj");
    doc.SetProjectName("Demo.prj");
    doc.SetProjectNotes("Demonstration project: one feeder relay (DemoRelay) configured.");
    if (!doc.SaveProject())
        return 1;
    for (const char* name : {"/Demo.prj", "/Demo.prx"})
        if (!CopyFileTo(folder + name, work + name, true))
            return 1;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDemoProject <folder holding DemoRelay.icd>\n");
        return 2;
    }
    std::error_code ec;
    const std::string folder = std::filesystem::absolute(argv[1], ec).lexically_normal().string();
    if (ec || !FileExists(folder + "/DemoRelay.icd")) {
        std::fprintf(stderr, "MakeDemoProject: %s/DemoRelay.icd is missing\n", folder.c_str());
        return 1;
    }
    std::string work = (std::filesystem::temp_directory_path() / "orvanta-demo-XXXXXX").string();
    if (!mkdtemp(work.data()))
        return 1;
    const int result = MakeDemo(work, folder);
    DeleteFolderTree(work);
    return result;
}
