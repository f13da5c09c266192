// The drag payloads of the IED data tree model.
#include "CIEDTreeModel.h"

#include "CDataSet.h"
#include "CMainDoc.h"
#include "CStringArrayV2.h"
#include "SclXml.h"
#include "UiServices.h"
#include "_CFCDA.h"

namespace {

// Splits at every '$' and keeps empty pieces, so the result is never empty: "A$$B" gives "A", "",
// "B" and an empty text gives one empty piece.
std::vector<std::string> SplitDollars(const std::string& text)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find('$', begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

// IED1$LD0$XCBR1$ST$Pos gives IED1LD0/XCBR1$ST$Pos.
std::string ObjectReference(std::string path)
{
    size_t first = path.find('$');
    if (first == std::string::npos)
        return path;
    // Erasing the first '$' joins the first two names and shifts the rest left by one, so
    // searching again from the same index finds the dollar that followed, which becomes the slash.
    path.erase(first, 1);
    size_t next = path.find('$', first);
    if (next != std::string::npos)
        path[next] = '/';
    return path;
}

// Whole text when it has no dot, e.g. "Pos" stays "Pos" and "Pos.sub" gives "Pos".
std::string BeforeDot(const std::string& text)
{
    return text.substr(0, text.find('.'));
}

// The newline keeps device and node names apart, so "LD0" with "1XCBR" and "LD01" with "XCBR" give
// different keys.
std::string LnKey(const std::string& ldInst, const std::string& lnName)
{
    return ldInst + '\n' + lnName;
}

} // namespace

// A name held by the model wins over the project document's selection; empty when neither gives
// one.
std::string CIEDTreeModel::SelectedIedName() const
{
    if (!selectedIedName_.empty())
        return selectedIedName_;
    const CMainDoc* document = GetProjectDocument();
    return document ? document->GetSelectedIedName() : std::string();
}

// Only the first AccessPoint's Server is read, and only element children that carry lnClass are
// indexed, keyed by device inst and prefix+lnClass+inst; anyLnIndex_ takes every such element,
// lnIndex_ only those named "LN".
void CIEDTreeModel::IndexLogicalNodes(const pugi::xml_node& ied)
{
    for (pugi::xml_node ldevice : ied.child("AccessPoint").child("Server").children("LDevice")) {
        const std::string ldInst = GetXmlAttribute(ldevice, "inst");
        for (pugi::xml_node ln : ldevice.children()) {
            if (ln.type() != pugi::node_element || !ln.attribute("lnClass"))
                continue;
            LnEntry entry{GetXmlAttribute(ln, "prefix"), GetXmlAttribute(ln, "lnClass"), GetXmlAttribute(ln, "inst"),
                          GetXmlAttribute(ln, "lnType")};
            const std::string key = LnKey(ldInst, entry.prefix + entry.lnClass + entry.inst);
            anyLnIndex_.emplace(key, entry);
            if (std::string(ln.name()) == "LN")
                lnIndex_.emplace(key, entry);
        }
    }
}

// True when any DOType node filed under the id has a cdc in the unsupported set; an unknown id
// gives false.
bool CIEDTreeModel::IsUnsupportedType(const std::string& doTypeId) const
{
    auto found = doTypeNodes_.find(doTypeId);
    if (found == doTypeNodes_.end())
        return false;
    for (const auto& [position, node] : found->second) {
        if (GetUnsupportedCdcs().count(GetXmlAttribute(node, "cdc")))
            return true;
    }
    return false;
}

// First element child whose name attribute matches; empty when none does.
std::string CIEDTreeModel::ChildType(const pugi::xml_node& parent, const std::string& name) const
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && GetXmlAttribute(child, "name") == name)
            return GetXmlAttribute(child, "type");
    }
    return std::string();
}

