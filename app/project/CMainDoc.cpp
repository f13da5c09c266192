/*
 * Holds the state of one project: IED slots, PLC devices, source tags, the tag map, control types,
 * ICD files and the three tag lists. The heavier commands go to helper objects built for each call
 * on this document: DeviceOperations for devices, files and groups, ProjectCommands for new, open,
 * save-as and prompts, CProjectArchive and CProjectPackage for the files on disk. A process-wide
 * pointer, set through SetProjectDocument, names the document that other code reaches through
 * GetProjectDocument. The constructor creates no device records; ResetProject clears them and
 * creates them again from the profile's limits. The source tag list and the tag map are both built
 * from the mapped rows of slots in state 5.
 */
#include "CMainDoc.h"

#include "BasicTypeTables.h"
#include "CProjectArchive.h"
#include "CProjectPackage.h"
#include "CTQVTagsList.h"
#include "DeviceOperations.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "ProjectCommands.h"
#include "UiServices.h"

#include <fstream>

namespace {
// Not owned; a document's destructor clears it when it points at that document.
CMainDoc* g_projectDocument = nullptr;

// A key under which SetControlType refuses zero and negative values.
const char* const kControlType4 = "ControlType4";
}  // namespace

CMainDoc* GetProjectDocument()
{
    return g_projectDocument;
}

void SetProjectDocument(CMainDoc* document)
{
    g_projectDocument = document;
}

CMainDoc::CMainDoc()
    : inputs_(std::make_unique<CTQVTagsList>(*this, 1)),
      outputs_(std::make_unique<CTQVTagsList>(*this, 2)),
      messages_(std::make_unique<CTQVTagsList>(*this, 3))
{
}

// Clears the global only when it names this document, so a destroyed document is never left behind
// in it while another document stays registered.
CMainDoc::~CMainDoc()
{
    if (g_projectDocument == this)
        g_projectDocument = nullptr;
}

int CMainDoc::_TAGS::GetByteSize() const
{
    // Gives -1 when the SCL type table has no size for dataType.
    return FindSclTypeSize(dataType).value_or(-1);
}

std::string CMainDoc::GetProjectName() const
{
    // Falls back to the file name of the project path while no name has been set.
    if (m_project.name.empty())
        return GetFileNameFromPath(m_project.path);
    return m_project.name;
}

std::string CMainDoc::GetProjectFileName() const
{
    return GetFileNameFromPath(m_project.path);
}

std::string CMainDoc::GetProjectFolder() const
{
    return GetFolderFromPath(m_project.path);
}

bool CMainDoc::ProjectFileExists() const
{
    return FileExists(m_project.path);
}

void CMainDoc::SetModifiedAndUpdate()
{
    m_bModified = true;
    // Without views only the flag changes.
    if (views_)
        views_->UpdateAllViews();
}

int CMainDoc::CurrentDeviceButtonId() const
{
    // 0 means no device button is current; BuildSourceTagList and RebuildTagMap then leave their
    // lists empty.
    return views_ ? views_->CurrentDeviceButtonId() : 0;
}

int CMainDoc::CountDevices(int kind) const
{
    switch (kind) {
    // Counts only slots in state 5, not every slot that exists.
    case 4: {
        int count = 0;
        for (const auto& slot : m_iedSlots)
            if (slot->state == 5)
                ++count;
        return count;
    }
    case 5:
        return static_cast<int>(m_tagMap.size());
    // Always 1, whatever the document holds.
    case 1:
        return 1;
    default:
        return 0;
    }
}

void CMainDoc::SelectFirstIedSlot()
{
    if (views_ && !m_iedSlots.empty())
        views_->ClickDeviceButton(m_iedSlots.front()->controlId);
}

// Clears the first source tag that has the same IEC path and the same tag name, resetting its step
// too; false when no tag matches.
bool CMainDoc::UnassignTag(const _TAGS& tag)
{
    for (auto& source : m_tags) {
        if (source->iecPath == tag.iecPath && source->tagName == tag.tagName) {
            source->assigned = false;
            source->step = 0;
            return true;
        }
    }
    return false;
}

