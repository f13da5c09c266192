/*
 * Holds the open project's in-memory state and the operations on it. A file-scope pointer records
 * which document is the open one. Identity queries are derived from the stored project path. The
 * source tag list and the tag map are rebuilt from the mapped rows of configured IED slots.
 * Control-type entries are kept together with the IED they belong to. ResetProject clears
 * everything and builds a new project in a fixed order. Any notice to the views goes through
 * views_, which may be null, so each such call is skipped when no views are set.
 */
#include "CMainDoc.h"

#include "CTQVTagsList.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"

#include <fstream>

namespace {
CMainDoc* g_projectDocument = nullptr;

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
    : inputs_(std::make_unique<CTQVTagsList>(TagListId::Class1Inputs)),
      outputs_(std::make_unique<CTQVTagsList>(TagListId::Class1Outputs)),
      messages_(std::make_unique<CTQVTagsList>(TagListId::Class3Msgs))
{
}

CMainDoc::~CMainDoc()
{
    // Clears the global pointer only while it still names this document, so destroying an older
    // document keeps a newer registration.
    if (g_projectDocument == this)
        g_projectDocument = nullptr;
}

std::string CMainDoc::GetProjectName() const
{
    // An empty stored name falls back to the file-name part of the project path.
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
    // 0 stands both for "no views" and for "no current button"; the two rebuild methods then leave
    // their lists empty.
    return views_ ? views_->CurrentDeviceButtonId() : 0;
}

int CMainDoc::CountDevices(DeviceKind kind) const
{
    switch (kind) {
    case DeviceKind::Ied: {
        int count = 0;
        for (const auto& slot : m_iedSlots)
            if (slot->state == SlotState::Configured)
                ++count;
        return count;
    }
    case DeviceKind::TagMapEntry:
        return static_cast<int>(m_tagMap.size());
    case DeviceKind::Controller:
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

bool CMainDoc::UnassignTag(const _TAGS& tag)
{
    return ::UnassignTag(m_tags, tag);
}

void CMainDoc::BuildSourceTagList()
{
    m_tags.clear();
    if (CurrentDeviceButtonId() == 0)
        return;
    // Numbering runs across all configured slots rather than restarting per slot; slots with 3 and
    // 2 rows give numbers 1 to 5.
    int number = 1;
    for (const auto& slot : m_iedSlots) {
        if (slot->state != SlotState::Configured)
            continue;
        for (const Row& row : slot->mappedRows) {
            auto tag = std::make_unique<_TAGS>();
            tag->number = number++;
            // A row shorter than four texts leaves the remaining fields at their defaults.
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
        if (slot->state != SlotState::Configured)
            continue;
        for (const Row& row : slot->mappedRows) {
            auto entry = std::make_unique<_TAGSMAP>();
            if (row.size() > 0) entry->iecPath = row[0];
            if (row.size() > 1) entry->tagName = row[1];
            if (row.size() > 2) entry->dataType = row[2];
            // A path containing "$CO$" or "$SP$" is marked as written to the IED, any other as
            // read; "LD0/CSWI1$CO$Pos" gives "KORB<--".
            const bool written = entry->iecPath.find("$CO$") != std::string::npos
                || entry->iecPath.find("$SP$") != std::string::npos;
            entry->direction = written ? "KORB<--" : "KORB-->";
            m_tagMap.push_back(std::move(entry));
        }
    }
}

CTQVTagsList* CMainDoc::TagList(TagListId listId)
{
    switch (listId) {
    case TagListId::Class1Inputs: return inputs_.get();
    case TagListId::Class1Outputs: return outputs_.get();
    case TagListId::Class3Msgs: return messages_.get();
    }
    return nullptr;
}

CTQVTagsList* CMainDoc::TagList(int listId)
{
    // Matches the stored integer against each enumerator's value, so an integer equal to none of
    // the three gives null.
    for (TagListId id : kTagListIds)
        if (static_cast<int>(id) == listId)
            return TagList(id);
    return nullptr;
}

std::string CMainDoc::GetControlTypeText(const std::string& key) const
{
    auto found = m_controlTypes.find(key);
    // An absent key yields "0" without being inserted, unlike GetControlType.
    return std::to_string(found == m_controlTypes.end() ? 0 : found->second.value);
}

int CMainDoc::GetControlType(const std::string& a, const std::string& b)
{
    // try_emplace adds an entry only when the key is absent, tagged with the current
    // controlTypeIed_ and value 0. An existing entry keeps its value and its IED.
    auto inserted = m_controlTypes.try_emplace(a + "|" + b, ControlTypeEntry{controlTypeIed_, 0});
    return inserted.first->second.value;
}

void CMainDoc::SetControlType(const std::string& key, int value)
{
    SetControlType(key, value, controlTypeIed_);
}

void CMainDoc::SetControlType(const std::string& key, int value, const std::string& iedName)
{
    // This guard keeps a stored positive "ControlType4" from being overwritten by 0 or a negative
    // value.
    if (key == kControlType4 && value <= 0)
        return;
    m_controlTypes[key] = ControlTypeEntry{iedName, value};
}

std::string CMainDoc::IedOfControlTypeKey(const std::string& key) const
{
    std::string best;
    for (const auto& slot : m_iedSlots) {
        const std::string& name = slot->sclIedName;
        // The longest match wins, so an IED name that is a prefix of another does not take its
        // keys. A key "IED12ctl" with names "IED1" and "IED12" gives "IED12".
        if (slot->state == SlotState::Configured && !name.empty() && name.size() > best.size() && key.starts_with(name))
            best = name;
    }
    return best;
}

void CMainDoc::RemoveControlTypes(const std::string& iedName)
{
    std::erase_if(m_controlTypes, [&](const auto& entry) { return entry.second.iedName == iedName; });
}

std::string CMainDoc::ReadIedNameFromFile(const std::string& path)
{
    if (!FileExists(path))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    const std::string marker = "iedName=";
    std::string line;
    // Only the first line containing the marker counts; if that line lacks either quote, "" is
    // returned and later lines are not searched.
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
    const std::string fileName = GetFileNameFromPath(name);
    // Each record visited up to the match that has a group is entered into m_icdIndex. A record
    // whose file name matches is erased and the loop stops. Records whose group equals the name
    // are erased and the loop goes on.
    for (auto it = m_icdFiles.begin(); it != m_icdFiles.end();) {
        const _ICD_FILES& file = **it;
        if (!file.group.empty())
            m_icdIndex.emplace(file.group, file.fileName);
        if (file.fileName == fileName) {
            // Returning at once keeps the invalidated iterator from being used again.
            m_icdFiles.erase(it);
            return;
        }
        if (file.group == fileName)
            it = m_icdFiles.erase(it);
        else
            ++it;
    }
}

void CMainDoc::ResetProjectSettings()
{
    // The module button belongs to the views, so it survives the reset.
    CBridgeButn* moduleButton = m_project.moduleButton;
    m_project = _PROJECT();
    m_project.moduleButton = moduleButton;
    // These new-project values differ from the struct defaults, where gatewayModel and modbusPort
    // are 2.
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
        slot->controlId = kFirstDeviceId + i;
        m_iedSlots.push_back(std::move(slot));
    }
    for (int j = 0; j < maxPlc; ++j) {
        auto device = std::make_unique<CPLC_Device>();
        // PLC ids follow the IED ids. With maxIed 4, the IEDs get 1066 to 1069 and the PLCs start
        // at 1070.
        device->id = kFirstDeviceId + maxIed + j;
        device->flagNumber2 = 1;
        if (j == 0) {
            device->state = SlotState::Configured;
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
        // Clearing the path makes a second call delete nothing.
        m_temporaryFile.clear();
    }
}

void CMainDoc::ResetProject()
{
    // The records are cleared before CreateDeviceRecords appends, so the slots are not doubled.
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
    // Resetting the flag here limits it to a single load.
    m_bUseSclFilesFolder = false;
    m_versionText.clear();
}

void CMainDoc::OnExit()
{
    if (views_)
        views_->CloseMainFrame();
}

void CMainDoc::OnExportConfiguration()
{
    if (exportHandler_)
        exportHandler_();
}