// Each pass takes, from the nodes filed under current, the first one positioned after the previous
// pass's node (any node on the first pass). Current is looked up again every pass, so once a match
// changes it the scan moves to the new id's list, past the last position. The loop ends when no
// later node exists or the id is unknown. Returns whether any pass matched; cdcSupported is only
// ever cleared here, never set.
bool CIEDTreeModel::WalkDoTypes(std::string& current, const std::string& name, bool typed, bool* passedDa,
                                bool& cdcSupported) const
{
    bool found = false;
    size_t after = 0;
    bool started = false;
    for (;;) {
        auto sameId = doTypeNodes_.find(current);
        if (sameId == doTypeNodes_.end())
            return found;
        const pugi::xml_node* next = nullptr;
        size_t position = 0;
        for (const auto& [at, node] : sameId->second) {
            // Example: nodes at positions 3 and 9 with no matching child give a pass over 3, a
            // pass over 9, then a return of false.
            if (!started || at > after) {
                next = &node;
                position = at;
                break;
            }
        }
        if (!next)
            return found;
        started = true;
        after = position;
        if (GetUnsupportedCdcs().count(GetXmlAttribute(*next, "cdc")))
            cdcSupported = false;
        for (pugi::xml_node child : next->children()) {
            if (child.type() != pugi::node_element || GetXmlAttribute(child, "name") != name)
                continue;
            // In typed mode only children carrying a type attribute count as matches.
            if (typed && !child.attribute("type"))
                continue;
            if (passedDa && std::string(child.name()) == "DA")
                *passedDa = true;
            if (child.attribute("type"))
                current = GetXmlAttribute(child, "type");
            found = true;
            // Typed mode stops at the first match; untyped mode keeps passing over later nodes, so
            // it can follow the name through successive types.
            if (typed)
                return true;
            break;
        }
    }
}

// For a CO constraint the type of the Oper child replaces the control object's own type, when that
// child exists.
void CIEDTreeModel::CheckClassTakeOper(MappedItem& record, std::string& current) const
{
    if (IsUnsupportedType(current))
        record.cdcSupported = false;
    if (record.functionalConstraint == "CO") {
        const std::string oper = ChildType(templates_.DOType(current), "Oper");
        if (!oper.empty())
            current = oper;
    }
}

// Leaves current unchanged when it is not a DAType id or no child with that name carries a type.
void CIEDTreeModel::TakeDaTypeChild(std::string& current, const std::string& name) const
{
    auto daType = daTypeNodes_.find(current);
    if (daType == daTypeNodes_.end())
        return;
    for (pugi::xml_node child : daType->second.children()) {
        if (GetXmlAttribute(child, "name") == name && child.attribute("type")) {
            current = GetXmlAttribute(child, "type");
            return;
        }
    }
}

// Resets cdcSupported, then finds the LNodeType, the data object's type, and walks the path parts
// below the data object.
std::string CIEDTreeModel::ResolveItemType(MappedItem& record) const
{
    record.cdcSupported = true;
    std::string nodeTypeId;
    // The key uses lnInst and lnClass, which AddItemPayload fills with the device and the full
    // node name; a hit rewrites them with the indexed prefix, class and inst.
    auto ln = anyLnIndex_.find(LnKey(record.lnInst, record.lnClass));
    if (ln != anyLnIndex_.end()) {
        record.LnPrefix() = ln->second.prefix;
        record.lnClass = ln->second.lnClass;
        record.lnInst = ln->second.inst;
        nodeTypeId = ln->second.lnType;
    } else {
        // On a miss, lnName loses as many leading characters as ldInstance has; all of lnName when
        // ldInstance is empty.
        nodeTypeId = record.lnName.substr(std::min(record.ldInstance.size(), record.lnName.size()));
    }

    std::string current = ChildType(templates_.LNodeType(nodeTypeId), BeforeDot(record.doName));
    const std::string doType = current;
    record.TypeIdentifier() = current;

    const std::vector<std::string> parts = SplitDollars(record.dataPath);
    const std::string& path = record.dataPath;
    // Parts 0 to 4 are IED, device, node, FC and data object, e.g. "IED1$LD0$XCBR1$ST$Pos$stVal"
    // walks only "stVal".
    for (size_t k = 5; k < parts.size(); ++k) {
        const bool last = k + 1 == parts.size();
        // Intermediate parts are walked untyped, and payloadFlag1 records whether a DA was
        // crossed.
        if (!last) {
            WalkDoTypes(current, parts[k], false, &record.payloadFlag1, record.cdcSupported);
            continue;
        }
        // When the last part has no typed match in the DOTypes, DAType children are tried, except
        // for Oper, SBOw and Cancel paths.
        if (!WalkDoTypes(current, parts[k], true, nullptr, record.cdcSupported) &&
            path.find("$Oper") == std::string::npos && path.find("$SBOw") == std::string::npos &&
            path.find("$Cancel") == std::string::npos) {
            TakeDaTypeChild(current, parts[k]);
        }
    }
    // Fallbacks in order: class-based lookup, then the Oper child for CO, then the data object's
    // own type.
    if (current.empty())
        current = FindDoTypeId(record.lnClass, record.doName);
    CheckClassTakeOper(record, current);
    if (current.empty())
        current = doType;
    record.TypeIdentifier() = current;
    return current;
}

