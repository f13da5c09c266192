/*
 * Reads and writes the project archive, a sequential stream of texts, flags, integers and counts
 * holding the project settings, three tag lists, FCDA records, ICD files, the tag map, the
 * configured IED slots with their mapped rows and items, controller devices and control types.
 * Each record's field order is written once as a template and run with Out to write or with In to
 * read, so both directions share one layout, and version checks inside the templates skip fields
 * that older files lack. Loading takes two steps. Parse builds a Contents in read_ without
 * touching the document, and Apply moves it in only after the user agrees to drop unsaved changes
 * and NewProject has reset the document. Save writes the bytes atomically and then clears the
 * modified flag.
 */
#include "CProjectArchive.h"

#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "ApplicationHooks.h"
#include "CTQVTagsList.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "Paths.h"
#include "UiServices.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

using Row = CMainDoc::Row;

// Write always uses this version, so HasGroups(16) is true for every saved file, and ReadMappedRow
// reads with it as well.
constexpr int kCurrentVersion = 16;
constexpr const char* kFrameTitle = "Dravken KVX38D-61850Z Configuration Manager";
// A tag's smallest size as passed to ReadCount, from TagFields: five ints at four bytes, plus four
// texts and one flag at one byte each, which gives 25.
constexpr size_t kTagBytes = 5 * 4 + 4 + 1;
// WriteMappedRow emits 6 + 1 + 2 + 3 or 6 + 1 + 5 texts, so every stored mapped row is exactly 12
// texts.
constexpr size_t kRowTexts = 12;
// Each controller map row is stored as 8 cells; Out::Cells pads shorter rows with empty texts.
constexpr size_t kPlcRowCells = 8;

// The writing side of the record layouts below: every field is written.
struct Out {
    ArchiveWriter& w;
    int version = kCurrentVersion;
    void Text(const std::string& text) { w.WriteText(text); }
    void Flag(bool flag) { w.WriteFlag(flag); }
    void Int(int32_t value) { w.WriteInt(value); }
    void Number(int value) { w.WriteNumber(value); }
    // The requires clause sends only enums here, stored as their integer value, and leaves plain
    // ints to the non-template overloads.
    template <class Code> requires std::is_enum_v<Code> void Int(Code code) { Int(static_cast<int32_t>(code)); }
    template <class Code> requires std::is_enum_v<Code> void Number(Code code) { Number(static_cast<int>(code)); }
    // Written, never read back.
    void Dropped(const std::string& text) { w.WriteText(text); }
    void DroppedNumber(int value) { w.WriteNumber(value); }
    // A row of exactly count cells; missing cells are empty.
    void Cells(const Row& row, size_t count)
    {
        // Cells past count are not written, so a longer row is cut to count cells.
        for (size_t i = 0; i < count; ++i)
            w.WriteText(i < row.size() ? row[i] : std::string());
    }
};

// The reading side: fields the file's version lacks keep the record's defaults.
struct In {
    ArchiveReader& r;
    int version;
    void Text(std::string& text) { text = r.ReadText(); }
    void Flag(bool& flag) { flag = r.ReadFlag(); }
    void Int(int32_t& value) { value = r.ReadInt(); }
    void Number(int& value) { value = r.ReadNumber(); }
    template <class Code> requires std::is_enum_v<Code> void Int(Code& code) { code = static_cast<Code>(r.ReadInt()); }
    template <class Code> requires std::is_enum_v<Code> void Number(Code& code)
    {
        code = static_cast<Code>(r.ReadNumber());
    }
    // The argument only mirrors Out's signature, so the same field templates compile for both
    // directions; the text is read and discarded.
    void Dropped(const std::string&) { r.ReadText(); }
    void DroppedNumber(int) { r.ReadText(); }
    void Cells(Row& row, size_t count)
    {
        row.clear();
        // Stops at the first read failure, which can leave a short row; callers check r.Ok()
        // before trusting it.
        for (size_t i = 0; i < count && r.Ok(); ++i)
            row.push_back(r.ReadText());
    }
};

// These overloads let Records take lists of unique_ptr, raw pointers (the filtered vectors in
// Write) or plain Rows with the same lambda.
template <class T> T& Deref(const std::unique_ptr<T>& p) { return *p; }
template <class T> T& Deref(T* p) { return *p; }
inline Row& Deref(Row& row) { return row; }
inline const Row& Deref(const Row& row) { return row; }

