/*
 * Turns the tag entries the module configuration writer left in the shared export state into a
 * Logix ".L5X" document. WriteL5xProgram deletes any old file and merges the unconnected entries
 * into the connected ones. It then sorts, deduplicates and parses the entries into items, refuses
 * names Logix cannot hold, and groups the type items into root, logical device, logical node and
 * data object lists. Only then is the XML built and each section written through the controller.
 * The order matters: the grouping relies on the sort, and the export state is reset only after a
 * successful save.
 */
#include "CL5xWriter.h"

#include "CMainDoc.h"
#include "DiagnosticsTags.h"
#include "FileHelpers.h"
#include "LogixName.h"
#include "ModuleLocation.h"
#include "UiServices.h"

#include <algorithm>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Every separator ends one part, and the text after the last one is always pushed. "a$b$"
    // gives {"a", "b", ""}, and empty text gives {""}, so the result is never empty.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string TagNameOf(const std::string& entry)
{
    // The text before the first '*', or the whole entry when it has none.
    return entry.substr(0, entry.find('*'));
}

// The logical device as the type and member names carry it.
std::string CutLd(const std::string& ld)
{
    // An LD of more than 20 characters keeps only its first 10; shorter ones stay whole.
    // CheckExportNames refuses two LDs of one owner that cut to the same text.
    return ld.size() > 20 ? ld.substr(0, 10) : ld;
}

} // namespace

L5xDataItem CL5xWriter::ParseEntry(const std::string& entry, bool typeEntry)
{
    L5xDataItem item;
    std::size_t star = entry.find('*');
    std::string tag = entry.substr(0, star);
    if (star != std::string::npos) {
        std::size_t second = entry.find('*', star + 1);
        item.LogixType = entry.substr(star + 1, second == std::string::npos ? std::string::npos : second - star - 1);
        if (second != std::string::npos) {
            std::string size = entry.substr(second + 1);
            // At most nine digits, so std::stoi cannot overflow a 32-bit int; anything else gives
            // size 0. With no second '*', Size is left as constructed.
            bool digits = !size.empty() && size.size() < 10
                          && std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; });
            item.Size = digits ? std::stoi(size) : 0;
        }
    }

    // Positions of the first five "$".
    std::size_t dollar[5];
    std::size_t found = 0;
    // Only the first five '$' are recorded; any later ones stay inside Rest.
    for (std::size_t at = tag.find('$'); at != std::string::npos && found < 5; at = tag.find('$', at + 1))
        dollar[found++] = at;
    auto part = [&](std::size_t from, std::size_t to) {
        // A missing start lies at tag.size() and yields an empty field, while a missing end (npos)
        // takes the rest of the tag. For example, "IED$LD" gives Ied "IED", Ld "LD" and an empty
        // Ln.
        return from >= tag.size() ? std::string() : tag.substr(from, to == std::string::npos ? to : to - from);
    };
    auto end = [&](std::size_t i) { return i < found ? dollar[i] : std::string::npos; };
    auto begin = [&](std::size_t i) { return i < found ? dollar[i] + 1 : tag.size(); };

    item.Ied = part(0, end(0));
    item.Ld = CutLd(part(begin(0), end(1)));
    item.Ln = part(begin(1), end(2));
    // FcDo spans two fields, so "IED$LD$LN$FC$DO$attr" gives "FC$DO", and Rest keeps the fifth '$'
    // itself: "$attr".
    item.FcDo = part(begin(2), end(4));
    item.Rest = found == 5 ? tag.substr(dollar[4]) : std::string();
    if (typeEntry)
        item.Root = item.Ied;
    return item;
}