std::string CIEDTreeModel::ResolveFcdaType(MappedItem& record) const
{
    record.cdcSupported = true;
    std::string nodeTypeId;
    // Only "LN" elements are in lnIndex_, so an "LN0" node always takes the fallback.
    auto ln = lnIndex_.find(LnKey(record.ldInstance, record.lnName));
    if (ln != lnIndex_.end()) {
        nodeTypeId = ln->second.lnType;
    } else {
        const std::string& prefix = record.LnPrefix();
        // When the prefix occurs in lnName, that many leading characters are dropped; an empty
        // prefix is found at 0 and removes nothing.
        nodeTypeId = record.lnName.find(prefix) != std::string::npos ? record.lnName.substr(prefix.size())
                                                                     : record.lnName;
    }

    const std::string doName = BeforeDot(record.doName);
    std::string current = ChildType(templates_.LNodeType(nodeTypeId), doName);
    // A data object missing from the LNodeType is resolved by class and returned without walking
    // daName.
    if (current.empty()) {
        current = FindDoTypeId(record.lnClass, doName);
        CheckClassTakeOper(record, current);
        return current;
    }
    // An unsupported class of the data object itself refuses the member, with or without an
    // attribute name.
    if (IsUnsupportedType(current))
        record.cdcSupported = false;
    // A dotted doName such as "Pos.sub" looks up the child "sub" of the Pos type and checks its
    // class too.
    if (record.doName.size() > doName.size()) {
        const std::string sdo = record.doName.substr(doName.size() + 1);
        const std::string sdoType = ChildType(templates_.DOType(current), sdo);
        if (!sdoType.empty())
            current = sdoType;
        if (IsUnsupportedType(current))
            record.cdcSupported = false;
    }
    const std::string& daName = record.daName;
    if (daName.empty())
        return current;
    // A single attribute name needs one typed walk.
    if (daName.find('.') == std::string::npos) {
        WalkDoTypes(current, daName, true, nullptr, record.cdcSupported);
        return current;
    }
    std::vector<std::string> parts;
    for (size_t begin = 0;;) {
        size_t dot = daName.find('.', begin);
        parts.push_back(daName.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos)
            break;
        begin = dot + 1;
    }
    // The last part is never walked, so "origin.orCat" returns the type of origin, the structure
    // holding orCat.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        if (WalkDoTypes(current, parts[k], true, nullptr, record.cdcSupported))
            continue;
        TakeDaTypeChild(current, parts[k]);
    }
    return current;
}

// Among LNodeTypes that contain the data object, the first whose id contains text wins; otherwise
// the last in map order, or empty when none.
std::string CIEDTreeModel::FindLNodeTypeForDo(const std::string& doName, const std::string& text) const
{
    std::string last;
    for (const auto& [id, dataObjects] : m_mapLnTypeDos) {
        if (!dataObjects.count(doName))
            continue;
        if (id.find(text) != std::string::npos)
            return id;
        last = id;
    }
    return last;
}