// Every record is read into a new default-built element, which is why fields a version lacks keep
// their defaults.
template <class T> void AppendNew(std::vector<std::unique_ptr<T>>& list) { list.push_back(std::make_unique<T>()); }
inline void AppendNew(std::vector<Row>& list) { list.emplace_back(); }

// A count, then one record per element.
template <class List, class Each>
void Records(Out& io, const List& list, size_t, Each each)
{
    // The minimum size is unused when writing, so Write passes 0.
    io.w.WriteNumber(static_cast<int64_t>(list.size()));
    for (const auto& element : list)
        each(Deref(element));
}

template <class List, class Each>
void Records(In& io, List& list, size_t minRecordBytes, Each each)
{
    // The list is cleared, so reading replaces it. If the reader fails partway, a half-read last
    // record stays in the list, but Parse then throws the whole Contents away.
    const size_t count = io.r.ReadCount(minRecordBytes);
    list.clear();
    for (size_t i = 0; i < count && io.r.Ok(); ++i) {
        AppendNew(list);
        each(Deref(list.back()));
    }
}

template <class Io, class Tag>
void TagFields(Io& io, Tag& tag)
{
    io.Int(tag.step);
    io.Int(tag.connection);
    io.Int(tag.direction);
    io.Int(tag.startOffset);
    io.Int(tag.category);
    io.Text(tag.tagName);
    io.Text(tag.iecPath);
    io.Text(tag.dataType);
    io.Text(tag.access);
    io.Flag(tag.assigned);
}

template <class Io, class Fcda>
void FcdaFields(Io& io, Fcda& fcda)
{
    io.Text(fcda.text1);
    io.Text(fcda.text2);
    io.Text(fcda.pathText);
    io.Text(fcda.datasetText);
    io.Text(fcda.text5);
    io.Text(fcda.text6);
}

// Group text and flag exist from version 16 on. A version 15 file has 3 texts per ICD file instead
// of 5.
bool HasGroups(int version) { return version > 15; }

template <class Io, class File>
void IcdFileFields(Io& io, File& file)
{
    io.Text(file.fileName);
    io.Text(file.path);
    io.Text(file.crc32);
    if (HasGroups(io.version)) {
        io.Text(file.group);
        io.Flag(file.inGroup);
    }
}

template <class Io, class Entry>
void TagMapFields(Io& io, Entry& entry)
{
    io.Text(entry.iecPath);
    io.Text(entry.tagName);
    io.Text(entry.dataType);
    io.Text(entry.direction);
}

// S1 to S24 of an IED slot.
template <class Io, class Slot>
void SlotFields(Io& io, Slot& slot)
{
    io.Text(slot.manufacturer);
    io.Text(slot.deviceName);
    if (HasGroups(io.version)) {
        io.Text(slot.group);
        io.Flag(slot.inGroup);
    }
    io.Text(slot.ipAddress);
    io.Text(slot.subnetMask);
    io.Text(slot.gateway);
    io.Text(slot.comment);
    io.Text(slot.sclIedName);
    io.Text(slot.iscanDly);
    io.Text(slot.apTitle);
    io.Text(slot.aeQualifier);
    io.Text(slot.psel);
    io.Text(slot.ssel);
    io.Text(slot.tsel);
    io.Text(slot.mmsPing);
    // Five empty texts fill unused places in the record.
    for (int i = 0; i < 5; ++i)
        io.Dropped(std::string());
    // Apply keeps the live slot's own controlId, so the stored value never takes effect.
    io.DroppedNumber(slot.controlId);
    io.Number(slot.state);
    io.Text(slot.sclFilePath);
}

// The worked results are 18 + 3 + 2 + 2 = 25 bytes for version 16 and 23 bytes for version 15.
size_t SlotMinBytes(int version)
{
    // 18 texts, 3 numbers, the counts of rows and items; the group text and flag
    return 18 + 3 + 2 + (HasGroups(version) ? 2 : 0);
}

