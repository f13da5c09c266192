// Writes the demo project "Demo.prj" (with its package "Demo.prx" and its database "Demo.db") into
// a folder that holds the demo IED file "DemoRelay.icd".
//   MakeDemoProject <folder>
// The demo is made the way a user makes it: the relay's file is added to the project and its IED
// dropped on the network view; in the mapping tool its data, a report and a GOOSE message are
// dragged from the IED tree onto the tag grid and saved with the tool's Save; the publication is
// entered on the pages of GOOSE publishing; then the project is saved.
// The project is made in a temporary folder that is removed afterwards, so the IED file path it
// stores does not exist: opening the demo finds the IED file beside the project wherever it is.
// The files name that folder through a descriptor of this process and record a fixed moment, so
// that making the demo again gives the same bytes.
#include "CEditDataSet.h"
#include "CGooseDataSet.h"
#include "CGoosePublish.h"
#include "CGooseSummary.h"
#include "CIEDMapDlgCore.h"
#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "DeviceButtonActions.h"
#include "DeviceDragPayload.h"
#include "DocumentControlTypes.h"
#include "FileClock.h"
#include "FileHelpers.h"
#include "LoadIedFromScl.h"
#include "NetworkViewHooks.h"
#include "PlaceDroppedDevice.h"
#include "Profile.h"
#include "ScriptedUiServices.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// What the demo drags from the IED tree, each a path of tree labels below the IED: a status
// object whole, a single value, a command structure, a report and a GOOSE message.
const std::vector<std::vector<std::string>> kDemoDrags = {
    {"LD0", "XCBR1", "Loc"},
    {"LD0", "XCBR1", "OpCnt", "stVal"},
    {"LD0", "XCBR1", "Pos", "Oper"},
    {"LD0", "LLN0", "Reports", "urcbMeasure01"},
    {"LD0", "LLN0", "Goose", "gcbStatus"},
};

// 2026-01-01 00:00 UTC, the date of the demo's package and of its embedded files.
constexpr std::time_t kDemoMoment = 1767225600;
// The work folder is named /proc/self/fd/<this number or the next free one>.
constexpr int kWorkDescriptor = 100;

// The only box the demo's steps may raise; anything else stops the generator.
constexpr const char* kSaveQuestion = "Save changes to the tag mappings?";

// The mapping tool without its window: opened as the dialog opens, the demo's drags dropped on
// the grid, closed with Save.
bool MapDemoRelay(CMainDoc& doc, int controlId, const std::string& sclFilePath, const std::string& deviceName)
{
    DocumentControlTypes controlTypes(doc);
    CIEDTreeModel tree(controlTypes);
    CMySuperGrid grid;
    CIEDMapDlgCore tool(doc, grid);
    tool.controlId = controlId;
    tool.sclFilePath = sclFilePath;
    tool.iedDeviceName = deviceName;
    grid.SetupColumns();
    tool.PrepareGrid();
    tool.ConnectTree(tree);
    std::string manufacturer;
    if (!tree.LoadSclFile(sclFilePath, tool.SclIedName(), manufacturer))
        return false;
    if (!tool.LoadRows())
        return false;
    for (const auto& labels : kDemoDrags) {
        TreeItem* item = tree.FindItemByNames(labels);
        if (!item || !tree.BeginDrag(item)) {
            std::fprintf(stderr, "MakeDemoProject: cannot drag %s from the IED tree\n", labels.back().c_str());
            return false;
        }
        grid.OnGridLButtonUp();
    }
    return tool.Save();
}