// "0" means a source gave no model; the sources are tried in order: the reference after its slash,
// the data object's type id, its type in a matching LNodeType, then the instance.
std::string CIEDTreeModel::ControlModelOf(const MappedItem& record) const
{
    const std::string& reference = record.MmsPath();
    const size_t slash = reference.find('/');
    const std::string local = slash == std::string::npos ? reference : reference.substr(slash + 1);
    std::string model = controlTypes_.GetControlTypeText(local);
    if (model != "0")
        return model;
    const std::vector<std::string> parts = SplitDollars(local);
    // Example: "IED1LD0/XCBR1$CO$Pos" gives local "XCBR1$CO$Pos" and doName "Pos".
    const std::string doName = parts.size() > 2 ? parts[2] : std::string();
    auto doType = m_mapDoTypes.find(doName);
    if (doType != m_mapDoTypes.end())
        model = controlTypes_.GetControlTypeText(doType->second);
    if (model != "0")
        return model;
    const std::string lnodeType = FindLNodeTypeForDo(doName, record.lnClass);
    if (!lnodeType.empty()) {
        // lnodeType came from this same map, so at finds it.
        const auto& dataObjects = m_mapLnTypeDos.at(lnodeType);
        auto type = dataObjects.find(doName);
        model = std::to_string(GetTypeCtlModel(type == dataObjects.end() ? std::string() : type->second));
    }
    if (model != "0")
        return model;
    return std::to_string(GetInstanceCtlModel(doName));
}

void CIEDTreeModel::AddItemPayload(TreeItem* item)
{
    // Reuses the item's own record, otherwise a new record owned by ownedPayload_.
    MappedItem* record = item->data ? item->data.get() : NewPayloadRecord();
    std::string path;
    std::string fc;
    BuildItemPath(item, path, fc);
    std::vector<std::string> parts = SplitDollars(path);
    // Padding to five parts keeps indexes 1, 2 and 4 valid for short paths.
    parts.resize(std::max<size_t>(parts.size(), 5));
    const std::string& ld = parts[1];
    const std::string& ln = parts[2];

    record->payloadMarker = false;
    record->dataPath = path;
    record->MmsPath() = ObjectReference(path);
    record->LnPrefix().clear();
    // lnClass holds the full node text and lnInst the device so that ResolveItemType's index key
    // matches.
    record->lnClass = ln;
    record->lnInst = ld;
    record->functionalConstraint = fc;
    record->doName = parts[4];
    record->lnName = ln.substr(std::min(ld.size(), ln.size()));
    record->TypeIdentifier().clear();

    std::string type = ResolveItemType(*record);
    // Keeps only the text after the last '$' when a dollar exists past index 0, e.g. "A$B$C" gives
    // "C" while "$C" stays as it is.
    const size_t dollar = type.rfind('$');
    if (dollar != std::string::npos && type.find('$', 1) != std::string::npos)
        type = type.substr(dollar + 1);
    const std::string ied = SelectedIedName();
    if (fc == "CO") {
        record->TypeIdentifier() = ied + "$da$" + type;
        record->ControlModel() = ControlModelOf(*record);
    } else {
        // Structured attributes take "da" in place of the functional constraint.
        record->TypeIdentifier() = ied + "$" + (record->StructuredAttribute() ? std::string("da") : fc) + "$" + type;
        // When the type names an LNodeType, the identifier becomes the type of its data object
        // child, or the class-based lookup.
        if (!type.empty() && templates_.LNodeType(type)) {
            record->TypeIdentifier() = ChildType(templates_.LNodeType(type), record->doName);
            if (record->TypeIdentifier().empty())
                record->TypeIdentifier() = FindDoTypeId(record->lnClass, record->doName);
        }
    }
    payload_.push_back(record);
}