void CMainDoc::BuildSourceTagList()
{
    m_tags.clear();
    if (CurrentDeviceButtonId() == 0)
        return;
    // Numbers run from 1 across all slots, not per slot: two slots with 3 and 2 rows give numbers
    // 1 to 5.
    int number = 1;
    for (const auto& slot : m_iedSlots) {
        if (slot->state != 5)
            continue;
        for (const Row& row : slot->mappedRows) {
            auto tag = std::make_unique<_TAGS>();
            tag->number = number++;
            // Rows may be short; missing columns leave their fields empty.
            if (row.size() > 0) tag->iecPath = row[0];
            if (row.size() > 1) tag->tagName = row[1];
            if (row.size() > 2) tag->dataType = row[2];
            if (row.size() > 3) tag->access = row[3];
            m_tags.push_back(std::move(tag));
        }
    }
}

void CMainDoc::RebuildTagMap()
{
    m_tagMap.clear();
    if (CurrentDeviceButtonId() == 0)
        return;
    for (const auto& slot : m_iedSlots) {
        if (slot->state != 5)
            continue;
        for (const Row& row : slot->mappedRows) {
            auto entry = std::make_unique<_TAGSMAP>();
            if (row.size() > 0) entry->iecPath = row[0];
            if (row.size() > 1) entry->tagName = row[1];
            if (row.size() > 2) entry->dataType = row[2];
            // Rows whose IEC path holds the CO or SP functional constraint get the first direction
            // text, all others the second; "LD0/XCBR1$CO$Pos$Oper" gets "KORB<--".
            const bool written = entry->iecPath.find("$CO$") != std::string::npos
                || entry->iecPath.find("$SP$") != std::string::npos;
            entry->direction = written ? "KORB<--" : "KORB-->";
            m_tagMap.push_back(std::move(entry));
        }
    }
}

// The ids match those the constructor passes to the three lists; any other id gives null.
CMainDoc::CTQVTagsList* CMainDoc::TagList(int listId)
{
    switch (listId) {
    case 1: return inputs_.get();
    case 2: return outputs_.get();
    case 3: return messages_.get();
    default: return nullptr;
    }
}

std::string CMainDoc::GetControlTypeText(const std::string& key) const
{
    auto found = m_controlTypes.find(key);
    // Gives "0" for an unknown key and adds no entry.
    return std::to_string(found == m_controlTypes.end() ? 0 : found->second.value);
}

// Unlike GetControlTypeText, this adds an entry with value 0 under "a|b", tagged with the current
// control-type IED, when the key is new; an existing entry keeps its value and its IED.
int CMainDoc::GetControlType(const std::string& a, const std::string& b)
{
    auto inserted = m_controlTypes.try_emplace(a + "|" + b, ControlTypeEntry{controlTypeIed_, 0});
    return inserted.first->second.value;
}

void CMainDoc::SetControlType(const std::string& key, int value)
{
    SetControlType(key, value, controlTypeIed_);
}

void CMainDoc::SetControlType(const std::string& key, int value, const std::string& iedName)
{
    // The entry under this key is then neither created nor changed.
    if (key == kControlType4 && value <= 0)
        return;
    m_controlTypes[key] = ControlTypeEntry{iedName, value};
}

// The longest name of a slot in state 5 that starts the key; slots "IED1" and "IED10" with key
// "IED10|Pos" give "IED10". "" when none matches.
std::string CMainDoc::IedOfControlTypeKey(const std::string& key) const
{
    std::string best;
    for (const auto& slot : m_iedSlots) {
        const std::string& name = slot->sclIedName;
        if (slot->state == 5 && !name.empty() && name.size() > best.size() && key.starts_with(name))
            best = name;
    }
    return best;
}

void CMainDoc::RemoveControlTypes(const std::string& iedName)
{
    // Removes every control type recorded for that IED, whichever key it has.
    std::erase_if(m_controlTypes, [&](const auto& entry) { return entry.second.iedName == iedName; });
}