// P1 to P19 of a controller device.
template <class Io, class Device>
void PlcFields(Io& io, Device& device)
{
    io.Text(device.name);
    io.Text(device.ipAddress);
    io.Text(device.subnetMask);
    io.Text(device.gateway);
    // texts[0] to texts[4] come here, while texts[5] and texts[6] follow text1 further down.
    for (size_t i = 0; i < 5; ++i)
        io.Text(device.texts[i]);
    io.DroppedNumber(device.id);
    io.Number(device.state);
    io.Text(device.text1);
    io.Text(device.texts[5]);
    io.Text(device.texts[6]);
    io.Int(device.kind);
    // A count, then 8 cells for each map row.
    Records(io, device.mapRows, kPlcRowCells, [&](auto& row) { io.Cells(row, kPlcRowCells); });
    io.Number(device.flagNumber2);
    io.Number(device.flagNumber1);
}

// Adds up to 21, the smallest controller record passed to ReadCount.
constexpr size_t kPlcMinBytes = 14 + 4 + 3;

// A mapped row as the archive keeps it: cells 1 to 6, the seventh cell or "MMS", then either
// cells 8 and 9 and three empty texts or five empty texts.
void WriteMappedRow(ArchiveWriter& w, const Row& row)
{
    Out io{w};
    io.Cells(row, 6);
    // A row with fewer than 7 cells is stored with "MMS" in the seventh place.
    w.WriteText(row.size() >= 7 ? row[6] : std::string("MMS"));
    // For example, a 9-cell "Command" row stores cells 1 to 9 and 3 empties, and a 7-cell "Report"
    // row stores 6 cells, "Report" and 5 empties; both come to 12 texts.
    if (row.size() >= 8) {
        w.WriteText(row[7]);
        w.WriteText(row.size() >= 9 ? row[8] : std::string());
        io.Cells(Row(), 3);
    } else {
        io.Cells(Row(), 5);
    }
}

// Rows come back with 6, 7 ("Report") or 9 ("Command") cells.
void ReadMappedRow(ArchiveReader& r, Row& row)
{
    In io{r, kCurrentVersion};
    Row texts;
    io.Cells(texts, kRowTexts);
    // On a failed read the row is left as it was; the enclosing Records stops and Parse fails.
    if (!r.Ok())
        return;
    // The 12 texts are all present here, because Cells read every one of them before r.Ok() held.
    // Any other seventh text, such as the "MMS" default, gives back a 6-cell row.
    row.assign(texts.begin(), texts.begin() + 6);
    if (texts[6] == "Report")
        row.push_back(texts[6]);
    else if (texts[6] == "Command")
        row.insert(row.end(), texts.begin() + 6, texts.begin() + 9);
}

// folder/name when name is a safe bare file name; otherwise the fallback.
std::string InsideOr(const std::string& folder, const std::string& name, const std::string& fallback)
{
    const std::string inside = JoinInside(folder, name);
    return inside.empty() ? fallback : inside;
}