// The item must have a grandparent (node) and great-grandparent (device); the report is found by
// the key "device_node_report" built from their trimmed names.
void CIEDTreeModel::AddReportPayload(const std::string& treeText, TreeItem* item)
{
    const TreeItem* lnItem = item->parent ? item->parent->parent : nullptr;
    const TreeItem* ldItem = lnItem ? lnItem->parent : nullptr;
    if (!lnItem || !ldItem)
        return;
    const std::string path = Trimmed(ItemName(ldItem->text), " \t") + "_" + Trimmed(ItemName(lnItem->text), " \t") + "_" +
                             Trimmed(ItemName(item->text), " \t");
    const _REPORT_CB* report = nullptr;
    for (const _REPORT_CB& candidate : m_vecReports) {
        if (candidate.instanceKey == path) {
            report = &candidate;
            break;
        }
    }
    if (!report)
        return;
    const CDataSet* dataset = m_mapDataSets->LookupAs<CDataSet>(report->dataSetKey);
    if (!dataset)
        return;
    for (const auto& fcda : dataset->GetMembers()) {
        // Refusal stops at that member, but records already added stay in the payload.
        if (fcda->doName.empty()) {
            ShowMessage("The selection of datasets that include an entire logical node is not supported.",
                        MsgButtons::Ok);
            return;
        }
        MappedItem* record = NewPayloadRecord();
        record->KindText() = Trimmed(treeText, " \t");
        record->payloadMarker = true;
        record->isControlBlockItem = true;
        record->SubscriptionName() = report->reportKey;
        record->payloadText2 = path;
        record->Indexed() = report->indexed;
        record->dataSet = dataset;
        record->ldInstance = fcda->ldInst;
        record->functionalConstraint = fcda->fc;
        record->lnName = fcda->prefix + fcda->lnClass + fcda->lnInst;
        record->doName = fcda->doName;
        record->daName = fcda->daName;
        record->lnClass = fcda->lnClass;
        record->lnInst = fcda->lnInst;
        // ParentCode is set after the type, and the resolved type becomes the identifier.
        record->TypeIdentifier() = ResolveFcdaType(*record);
        record->ParentCode() = 1;
        payload_.push_back(record);
    }
}

void CIEDTreeModel::AddGoosePayload(const std::string& treeText, TreeItem* item)
{
    const TreeItem* lnItem = item->parent ? item->parent->parent : nullptr;
    const TreeItem* ldItem = lnItem ? lnItem->parent : nullptr;
    const std::string name = Trimmed(ItemName(item->text), " \t");
    const CDataSet* dataset = FindGseDataSet(name);
    if (!dataset || !lnItem || !ldItem)
        return;
    const std::string subscription =
        Trimmed(ItemName(ldItem->text), " \t") + "_" + Trimmed(ItemName(lnItem->text), " \t") + "_" + name;
    for (const auto& fcda : dataset->GetMembers()) {
        MappedItem* record = NewPayloadRecord();
        record->ldInstance = fcda->ldInst;
        record->functionalConstraint = fcda->fc;
        record->LnPrefix() = fcda->prefix;
        record->lnClass = fcda->lnClass;
        record->lnInst = fcda->lnInst;
        record->lnName = fcda->prefix + fcda->lnClass + fcda->lnInst;
        record->doName = fcda->doName;
        record->daName = fcda->daName;
        record->KindText() = Trimmed(treeText, " \t");
        record->payloadMarker = true;
        record->isGooseItem = true;
        record->SubscriptionName() = subscription;
        // The identifier stays at the data object's type; the later ResolveFcdaType call only
        // updates cdcSupported, since its result is dropped.
        std::string type = ChildType(templates_.LNodeType(fcda->lnClass + fcda->lnInst), BeforeDot(fcda->doName));
        if (type.empty())
            type = FindDoTypeId(fcda->lnClass, BeforeDot(fcda->doName));
        record->TypeIdentifier() = type;
        ResolveFcdaType(*record);
        payload_.push_back(record);
    }
}