void CMainDoc::AddIedCommand()
{
    DeviceOperations(*this).AddIedCommand();
}

void CMainDoc::AddIedFile(const std::string& path)
{
    DeviceOperations(*this).AddIedFile(path);
}

void CMainDoc::AddGroup()
{
    DeviceOperations(*this).AddGroup();
}

void CMainDoc::DeleteDevice(int kind)
{
    DeviceOperations(*this).DeleteDevice(kind);
}

void CMainDoc::DeleteIedDevice()
{
    DeviceOperations(*this).DeleteIedDevice();
}

void CMainDoc::RemoveRowsFromTagLists(const std::vector<Row>& rows)
{
    DeviceOperations(*this).RemoveRowsFromTagLists(rows);
}

void CMainDoc::DeleteIedFromDatabase(const std::string& iedName)
{
    DeviceOperations(*this).DeleteIedFromDatabase(iedName);
}

// Reads the first line containing iedName= and returns the text between the next two double quotes
// on that line, so a line with iedName="Relay1" gives Relay1. Gives "" when the file is missing,
// no line has the marker, or that line lacks either quote; later lines are not tried.
std::string CMainDoc::ReadIedNameFromFile(const std::string& path)
{
    if (!FileExists(path))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    const std::string marker = "iedName=";
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        const size_t open = line.find('"', at + marker.size());
        if (open == std::string::npos)
            return std::string();
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos)
            return std::string();
        return line.substr(open + 1, close - open - 1);
    }
    return std::string();
}

void CMainDoc::RemoveIcdFile(const std::string& name)
{
    // Only the file-name part of the argument is compared.
    const std::string fileName = GetFileNameFromPath(name);
    for (auto it = m_icdFiles.begin(); it != m_icdFiles.end();) {
        const _ICD_FILES& file = **it;
        // Each grouped file passed before the loop stops is entered in m_icdIndex, the matching
        // file included.
        if (!file.group.empty())
            m_icdIndex.emplace(file.group, file.fileName);
        // The first file with that name is erased and the walk stops there, so files after it are
        // neither indexed nor erased.
        if (file.fileName == fileName) {
            m_icdFiles.erase(it);
            return;
        }
        // A file whose group carries the removed name is erased as well.
        if (file.group == fileName)
            it = m_icdFiles.erase(it);
        else
            ++it;
    }
}

void CMainDoc::ResetProjectSettings()
{
    // The module button survives the reset; every other setting returns to its default before the
    // three values below are set to 1.
    CBridgeButn* moduleButton = m_project.moduleButton;
    m_project = _PROJECT();
    m_project.moduleButton = moduleButton;
    m_project.gatewayModel = 1;
    m_project.portsInUse = 1;
    m_project.modbusPort = 1;
}

void CMainDoc::ClearDeviceRecords()
{
    m_iedSlots.clear();
    m_plcDevices.clear();
    m_tags.clear();
    m_tagMap.clear();
}

void CMainDoc::CreateDeviceRecords(int maxIed, int maxPlc)
{
    for (int i = 0; i < maxIed; ++i) {
        auto slot = std::make_unique<_IED_DEVICE>();
        // IDs are consecutive: with 3 IED slots they take kFirstDeviceId to kFirstDeviceId+2 and
        // the PLC devices start at kFirstDeviceId+3.
        slot->controlId = kFirstDeviceId + i;
        m_iedSlots.push_back(std::move(slot));
    }
    for (int j = 0; j < maxPlc; ++j) {
        auto device = std::make_unique<CPLC_Device>();
        device->id = kFirstDeviceId + maxIed + j;
        device->flagNumber2 = 1;
        // Only the first PLC device starts configured.
        if (j == 0) {
            device->state = 5;
            device->name = "ControlLogix";
        }
        m_plcDevices.push_back(std::move(device));
    }
}

void CMainDoc::DeleteTemporaryFiles()
{
    m_addedIedFileNames.clear();
    if (!m_temporaryFile.empty()) {
        RemoveFile(m_temporaryFile);
        m_temporaryFile.clear();
    }
}