int LeadingNumber(const std::string& text)
{
    // strtol reads only the leading digits: "16abc" gives 16, and text with no digits gives 0,
    // which turns off every version-gated field.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

// Everything Parse reads, kept apart from the document until Apply moves it in.
struct CProjectArchive::Contents {
    std::string versionText;
    int version = 0;
    CMainDoc::_PROJECT project;
    std::array<std::vector<std::unique_ptr<CMainDoc::_TAGS>>, 3> tagLists;
    std::vector<std::unique_ptr<_CFCDA>> fcda;
    std::vector<std::unique_ptr<CMainDoc::_ICD_FILES>> icdFiles;
    std::vector<std::unique_ptr<CMainDoc::_TAGSMAP>> tagMap;
    std::vector<std::unique_ptr<CMainDoc::_IED_DEVICE>> slots;
    std::vector<std::unique_ptr<CMainDoc::CPLC_Device>> plcDevices;
    std::vector<std::pair<std::string, int>> controlTypes;
};

CProjectArchive::CProjectArchive(CMainDoc& document) : doc_(document) {}

CProjectArchive::~CProjectArchive() = default;

std::string CProjectArchive::SclFilesFolderOf(const std::string& projectPath)
{
    return GetFolderFromPath(projectPath) + "/SCLFiles";
}

std::string CProjectArchive::LocateStoredFile(const std::string& stored, const std::string& projectFolder)
{
    // The stored path is returned unchanged when it is empty or exists. Otherwise its file name is
    // tried in the project's SCLFiles folder and then in the project folder, and if neither exists
    // the stored path comes back unchanged.
    if (stored.empty() || FileExists(stored))
        return stored;
    const std::string name = GetFileNameFromPath(stored);
    for (const std::string& folder : {projectFolder + "/SCLFiles", projectFolder}) {
        const std::string candidate = JoinInside(folder, name);
        if (!candidate.empty() && FileExists(candidate))
            return candidate;
    }
    return stored;
}

std::string CProjectArchive::Write() const
{
    ArchiveWriter w;
    Out io{w};
    const CMainDoc::_PROJECT& p = doc_.m_project;

    w.WriteText(kVersionText);
    // The document's current project name is written where Parse reads p.name.
    w.WriteText(doc_.GetProjectName());
    // p.notes is in both text groups. Parse reads both copies into notes, so the second one is
    // kept.
    for (const std::string* text : {&p.path, &p.archiveText, &p.notes, &p.highPriorityRpi,
                                    &p.normalPriorityRpi, &p.reservedPriorityRpi, &p.eth1IpAddress,
                                    &p.eth1SubnetMask, &p.eth1Gateway, &p.eth2IpAddress,
                                    &p.eth2SubnetMask, &p.eth2Gateway})
        w.WriteText(*text);
    w.WriteFlag(p.restartFaultedDrivers);
    w.WriteInt(p.gatewayModel);
    w.WriteInt(p.portsInUse);
    w.WriteInt(p.modbusPort);
    for (const std::string* text :
         {&p.notes, &p.sntpServerAddress, &p.sntpUpdateMinutes, &p.vlanEnable, &p.vlanId,
          &p.vlanPriority, &p.ptpDomainNumber, &p.includeAlternateTlv, &p.organizationSubtype,
          &p.utcOffset, &p.modbusReadStart, &p.modbusWriteStart, &p.modbusConnectionTimeout,
          &p.encapsulatedModbusConnections, &p.mbapConnections, &p.modbusStatusStart,
          &p.modbusRebootRegister, &p.sclFilesFolder, &p.signature, &p.maxTimePerKey,
          &p.rekeyTimeout})
        w.WriteText(*text);
    // Three empty texts, which Parse skips.
    io.Cells(Row(), 3);

    // The three tag lists: their counts (empty for an empty list), then their tags.
    for (TagListId id : CMainDoc::kTagListIds) {
        // All three counts come before any tag, and a zero count is written as an empty text.
        const int count = doc_.TagList(id)->GetCount();
        w.WriteText(count > 0 ? std::to_string(count) : std::string());
    }
    for (TagListId id : CMainDoc::kTagListIds)
        for (const auto& tag : doc_.TagList(id)->Tags())
            TagFields(io, *tag);

    Records(io, doc_.m_fcdaList, 0, [&](const _CFCDA& fcda) { FcdaFields(io, fcda); });
    // Both spares are written as numbers between the FCDA and ICD-file records, and Parse reads
    // them back in that place.
    w.WriteNumber(p.spare1);
    w.WriteNumber(p.spare2);
    Records(io, doc_.m_icdFiles, 0, [&](const auto& file) { IcdFileFields(io, file); });
    Records(io, doc_.m_tagMap, 0, [&](const auto& entry) { TagMapFields(io, entry); });

    // Configured slots, in list order.
    std::vector<const CMainDoc::_IED_DEVICE*> configured;
    // Only Configured slots are stored, and Apply puts them back into the first slots in order. A
    // configured slot in fourth place behind three unconfigured ones comes back in first place.
    for (const auto& slot : doc_.m_iedSlots)
        if (slot->state == SlotState::Configured)
            configured.push_back(slot.get());
    Records(io, configured, 0, [&](const CMainDoc::_IED_DEVICE& slot) {
        SlotFields(io, slot);
        w.WriteNumber(static_cast<int64_t>(slot.mappedRows.size()));
        for (const Row& row : slot.mappedRows)
            WriteMappedRow(w, row);
        w.WriteNumber(static_cast<int64_t>(slot.mappedItems.size()));
        // A null item is stored as a default MappedItem, so every key has an item after the key
        // text.
        for (const auto& [key, item] : slot.mappedItems) {
            w.WriteText(key);
            (item ? *item : MappedItem()).Write(w);
        }
    });

    // The first controller device.
    std::vector<const CMainDoc::CPLC_Device*> devices;
    // Only the first controller device is stored; any later ones are not saved.
    if (!doc_.m_plcDevices.empty())
        devices.push_back(doc_.m_plcDevices.front().get());
    Records(io, devices, 0, [&](const CMainDoc::CPLC_Device& device) { PlcFields(io, device); });

    const auto& controlTypes = doc_.ControlTypes();
    w.WriteNumber(static_cast<int64_t>(controlTypes.size()));
    for (const auto& [key, entry] : controlTypes) {
        w.WriteText(key);
        w.WriteNumber(entry.value);
    }
    // Any writer failure gives an empty string, which Save treats as failure, so no file is
    // written.
    return w.Ok() ? w.TakeBytes() : std::string();
}

void CProjectArchive::ForgetAddedFileNames()
{
    // Removes from the added-names list every name now in the ICD file list; other names stay.
    auto& added = doc_.m_addedIedFileNames;
    for (const auto& file : doc_.m_icdFiles)
        std::erase(added, file->fileName);
}

bool CProjectArchive::Parse(const std::string& bytes, const Source& source, std::string& reason)
{
    // Reads into new Contents so that a damaged file leaves the document as it was.
    auto c = std::make_unique<Contents>();
    ArchiveReader r(bytes);
    CMainDoc::_PROJECT& p = c->project;
    const std::string projectFolder = GetFolderFromPath(source.path);
    const std::string sclFolder = SclFilesFolderOf(source.path);

    c->versionText = r.ReadText();
    const int v = c->version = LeadingNumber(c->versionText);
    In io{r, v};
    p.name = r.ReadText();
    p.path = r.ReadText();
    p.archiveText = r.ReadText();
    p.notes = r.ReadText();
    // Version gates in this function: RPIs from 11, VLAN and PTP texts from 12, UTC offset from
    // 15, Modbus status and reboot from 6, FCDA records from 10, groups from 16.
    if (v > 10) {
        p.highPriorityRpi = r.ReadText();
        p.normalPriorityRpi = r.ReadText();
        p.reservedPriorityRpi = r.ReadText();
    }
    for (std::string* text : {&p.eth1IpAddress, &p.eth1SubnetMask, &p.eth1Gateway, &p.eth2IpAddress,
                              &p.eth2SubnetMask, &p.eth2Gateway})
        *text = r.ReadText();
    p.restartFaultedDrivers = r.ReadFlag();
    p.gatewayModel = r.ReadInt();
    p.portsInUse = r.ReadInt();
    p.modbusPort = r.ReadInt();
    p.notes = r.ReadText();
    p.sntpServerAddress = r.ReadText();
    p.sntpUpdateMinutes = r.ReadText();
    if (v > 11)
        for (std::string* text : {&p.vlanEnable, &p.vlanId, &p.vlanPriority, &p.ptpDomainNumber,
                                  &p.includeAlternateTlv, &p.organizationSubtype})
            *text = r.ReadText();
    if (v > 14)
        p.utcOffset = r.ReadText();
    // An offset that is absent or stored empty becomes "0".
    if (p.utcOffset.empty())
        p.utcOffset = "0";
    for (std::string* text : {&p.modbusReadStart, &p.modbusWriteStart, &p.modbusConnectionTimeout,
                              &p.encapsulatedModbusConnections, &p.mbapConnections})
        *text = r.ReadText();
    if (v >= 6) {
        p.modbusStatusStart = r.ReadText();
        p.modbusRebootRegister = r.ReadText();
    }
    r.ReadText(); // SCL files folder
    r.ReadText(); // signature: an opened project never takes its stored signature back
    p.maxTimePerKey = r.ReadText();
    p.rekeyTimeout = r.ReadText();
    // Skips the three empty texts that Write pads with.
    for (int i = 0; i < 3; ++i)
        r.ReadText();
    // The folder and path come from how the file was opened, not from what it stores.
    p.sclFilesFolder = source.useSclFilesFolder ? sclFolder : std::string();
    p.path = source.path;
    // In a CfgImport the path becomes name.prj inside the project folder; when that name is not a
    // safe bare name the opened path stays.
    if (source.mode == OpenMode::CfgImport) {
        // The stored name is the archive's file name, usually with its ".prj" already.
        const std::string imported =
            JoinInside(projectFolder, HasExtension(p.name, ".prj") ? p.name : p.name + ".prj");
        if (!imported.empty())
            p.path = imported;
    }

    std::array<size_t, 3> tagCounts{};
    for (size_t& count : tagCounts)
        count = r.ReadCount(kTagBytes);
    for (size_t list = 0; list < 3; ++list)
        for (size_t i = 0; i < tagCounts[list] && r.Ok(); ++i) {
            auto& tags = c->tagLists[list];
            tags.push_back(std::make_unique<CMainDoc::_TAGS>());
            TagFields(io, *tags.back());
        }

    if (v >= 10)
        Records(io, c->fcda, 6, [&](_CFCDA& fcda) { FcdaFields(io, fcda); });
    p.spare1 = r.ReadNumber();
    p.spare2 = r.ReadNumber();
    Records(io, c->icdFiles, HasGroups(v) ? 5 : 3, [&](CMainDoc::_ICD_FILES& file) {
        IcdFileFields(io, file);
        // Path resolution runs in order. XmlImport looks in SCLFiles by file name, the SCL-folder
        // option moves the file name into sclFolder, and LocateStoredFile then searches for a file
        // that exists.
        if (source.mode == OpenMode::XmlImport)
            file.path = InsideOr(projectFolder + "/SCLFiles", file.fileName, file.path);
        if (source.useSclFilesFolder)
            file.path = InsideOr(sclFolder, GetFileNameFromPath(file.path), file.path);
        file.path = LocateStoredFile(file.path, projectFolder);
    });
    Records(io, c->tagMap, 4, [&](CMainDoc::_TAGSMAP& entry) { TagMapFields(io, entry); });

    Records(io, c->slots, SlotMinBytes(v), [&](CMainDoc::_IED_DEVICE& slot) {
        SlotFields(io, slot);
        if (source.useSclFilesFolder)
            slot.sclFilePath = InsideOr(sclFolder, GetFileNameFromPath(slot.sclFilePath), slot.sclFilePath);
        slot.sclFilePath = LocateStoredFile(slot.sclFilePath, projectFolder);
        // Each mapped row is 12 texts, and ReadMappedRow cuts it back to 6, 7 or 9 cells.
        Records(io, slot.mappedRows, kRowTexts, [&](Row& row) { ReadMappedRow(r, row); });
        MappedItem::Map items;
        // Items are added only when ReadMap returns true.
        if (MappedItem::ReadMap(r, v, items))
            for (auto& [key, item] : items)
                slot.mappedItems[key] = std::make_unique<MappedItem>(std::move(item));
    });
    // The network view has no place for IEDs beyond its slots.
    const size_t slotCount = static_cast<size_t>(OrvantaProfile::MaxNoIec());
    // The check runs once all slots are read; Fail stops further reading, and its text becomes the
    // reason Parse reports.
    if (r.Ok() && c->slots.size() > slotCount)
        r.Fail(std::to_string(c->slots.size()) + " configured IEDs, more than the " + std::to_string(slotCount) +
               " IED slots");

    Records(io, c->plcDevices, kPlcMinBytes, [&](CMainDoc::CPLC_Device& device) { PlcFields(io, device); });

    // The smallest entry is 2 bytes, a key text and a number.
    const size_t controlTypes = r.ReadCount(2);
    for (size_t i = 0; i < controlTypes && r.Ok(); ++i) {
        std::string key = r.ReadText();
        const int value = r.ReadNumber();
        // Entries with a value of zero or less are dropped.
        if (value > 0)
            c->controlTypes.emplace_back(std::move(key), value);
    }

    if (!r.Ok()) {
        reason = r.Error();
        return false;
    }
    // Kept for Apply; on failure the partial Contents is freed here.
    read_ = std::move(c);
    return true;
}

void CProjectArchive::Apply()
{
    // Does nothing without a successful Parse, and read_ is reset at the end, so a second Apply is
    // a no-op.
    if (!read_)
        return;
    Contents& c = *read_;
    doc_.m_versionText = c.versionText;

    // moduleButton belongs to the live document, so it survives the settings being replaced.
    CBridgeButn* moduleButton = doc_.m_project.moduleButton;
    doc_.m_project = std::move(c.project);
    doc_.m_project.moduleButton = moduleButton;

    for (size_t i = 0; i < CMainDoc::kTagListIds.size(); ++i) {
        CMainDoc::CTQVTagsList& list = *doc_.TagList(CMainDoc::kTagListIds[i]);
        list.RemoveAll();
        for (auto& tag : c.tagLists[i]) {
            // Each loaded tag is marked assigned, whatever its stored flag was.
            tag->assigned = true;
            list.Tags().push_back(std::move(tag));
        }
        // The file holds no connection sizes: without them the next placement would overlap
        // the tags read here.
        list.RecalculateConnectionSizes();
    }
    // The Class 3 messages are numbered in list order.
    doc_.Class3Msgs().Renumber();

    doc_.m_fcdaList = std::move(c.fcda);
    doc_.m_icdFiles = std::move(c.icdFiles);
    doc_.m_tagMap = std::move(c.tagMap);

    // Parse refused more configured IEDs than the slots New makes.
    auto& slots = doc_.m_iedSlots;
    // Each slot keeps its own controlId and button; only the stored fields are replaced.
    for (size_t i = 0; i < std::min(c.slots.size(), slots.size()); ++i) {
        CMainDoc::_IED_DEVICE& target = *slots[i];
        const int controlId = target.controlId;
        CDevButton* button = target.button;
        target = std::move(*c.slots[i]);
        target.controlId = controlId;
        target.button = button;
    }

    // Controller devices are filled the same way, up to the number the document already holds.
    const size_t devices = std::min(c.plcDevices.size(), doc_.m_plcDevices.size());
    for (size_t i = 0; i < devices; ++i) {
        CMainDoc::CPLC_Device& target = *doc_.m_plcDevices[i];
        const int id = target.id;
        CPLCButton* button = target.button;
        target = std::move(*c.plcDevices[i]);
        target.id = id;
        target.button = button;
    }

    for (const auto& [key, value] : c.controlTypes)
        doc_.SetControlType(key, value, doc_.IedOfControlTypeKey(key));
    read_.reset();
}

bool CProjectArchive::Save(CMainDoc& document)
{
    const std::string path = document.GetProjectPath();
    // Refuses when the project has no file name, after showing a message.
    if (document.GetProjectFileName().empty()) {
        ShowMessage("Nothing to 'Save'");
        return false;
    }
    CProjectArchive archive(document);
    const std::string bytes = archive.Write();
    if (bytes.empty() || !WriteFileAtomically(path, bytes)) {
        ShowMessage(Format("Error: The project could not be saved to '%s'.\nThe previous file is unchanged.",
                           path.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // Runs only after a successful write, so a failed save leaves the added names and the modified
    // flag as they were.
    archive.ForgetAddedFileNames();
    document.SetModified(false);
    return true;
}

bool CProjectArchive::Load(CMainDoc& document, const std::string& path)
{
    // Source records the SCL-folder flag and the open mode before the flag is cleared. The flag is
    // cleared even when loading fails, so it applies to one load only.
    const Source source{path, document.m_bUseSclFilesFolder, document.m_mode};
    document.m_bUseSclFilesFolder = false;
    if (const auto& forget = GetApplicationHooks().forgetStartupFile)
        forget();

    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ShowMessage(Format("Error: The project file '%s' could not be read.", path.c_str()), MsgButtons::Ok,
                    MsgIcon::Error);
        return false;
    }
    CProjectArchive archive(document);
    std::string reason;
    if (!archive.Parse(bytes, source, reason)) {
        ShowMessage(Format("Error: The project file '%s' is damaged or incomplete (%s).\n"
                           "The project was not opened.",
                           path.c_str(), reason.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // Asked only after Parse succeeds, so a damaged file is reported without a prompt; declining
    // here leaves the document untouched.
    if (!document.PromptSaveChanges("Do you want to save changes?", true))
        return false;

    // NewProject resets the document, and its slots and devices, before Apply fills them.
    document.NewProject();
    archive.Apply();
    document.m_bMappings = true;
    document.SetModified(false);
    // Views may be absent, and then the refresh is skipped.
    if (IDocumentViews* views = document.GetViews()) {
        views->UpdateAllViews();
        views->RefreshProjectTree();
        views->SetMainTitle(kFrameTitle);
    }
    return true;
}