// The GOOSE publishing pages: the publishing IED name confirmed, the first dataset renamed and
// given a group of BOOL values and one of INT values with their quality, one GOOSE object
// publishing it.
bool PublishDemoGoose(CMainDoc& doc)
{
    GoosePublishingModel model(doc);
    CGooseSummary summary(model);
    summary.OnInitDialog();
    summary.OnBnClickedUpdate();
    CGooseDataSet dataSets(model);
    dataSets.OnInitDialog();
    bool datasetSaved = false;
    dataSets.OnBnClickedEdit(0, [&](CEditDataSet& editor) {
        editor.OnInitDialog();
        editor.nameField = "DemoPublish";
        editor.OnEnChangeName();
        editor.descriptionField = "Breaker state and counters of the module";
        const auto group = [&](const char* type, const char* count, bool stValOnly) {
            editor.OnBnClickedNew();
            editor.OnCbnSelchangeDataType(type);
            editor.startOffsetField = "1";
            editor.OnEnChangeStartOffset();
            editor.countField = count;
            editor.OnEnChangeCount();
            if (stValOnly) {
                editor.OnBnClickedFcdaStVal();
            } else {
                editor.OnBnClickedFcdaStValQT();
                editor.SelectUdtStVal(false);
            }
            return editor.OnBnClickedApply();
        };
        datasetSaved = group("BOOL", "4", true) && group("INT", "2", false) && editor.OnBnClickedOk();
    });
    if (!datasetSaved)
        return false;
    bool objectSaved = false;
    CGoosePublish(model).OnBnClickedNew([&](CEditGooseItem& editor) {
        editor.OnInitDialog();
        editor.name = "DemoGoose";
        editor.OnEnChangeName();
        editor.description = "Publishes the dataset DemoPublish";
        editor.dataset = "DemoPublish";
        editor.macAddress = "01-0C-CD-01-00-31";
        editor.OnEnChangeMacAddress();
        editor.appId = "0031";
        editor.OnEnChangeAppId();
        editor.priority = "4";
        objectSaved = editor.OnBnClickedOk();
    });
    return objectSaved && model.gooseObjects.size() == 1;
}

// Every box the steps raised other than the close question of the mapping tool.
bool ReportUnexpectedMessages(const ScriptedUiServices& ui)
{
    bool unexpected = false;
    for (const std::string& text : ui.Messages()) {
        if (text != kSaveQuestion) {
            std::fprintf(stderr, "MakeDemoProject: %s\n", text.c_str());
            unexpected = true;
        }
    }
    return unexpected;
}

}  // namespace

static int MakeDemo(const std::string& work, const std::string& folder)
{
    const std::string icd = work + "/DemoRelay.icd";
    if (!CopyFileTo(icd, folder + "/DemoRelay.icd", false))
        return 1;
    SetAppProfile(std::make_shared<MemoryProfile>());
    FileClock::Fix(kDemoMoment);
    // Answers Yes to the mapping tool's close question and keeps every box it was asked for.
    const auto ui = std::make_shared<ScriptedUiServices>();
    SetUiServices(ui);

    CMainDoc doc;
    doc.ResetProject();
    doc.AddIedFile(icd);
    std::vector<std::unique_ptr<CConnectedAP>> accessPoints;
    LoadIedFromScl(icd, accessPoints, std::make_shared<GseAddressLog>());
    const int controlId =
        accessPoints.empty()
            ? -1
            : DropDeviceOnView(doc, DeviceDragPayload::ForIed(icd, *accessPoints.front(), std::string(), false));
    if (controlId < 0) {
        std::fprintf(stderr, "MakeDemoProject: the IED of %s could not be placed\n", icd.c_str());
        return 1;
    }
    doc.SetProjectPath(work + "/Demo.prj");
    doc.SetProjectName("Demo.prj");
    doc.SetProjectNotes("Demonstration project: one feeder relay (DemoRelay) configured.");

    bool mapped = false;
    bool published = false;
    NetworkViewHooks& hooks = GetNetworkViewHooks();
    hooks.openMappingTool = [&](CMainDoc& d, int id, const std::string& path, const std::string& name) {
        mapped = MapDemoRelay(d, id, path, name);
    };
    hooks.openGoosePublishing = [&](CMainDoc& d) { published = PublishDemoGoose(d); };
    SetProjectDocument(&doc);
    DeviceButtonActions::OpenMappingTool(doc, controlId);
    DeviceButtonActions::OpenGoosePublishing(doc);
    const bool saved = mapped && published && doc.SaveProject();
    SetProjectDocument(nullptr);
    hooks = NetworkViewHooks();
    if (ReportUnexpectedMessages(*ui) || !saved) {
        std::fprintf(stderr, "MakeDemoProject: the demo could not be made\n");
        return 1;
    }
    for (const char* name : {"/Demo.prj", "/Demo.prx", "/Demo.db"})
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
    const int opened = open(work.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int descriptor = opened < 0 ? -1 : fcntl(opened, F_DUPFD_CLOEXEC, kWorkDescriptor);
    if (opened >= 0)
        close(opened);
    int result = 1;
    if (descriptor >= 0) {
        setenv("TZ", "UTC0", 1);
        tzset();
        result = MakeDemo("/proc/self/fd/" + std::to_string(descriptor), folder);
        close(descriptor);
    }
    DeleteFolderTree(work);
    return result;
}
