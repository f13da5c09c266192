/*
 * Applies the rules of a drop from the IED tree onto the tag grid. OnGridLButtonUp ends the drag
 * and sends a control-block payload to SubscribeControlBlock and a plain data payload to
 * MapDroppedItems. Both add rows through AddMappedItem, so each root is added before the members
 * meant to join it. SubscribeControlBlock finds each member's node in the source tree and walks it
 * with AddTreeNodeRow and AddTreeChildRows, which share memberWorkText_: it is reset to "NONE" for
 * each member, so that member's first node sets the root path its descendants are cut against.
 * Refusals are shown as warning messages.
 */
#include "CMySuperGrid.h"

#include "CMainDoc.h"
#include "CMultiTree.h"
#include "CStringArrayV2.h"
#include "MappedItem.h"
#include "MappingTables.h"
#include "UiServices.h"

#include <algorithm>

namespace {

// Subscription limits, checked against the sizes of SubscribedReports and SubscribedGoose.
constexpr size_t kMaxReports = 10;
constexpr size_t kMaxGoose = 4;
// "NONE" marks memberWorkText_ as holding no root path yet; "XX" is the constraint BuildItemPath
// gives when it finds no constraint image.
const char* const kNoMember = "NONE";
const char* const kUnclassified = "XX";
const char* const kControl = "CO";
const char* const kOnlyOperText = "Control Tags except $Oper are not supported";

void Warn(const std::string& text)
{
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

// Replaces only the first "%s"; a pattern without one comes back unchanged.
std::string Format(const char* pattern, const std::string& value)
{
    std::string text = pattern;
    const size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

void WarnUnsupported(const std::string& path)
{
    Warn(Format("%s can not be mapped as it contains data from unsupported CDC", path));
}

void WarnStatusOnly(const std::string& path)
{
    Warn(Format("Control Tag %s can not be mapped as it has control model - ", path) + "\"status only\"");
}

// A match at position 0 does not count, so "$Oper" at the very start of the text gives false.
bool HoldsAfterStart(const std::string& text, const std::string& part)
{
    const size_t at = text.find(part);
    return at != std::string::npos && at > 0;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool Holds(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string AfterFirst(const std::string& text, char separator)
{
    const size_t at = text.find(separator);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Position just after the n-th "$" (n from 1), npos when there are fewer.
size_t AfterDollar(const std::string& text, int n)
{
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find('$', at);
        if (at == std::string::npos)
            return at;
        ++at;
    }
    return at;
}

// The search starts at 1, so a marker at the very start is never replaced, only the first later
// one: "IED1$LD0$MMXU1$MX$TotW" with MX changed to CF becomes "IED1$LD0$MMXU1$CF$TotW".
void ReplaceFc(std::string& text, const std::string& oldFc, const std::string& fc)
{
    const std::string marker = "$" + oldFc + "$";
    const size_t at = text.find(marker, 1);
    if (at != std::string::npos)
        text.replace(at, marker.size(), "$" + fc + "$");
}

} // namespace

bool CMySuperGrid::RenameGroup(const std::string& databasePath, const std::string& oldName,
                               const std::string& newName)
{
    return MappingTables::RenameGroup(databasePath, oldName, newName);
}

std::string CMySuperGrid::SelectedIedName() const
{
    if (!context_.iedName.empty())
        return context_.iedName;
    const CMainDoc* document = GetProjectDocument();
    return document ? document->GetSelectedIedName() : std::string();
}

bool CMySuperGrid::HasMappableMember(const std::vector<MappedItem*>& payload, const std::string& fc)
{
    return std::any_of(payload.begin(), payload.end(), [&](const MappedItem* item) {
        return item->cdcSupported && item->functionalConstraint == fc && !item->DataType().empty();
    });
}

void CMySuperGrid::SetItemFc(MappedItem& item, const std::string& fc)
{
    // Copied first, because the last line overwrites the field the replacements search for.
    const std::string old = item.functionalConstraint;
    ReplaceFc(item.TypeIdentifier(), old, fc);
    ReplaceFc(item.dataPath, old, fc);
    ReplaceFc(item.MmsPath(), old, fc);
    item.functionalConstraint = fc;
}

void CMySuperGrid::MapDroppedItems(std::vector<MappedItem*>& payload)
{
    const size_t n = payload.size();
    if (n == 0)
        return;
    MappedItem& first = *payload[0];
    // A single item becomes a root at level 3, without the type column. Clearing the local payload
    // makes OnGridLButtonUp clear the tree's payload too.
    if (n == 1) {
        if (first.cdcSupported)
            AddMappedItem(first, 3);
        else
            WarnUnsupported(first.dataPath);
        payload.clear();
        return;
    }

    CStringArrayV2 constraints;
    // Collects distinct constraints in payload order, leaving out "XX"; with none, nothing is
    // mapped and the payload is kept.
    for (const MappedItem* item : payload) {
        if (item->functionalConstraint != kUnclassified && constraints.FindContaining(item->functionalConstraint) < 0)
            constraints.Add(item->functionalConstraint);
    }
    if (constraints.GetSize() == 0)
        return;
    std::vector<bool> skipped(constraints.GetSize(), false);
    const std::string firstFc = constraints[0];
    SetItemFc(first, firstFc);
    // Members are cut at this length: a member path that continues past it gets '.' in place of
    // the character at this position.
    const size_t rootLength = first.dataPath.size();
    const bool control = firstFc == kControl;

    if (control && HoldsAfterStart(first.dataPath, "$Oper") && first.ControlModel() == "0") {
        WarnStatusOnly(first.dataPath);
        return;
    }
    if (control && (HoldsAfterStart(first.dataPath, "$Cancel") || HoldsAfterStart(first.dataPath, "$SBOw"))) {
        Warn(kOnlyOperText);
        return;
    }
    // A control drop whose second item is an Oper structure (no data type, and a path without
    // "$Oper$") gets no root from the first item; instead each Oper item becomes a root in the
    // loop below.
    const bool operIsRoot = control && payload[1]->DataType().empty() && !Contains(payload[1]->dataPath, "$Oper$");
    if (!operIsRoot) {
        if (!first.cdcSupported) {
            WarnUnsupported(first.dataPath);
            payload.clear();
            return;
        }
        // The first item becomes the root only when some supported member of the first constraint
        // has a data type; otherwise that constraint's pass is skipped.
        if (HasMappableMember(payload, firstFc))
            AddMappedItem(first, 1);
        else
            skipped[0] = true;
    }

    bool onlyOperShown = false;
    bool statusOnlyShown = false;
    bool controlRefused = false;
    // One pass per constraint. Each constraint after the first, unless it is CO, gets its own
    // root, a copy of the first item with that constraint, and that constraint's members join it.
    for (int index = 0; index < constraints.GetSize(); ++index) {
        const std::string fc = constraints[index];
        if (skipped[index])
            continue;
        if (index > 0 && fc != kControl) {
            MappedItem copy = first;
            SetItemFc(copy, fc);
            if (!HasMappableMember(payload, fc))
                continue;
            AddMappedItem(copy, 1);
        }
        std::string unclassified;
        for (size_t k = 1; k < n; ++k) {
            MappedItem& item = *payload[k];
            const std::string& path = item.dataPath;
            // Unclassified items are not mapped; the latest such path is kept for the
            // unsupported-CDC warning of a later member.
            if (item.functionalConstraint == kUnclassified) {
                unclassified = path;
                continue;
            }
            if (item.functionalConstraint == kControl && !Contains(path, "$Oper")) {
                if (!onlyOperShown)
                    Warn(kOnlyOperText);
                onlyOperShown = true;
                continue;
            }
            // An Oper structure item becomes a root unless its control model is "0"; such a
            // refusal also drops every later CO member of this drop.
            if (item.functionalConstraint == fc && HoldsAfterStart(path, "$Oper") && item.DataType().empty() &&
                !Contains(path, "$Oper$")) {
                if (item.ControlModel() == "0") {
                    if (!statusOnlyShown)
                        WarnStatusOnly(path);
                    statusOnlyShown = true;
                    controlRefused = true;
                } else {
                    AddMappedItem(item, 1);
                }
                continue;
            }
            if (item.functionalConstraint != fc || item.DataType().empty())
                continue;
            // Trace: the root "IED1$LD0$MMXU1$MX$TotW" is 22 characters long, so the member
            // "IED1$LD0$MMXU1$MX$TotW$mag$f" becomes "IED1$LD0$MMXU1$MX$TotW.mag$f" with the MMS
            // path "mag$f".
            if (fc != kControl) {
                if (rootLength < item.dataPath.size()) {
                    item.dataPath[rootLength] = '.';
                    item.MmsPath() = item.dataPath.substr(rootLength + 1);
                }
            } else if (controlRefused) {
                continue;
            }
            if (item.cdcSupported) {
                AddMappedItem(item, 0);
            } else if (!unclassified.empty()) {
                WarnUnsupported(unclassified);
                unclassified.clear();
            }
        }
    }
}

// Searches from the logical device named ldInstance down through lnName, then the parts of doName
// split at its first '.', then the '.'-separated parts of daName. Logical-node and attribute names
// may also match as label prefixes. The deepest node found is returned, so a member whose
// attribute is missing maps from its data object.
TreeItem* CMySuperGrid::FindMemberNode(const MappedItem& member) const
{
    const CMultiTree* tree = dragState.source;
    if (!tree)
        return nullptr;
    TreeItem* node = tree->FindLogicalDeviceItem(member.ldInstance);
    if (!node)
        return nullptr;
    // Each step only while the previous found a node and there is a name to look for.
    auto step = [&](const std::string& name, bool prefix) {
        if (!node || name.empty())
            return;
        TreeItem* next = nullptr;
        for (const auto& child : node->children) {
            if (CMultiTree::ItemName(child->text) == name) {
                next = child.get();
                break;
            }
        }
        if (!next && prefix)
            next = tree->FindChildItemByPrefix(node, name);
        if (next)
            node = next;
        else
            node = nullptr;
    };
    // Once a step fails, node stays null and later walks do nothing, while deepest keeps the last
    // match.
    TreeItem* deepest = node;
    auto walk = [&](const std::string& name, bool prefix) {
        if (!node)
            return;
        step(name, prefix);
        if (node)
            deepest = node;
    };
    walk(member.lnName, true);
    const size_t dot = member.doName.find('.');
    walk(member.doName.substr(0, dot), false);
    if (dot != std::string::npos)
        walk(member.doName.substr(dot + 1), false);
    size_t begin = 0;
    // The daName "mag.f" walks "mag" then "f"; a trailing '.' yields an empty name, which step
    // ignores.
    while (node && !member.daName.empty() && begin <= member.daName.size()) {
        const size_t end = member.daName.find('.', begin);
        walk(member.daName.substr(begin, end - begin), true);
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return deepest;
}

void CMySuperGrid::SubscribeControlBlock(std::vector<MappedItem*>& payload)
{
    if (payload.empty())
        return;
    const MappedItem& first = *payload[0];
    // The text after the first '/' of the kind text names the block in messages. A kind text
    // starting with "GSE" marks GOOSE, and anything else is handled as a report.
    const std::string name = AfterFirst(first.KindText(), '/');
    const bool goose = first.KindText().rfind("GSE", 0) == 0;
    if (!goose) {
        if (SubscribedReports.size() >= kMaxReports) {
            Warn("Maximum report subscription limit is reached.");
            return;
        }
        if (Holds(SubscribedReports, first.SubscriptionName())) {
            if (first.Indexed())
                Warn(Format("Only one instance of report %s is allowed to be subscribed.",
                            AfterFirst(AfterFirst(first.SubscriptionName(), '_'), '_')));
            else
                Warn(Format("Report %s is already subscribed.", name));
            return;
        }
    } else {
        if (SubscribedGoose.size() >= kMaxGoose) {
            Warn("Maximum GOOSE subscription limit is reached.");
            return;
        }
        if (Holds(SubscribedGoose, first.SubscriptionName())) {
            Warn(Format("GOOSE %s is already subscribed.", name));
            return;
        }
        // For GOOSE, one unsupported member refuses the whole block; report members are refused
        // one by one in the loop below.
        if (std::any_of(payload.begin(), payload.end(), [](const MappedItem* item) { return !item->cdcSupported; })) {
            Warn(Format("%s can not be subscribed as it contains data from unsupported CDC", name));
            return;
        }
    }

    bool counted = false;
    std::string stamp;
    for (MappedItem* member : payload) {
        // Resets the root path, so this member's first node becomes a root in AddTreeNodeRow.
        memberWorkText_ = kNoMember;
        if (!member->cdcSupported) {
            // Builds the path from the record's names, then turns '.' into '$', so "Pos.stVal"
            // reads "Pos$stVal".
            const std::string& ied = member->IedName().empty() ? SelectedIedName() : member->IedName();
            std::string path = ied + "$" + member->ldInstance + "$" + member->lnName + "$" +
                               member->functionalConstraint + "$" + member->doName;
            if (!member->daName.empty())
                path += "$" + member->daName;
            std::replace(path.begin(), path.end(), '.', '$');
            WarnUnsupported(path);
            continue;
        }
        // The block is counted once, at its first supported member, so a report whose members are
        // all unsupported is not recorded as subscribed.
        if (!counted) {
            if (first.KindText().rfind("RPT", 0) == 0)
                SubscribedReports.push_back(first.SubscriptionName());
            else if (goose)
                SubscribedGoose.push_back(first.SubscriptionName());
            counted = true;
        }
        // The last non-empty kind text is carried to later members without one and stamped on
        // their nodes.
        if (!member->KindText().empty())
            stamp = member->KindText();
        TreeItem* node = FindMemberNode(*member);
        if (!node)
            continue;
        if (!node->data)
            node->data = std::make_unique<MappedItem>();
        node->data->KindText() = stamp;
        const size_t lastDot = member->daName.rfind('.');
        // The last '.'-separated part of daName, or all of it; empty for a data-object member.
        const std::string attribute = lastDot == std::string::npos ? member->daName : member->daName.substr(lastDot + 1);
        AddTreeNodeRow(node, member->functionalConstraint, member->KindText(), member->TypeIdentifier(), attribute,
                       member->SubscriptionName());
        AddTreeChildRows(node, member->functionalConstraint, member->KindText(), member->TypeIdentifier(), attribute,
                         member->SubscriptionName());
    }
}

void CMySuperGrid::AddTreeChildRows(TreeItem* node, const std::string& fc, const std::string& kindText,
                                    const std::string& typeName, const std::string& attribute,
                                    const std::string& subscription)
{
    for (const auto& child : node->children) {
        AddTreeNodeRow(child.get(), fc, kindText, typeName, attribute, subscription);
        AddTreeChildRows(child.get(), fc, kindText, typeName, attribute, subscription);
    }
}

void CMySuperGrid::AddTreeNodeRow(TreeItem* node, const std::string& fc, const std::string& kindText,
                                  const std::string& typeName, const std::string& attribute,
                                  const std::string& subscription)
{
    if (!node || !dragState.source)
        return;
    if (!node->data)
        node->data = std::make_unique<MappedItem>();
    MappedItem& record = *node->data;
    // True only for the first node since SubscribeControlBlock's reset; that node's path becomes
    // the root path.
    const bool firstNode = memberWorkText_ == kNoMember;

    std::string u;
    std::string w;
    dragState.source->BuildItemPath(node, u, w);
    std::string v;
    record.RootMark() = false;

    // Makes this node a root. The MMS path drops the first '$' and turns the next one into '/',
    // behind the kind text and ':', so "IED1$LD0$LLN0$ST$Mod" gives "IED1LD0/LLN0$ST$Mod".
    auto firstNodeStep = [&] {
        memberWorkText_ = u;
        v = u;
        const size_t dollar = v.find('$');
        if (dollar != std::string::npos) {
            v.erase(dollar, 1);
            const size_t next = v.find('$', dollar);
            if (next != std::string::npos)
                v[next] = '/';
        }
        v = Trimmed(record.KindText()) + ":" + v;
        record.RootMark() = true;
    };
    // A node under no constraint image takes the member's constraint, which also goes into the
    // fourth path field when that field starts with "XX".
    if (w == kUnclassified) {
        w = fc;
        const size_t at = AfterDollar(u, 3);
        if (at != std::string::npos && u.compare(at, 2, kUnclassified) == 0)
            u.replace(at, 2, fc);
        if (firstNode)
            firstNodeStep();
    } else if (firstNode) {
        firstNodeStep();
    } else {
        // Later nodes are cut at the root path's length. With the root "IED1$LD0$LLN0$ST$Mod" (20
        // characters), the node "IED1$LD0$LLN0$ST$Mod$stVal" gets the MMS path "stVal" and the
        // data path "IED1$LD0$LLN0$ST$Mod.stVal".
        const size_t length = memberWorkText_.size();
        if (length < u.size()) {
            u.erase(length, 1);
            v = u.substr(length);
            u.insert(length, ".");
        }
    }

    record.dataPath = u;
    record.MmsPath() = v;
    record.functionalConstraint = fc;
    record.SubscriptionName() = subscription;
    record.Subscribed() = true;
    const size_t slash = v.rfind('/');
    const size_t second = AfterDollar(u, 2);
    // A node is also a root when the MMS path's part after its last '/' equals the data path after
    // its second '$'.
    if (slash != std::string::npos && second != std::string::npos && v.substr(slash + 1) == u.substr(second))
        record.RootMark() = true;

    // Nodes under another constraint image keep their record but get no row.
    if (fc != w)
        return;
    const std::string ied = SelectedIedName();
    // The type identifier is "<ied>$<fc>$<type>" for a data object and "<ied>$da$<type>" when an
    // attribute was dropped.
    record.TypeIdentifier() = attribute.empty() ? ied + "$" + w + "$" + typeName : ied + "$da$" + typeName;
    // A root gets the kind text in front of its MMS path only once; a non-root node without a data
    // type adds no row.
    if (record.RootMark()) {
        if (record.MmsPath().rfind(kindText, 0) != 0)
            record.MmsPath() = kindText + record.MmsPath();
        AddMappedItem(record, 1);
    } else if (!record.DataType().empty()) {
        AddMappedItem(record, 0);
    }
}

void CMySuperGrid::OnGridLButtonUp()
{
    CMultiTree* tree = dragState.source;
    if (!tree || !dragState.dragging)
        return;
    // The drag ends here whatever its payload.
    dragState.dragging = false;
    // A copy: MapDroppedItems may empty it, and only then is the tree's payload cleared.
    std::vector<MappedItem*> payload = tree->GetPayload();
    if (payload.empty())
        return;
    WaitCursor wait;
    const MappedItem& first = *payload[0];
    if (first.ControlBlockPayload()) {
        SubscribeControlBlock(payload);
    } else if (!first.ReportNode() && !first.GooseNode() && first.BlockingText().empty()) {
        MapDroppedItems(payload);
        if (payload.empty())
            tree->ClearPayload();
    } else {
        return;
    }
    // Marked as changed after either handler, even when that handler refused the drop.
    MarkMappingChanged();
}