std::string CL5xWriter::FormatExportDate(std::time_t time)
{
    // Fixed English tables, so the date does not follow the locale. The modulo keeps an index
    // inside its table.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local {};
    // localtime_r is the POSIX reentrant form, so no shared static buffer is used.
    localtime_r(&time, &local);
    return Format("%s %s %02d %02d:%02d:%02d %d", days[local.tm_wday % 7], months[local.tm_mon % 12],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}

void CL5xWriter::MergeExportLists()
{
    // Appends without deduplicating, so a second call would repeat the unconnected entries.
    state_.ConnectedItems.insert(state_.ConnectedItems.end(), state_.UnconnectedItems.begin(),
                                 state_.UnconnectedItems.end());
}

void CL5xWriter::ResetL5xExportState()
{
    state_.ResetConfigLists();
    state_.ResetLogixLists();
}

void CL5xWriter::ParseExportLists()
{
    // Sorting comes first: unique_copy drops only adjacent duplicates, and BuildGeneratedTypes
    // compares neighbours.
    std::sort(state_.ConnectedItems.begin(), state_.ConnectedItems.end());
    std::sort(state_.TypeItems.begin(), state_.TypeItems.end());
    state_.DistinctTypeEntries.clear();
    std::unique_copy(state_.TypeItems.begin(), state_.TypeItems.end(), std::back_inserter(state_.DistinctTypeEntries));
    state_.InstanceItems.clear();
    for (const std::string& entry : state_.ConnectedItems)
        state_.InstanceItems.push_back(ParseEntry(entry, false));
    state_.ParsedTypeItems.clear();
    for (const std::string& entry : state_.DistinctTypeEntries)
        state_.ParsedTypeItems.push_back(ParseEntry(entry, true));
}

void CL5xWriter::BuildGeneratedTypes()
{
    // Because ConnectedItems is sorted, entries of one IED sit together, and each change of Ied
    // adds one name.
    for (std::size_t i = 0; i < state_.InstanceItems.size(); ++i)
        if (i == 0 || state_.InstanceItems[i].Ied != state_.InstanceItems[i - 1].Ied)
            state_.InstanceIeds.push_back(state_.InstanceItems[i].Ied);

    const L5xDataItem* previous = nullptr;
    for (const L5xDataItem& item : state_.ParsedTypeItems) {
        std::string ldKey = item.Root + "$" + item.Ld;
        std::string lnKey = ldKey + "$" + item.Ln;
        state_.TypeLeaves[lnKey + "$" + item.FcDo].push_back(item.Rest + "#" + item.LogixType + "#"
                                                              + std::to_string(item.Size));
        // How deep this item matches the previous one. For example, a previous R$L1$N1$X followed
        // by R$L1$N2$Y gives level 2: N2 joins TypeLns["R$L1"] and Y joins TypeDos["R$L1$N2"].
        // Level 0 also adds a root and its LD, and level 4 adds only the leaf.
        int level = !previous                          ? 0
                    : previous->Root != item.Root      ? 0
                    : previous->Ld != item.Ld          ? 1
                    : previous->Ln != item.Ln          ? 2
                    : previous->FcDo != item.FcDo      ? 3
                                                       : 4;
        if (level == 0)
            state_.TypeRoots.push_back(item.Root);
        if (level <= 1)
            state_.TypeLds[item.Root].push_back(item.Ld);
        if (level <= 2)
            state_.TypeLns[ldKey].push_back(item.Ln);
        if (level <= 3)
            state_.TypeDos[lnKey].push_back(item.FcDo);
        // Points into ParsedTypeItems, which is not resized during the loop, so the pointer stays
        // valid.
        previous = &item;
    }
}

std::string CL5xWriter::CheckExportNames() const
{
    // First pass: every '$'-separated part of each connected and type tag must be a Logix name.
    // The first bad part ends the check.
    for (const std::vector<std::string>* list : {&state_.ConnectedItems, &state_.DistinctTypeEntries}) {
        for (const std::string& entry : *list) {
            std::string tag = TagNameOf(entry);
            for (const std::string& part : Split(tag, '$'))
                if (!IsLogixName(part))
                    return Format("The Logix file was not written: '%s' in tag '%s' is not a valid Logix name.",
                                  part.c_str(), tag.c_str());
        }
    }
    // The connection entries "tag#offset#type" become rungs: their offset is pasted there too.
    for (const auto& [connection, entries] : state_.ConnectionItems) {
        for (const std::string& entry : entries) {
            std::vector<std::string> fields = Split(entry, '#');
            std::vector<std::string> parts = Split(fields[0], '$');
            parts.push_back(connection);
            // A purely numeric offset is exempt from the name check, while any other second field
            // is checked as a name. For example, "A$B#12#INT" checks A, B and the connection, and
            // "A$B#x1#INT" also checks x1.
            bool offset = fields.size() == 3 && !fields[1].empty() && fields[1].size() < 10
                          && std::all_of(fields[1].begin(), fields[1].end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!offset)
                parts.push_back(fields.size() > 1 ? fields[1] : std::string());
            for (const std::string& part : parts)
                if (!IsLogixName(part))
                    return Format("The Logix file was not written: '%s' in tag '%s' is not a valid Logix name.",
                                  part.c_str(), fields[0].c_str());
        }
    }
    for (const std::vector<std::string>* list : {&state_.ConnectedItems, &state_.DistinctTypeEntries}) {
        std::map<std::pair<std::string, std::string>, std::string> lds;  // owner, cut LD -> LD
        for (const std::string& entry : *list) {
            std::vector<std::string> parts = Split(TagNameOf(entry), '$');
            if (parts.size() < 2)
                continue;
            // Keyed by owner and cut LD, so two different LDs of one owner that cut alike would
            // end up in one generated type. The second one triggers the refusal.
            auto [known, added] = lds.emplace(std::make_pair(parts[0], CutLd(parts[1])), parts[1]);
            if (!added && known->second != parts[1])
                return Format("The Logix file was not written: the logical devices '%s' and '%s' of '%s' have "
                              "the same first 10 characters.",
                              known->second.c_str(), parts[1].c_str(), parts[0].c_str());
        }
    }
    return std::string();
}

void CL5xWriter::WriteL5xRootAttributes(CXmlElement root)
{
    root.SetAttribute("SchemaRevision", "1.0");
    root.SetAttribute("SoftwareRevision", "32.00");
    root.SetAttribute("TargetName", "KVX38D61850Z_Program");
    root.SetAttribute("TargetType", "Program");
    root.SetAttribute("ContainsContext", "true");
    // Stamped with the current time at each write.
    root.SetAttribute("ExportDate", FormatExportDate(std::time(nullptr)));
    root.SetAttribute("ExportOptions", "References NoRawData L5KData DecoratedData Context Dependencies "
                                       "ForceProtectedEncoding AllProjDocTrans");
}

bool CL5xWriter::WriteL5xController(CXmlElement root, const std::string& controllerName, CXmlDocument& doc,
                                    const std::string& signature)
{
    // Read first, so a bad module location stops the run before the root gets any content.
    if (!ReadModuleLocation(state_)) {
        ShowMessage(InvalidModuleLocationMessage(state_));
        return false;
    }
    WriteL5xRootAttributes(root);
    CXmlElement controller = root.AddElement("Controller", "");
    controller.SetAttribute("Use", "Context");
    controller.SetAttribute("Name", controllerName);

    WriteDataTypes(controller, controllerName, doc);
    // Checked right after the data types are counted. On refusal the document is never saved.
    if (state_.DataTypeCount > kDataTypeLimit) {
        ShowMessage("Too many datatypes created. Delete some tags");
        return false;
    }
    WriteModules(controller);
    WriteAoiDefinitions(controller, controllerName, doc, signature);
    WriteTags(controller, controllerName, doc, signature);
    WritePrograms(controller, controllerName, doc, signature);
    return true;
}

L5xWriteResult CL5xWriter::WriteL5xProgram(const std::string& path)
{
    L5xWriteResult result;
    result.path = SetExtension(path, "L5X");
    // Removing the old file first means a refused or failed run leaves no Logix file behind.
    RemoveFile(result.path);
    state_.ResetLogixLists();

    MergeExportLists();
    ParseExportLists();
    std::string refusal = CheckExportNames();
    if (!refusal.empty()) {
        ShowMessage(refusal);
        result.outcome = L5xWriteResult::Refused;
        return result;
    }
    // BuildGeneratedTypes runs only when some instance entry exists.
    if (!state_.InstanceItems.empty())
        BuildGeneratedTypes();

    WaitCursor wait;
    CXmlDocument document;
    if (!document.CreateRoot("RSLogix5000Content", "")) {
        // The outcome stays Failed by default, and reason tells why.
        result.reason = "the document could not be created";
        return result;
    }
    FillCharacterCodeMap(state_);
    if (!WriteL5xController(document.GetDocumentElement(), "DEMO1.L5X", document, doc_.m_project.signature)) {
        result.outcome = L5xWriteResult::Refused;
        return result;
    }
    if (!document.Save(result.path, XmlSaveOptions::TabsCrLf())) {
        result.reason = Format("'%s' could not be written", result.path.c_str());
        return result;
    }
    // Lists are reset only after a successful save.
    ResetL5xExportState();
    result.outcome = L5xWriteResult::Written;
    return result;
}