void CMainDoc::ResetProject()
{
    // Temporary files go first while m_temporaryFile still names them; settings are reset before
    // the records are rebuilt from the profile limits.
    DeleteTemporaryFiles();
    ClearDeviceRecords();
    ResetProjectSettings();
    CreateDeviceRecords(OrvantaProfile::MaxNoIec(), OrvantaProfile::MaxNoMb());

    inputs_->RemoveAll();
    outputs_->RemoveAll();
    messages_->RemoveAll();
    m_controlTypes.clear();
    controlTypeIed_.clear();
    m_fcdaList.clear();
    m_icdFiles.clear();

    m_bMappings = false;
    m_bGooseObjects = false;
    m_bCertificates = false;
    m_bNewProject = true;
    m_bUseSclFilesFolder = false;
    m_versionText.clear();
}

void CMainDoc::NewProject()
{
    ProjectCommands(*this).NewProject();
}

void CMainDoc::OpenProjectCommand()
{
    ProjectCommands(*this).OpenProjectCommand();
}

bool CMainDoc::OpenProjectFile(const std::string& path, bool askForFolder)
{
    return ProjectCommands(*this).OpenProjectFile(path, askForFolder);
}

bool CMainDoc::OpenFileByType(const std::string& path, bool askForFolder)
{
    // Any result other than Opened counts as false.
    return ProjectCommands(*this).OpenByType(path, askForFolder) == ProjectCommands::OpenResult::Opened;
}

void CMainDoc::SaveProjectAs()
{
    ProjectCommands(*this).SaveProjectAs();
}

void CMainDoc::SaveProjectUnderName(const std::string& newName)
{
    ProjectCommands(*this).SaveProjectUnderName(newName);
}

bool CMainDoc::PromptSaveChanges(const std::string& message, bool ask)
{
    return ProjectCommands(*this).PromptSaveChanges(message, ask);
}

void CMainDoc::OnExit()
{
    if (views_)
        views_->CloseMainFrame();
}

bool CMainDoc::CanCloseFrame()
{
    // A false answer from the prompt keeps the frame open and the temporary files in place.
    if (!PromptSaveChanges(ProjectCommands::kSaveChanges, true))
        return false;
    DeleteTemporaryFiles();
    return true;
}

void CMainDoc::OnExportConfiguration()
{
    if (exportHandler_)
        exportHandler_();
}

void CMainDoc::RunDiagnosticsProgram()
{
    ProjectCommands(*this).RunDiagnosticsProgram();
}

bool CMainDoc::SaveProject()
{
    // The package is written only after the archive saved; a failing archive leaves the package as
    // it was.
    return CProjectArchive::Save(*this) && WriteProjectPackage(GetProjectPath());
}

bool CMainDoc::LoadProject(const std::string& path)
{
    return CProjectArchive::Load(*this, path);
}

bool CMainDoc::WriteProjectPackage(const std::string& archivePath)
{
    return CProjectPackage(*this).Write(archivePath);
}

void CMainDoc::WritePackageHeader(Dravken::Formats::CQorXml& xml)
{
    CProjectPackage(*this).WriteHeader(xml);
}

bool CMainDoc::OpenProjectPackage(const std::string& packagePath)
{
    return CProjectPackage(*this).Open(packagePath);
}

bool CMainDoc::CopyDatabaseLocked(const std::string& source, const std::string& destination)
{
    // Always rolls back and checks neither extensions nor paths, unlike the three-argument form.
    return CProjectPackage::CopyDatabaseLocked(m_pDatabase, source, destination, true);
}

bool CMainDoc::CopyDatabaseLocked(const std::string& source, const std::string& destination, bool rollBack)
{
    // Refuses unless both paths end in "db" and differ, before the database is touched.
    if (!HasExtension(source, "db") || !HasExtension(destination, "db") || source == destination)
        return false;
    return CProjectPackage::CopyDatabaseLocked(m_pDatabase, source, destination, rollBack);
}
