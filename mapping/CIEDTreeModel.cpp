/*
 * Builds the IED tree and its data model from an SCL file read with pugixml. LoadSclFile parses
 * the file, then LoadIedModel resets every map and fills the type maps from DataTypeTemplates and
 * the GSE addresses from Communication. LoadIedModel then walks each LDevice's LN0 and LNs: it
 * expands each data object's DOType and DAType recursively into tree entries, and records report
 * and GOOSE control blocks. Only after all LDevices are read are the data-set members of those
 * blocks added as children. Along the way it writes control-model codes into the shared
 * IControlTypeMap, which later lookups read back.
 */
#include "CIEDTreeModel.h"

#include "CDAType.h"
#include "CDOType.h"
#include "CDataSet.h"
#include "CLNodeType.h"
#include "FileHelpers.h"
#include "LdNames.h"
#include "LoadDataSets.h"
#include "SclCtlModel.h"
#include "SclEdition.h"
#include "SclXPath.h"
#include "SclXml.h"
#include "TreeImages.h"
#include "UiServices.h"

#include <algorithm>
#include <cstdlib>

namespace {

// FCDAs past this count in a GOOSE data set get no entries, and a single warning is shown per
// load.
const size_t kMaxGooseMembers = 120;

std::string MacWithBlanks(std::string mac)
{
    // "01-0C-CD-01-00-01" becomes "01 0C CD 01 00 01".
    std::replace(mac.begin(), mac.end(), '-', ' ');
    return mac;
}

bool IsTrue(const pugi::xml_node& node, const char* attribute, const char* defaultValue)
{
    // Only the exact text "true" counts, so "1" or "TRUE" read as false; a missing attribute takes
    // the default.
    return GetXmlAttribute(node, attribute, defaultValue) == "true";
}

// "%s%s%s: %s" of prefix, lnClass, inst and desc when the node has a desc, else the LN name.
std::string LnLabel(const pugi::xml_node& lnNode, const std::string& lnName)
{
    // A desc attribute that is present but empty still gives "name: ".
    if (lnNode.attribute("desc"))
        return lnName + ": " + GetXmlAttribute(lnNode, "desc");
    return lnName;
}

// The DOI's first DAI named ctlModel, or an empty node.
pugi::xml_node CtlModelDai(const pugi::xml_node& doi)
{
    // Looks only at direct DAI children of the DOI, not at nested SDI levels.
    for (pugi::xml_node dai : doi.children("DAI")) {
        if (GetXmlAttribute(dai, "name") == "ctlModel")
            return dai;
    }
    return pugi::xml_node();
}

// The record of a leaf of the tree fill.
std::unique_ptr<MappedItem> NewLeafItem(const std::string& path, const std::string& domain,
                                        const std::string& basicType)
{
    auto item = std::make_unique<MappedItem>();
    item->tagPath = path;
    item->fillText2 = domain;
    item->fillText3 = basicType;
    return item;
}

std::string LnNameOf(const pugi::xml_node& lnNode)
{
    // An empty prefix with lnClass "XCBR" and inst "1" gives "XCBR1".
    return GetXmlAttribute(lnNode, "prefix") + GetXmlAttribute(lnNode, "lnClass") + GetXmlAttribute(lnNode, "inst");
}

} // namespace

CIEDTreeModel::CIEDTreeModel(IControlTypeMap& controlTypes)
    : controlTypes_(controlTypes)
{
    // Creates the object maps so that they exist before the first load.
    ResetModel();
}

CIEDTreeModel::~CIEDTreeModel()
{
    // Entries refer into the model; drop them first.
    DeleteAllItems();
}

void CIEDTreeModel::ResetModel()
{
    // Entries go first because they refer to records held in the maps that are replaced below.
    DeleteAllItems();
    m_vecReports.clear();
    m_vecGse.clear();
    m_vecGooseFcda.clear();
    m_ldMap = std::make_unique<CLDMap>();
    m_mapLNodeTypes = std::make_unique<CSclObjectMap>();
    m_mapDOTypes = std::make_unique<CSclObjectMap>();
    m_mapDATypes = std::make_unique<CSclObjectMap>();
    m_mapDataSets = std::make_unique<CSclObjectMap>();
    m_mapGseAddr.clear();
    m_mapCtlModel.clear();
    m_arrDaCtl.clear();
    m_mapDoTypes.clear();
    m_mapLnTypeDos.clear();
    m_mapLnDesc.clear();
    instanceCodes_.clear();
    ldNames_.clear();
    doTypeNodes_.clear();
    daTypeNodes_.clear();
    anyLnIndex_.clear();
    lnIndex_.clear();
    // Cleared so that ReadReportSettings does not append to the previous IED's list.
    m_strDynSettings.clear();
    m_bEdition2File = false;
    m_bEdition2Ld = false;
    // Lets each load show its own depth warning once.
    depthWarned_ = false;
}

void CIEDTreeModel::SetXmlDocument(std::unique_ptr<pugi::xml_document> document)
{
    // A null document is ignored and the earlier one is kept.
    if (document)
        m_pXmlDoc = std::move(document);
}

int CIEDTreeModel::VendorOf(std::string& manufacturer)
{
    // The caller's text is upper-cased in place. The tests run in order, so a later match
    // overrides an earlier one: ABB beats SEL, which beats MERLIN or SCHNEIDER, and no match gives
    // 0.
    std::transform(manufacturer.begin(), manufacturer.end(), manufacturer.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    int vendor = 0;
    if (manufacturer.find("MERLIN") != std::string::npos || manufacturer.find("SCHNEIDER") != std::string::npos)
        vendor = 1;
    if (manufacturer.find("SEL") != std::string::npos)
        vendor = 2;
    if (manufacturer.find("ABB") != std::string::npos)
        vendor = 3;
    return vendor;
}

bool CIEDTreeModel::LoadSclFile(const std::string& path, const std::string& sclIedName, std::string& manufacturer)
{
    m_strSclPath = path;
    // The path is stored even when the file is missing.
    if (!FileExists(path))
        return false;
    // Set before loading because LoadLNodeTypes builds different control-type keys for vendor 3.
    m_nVendor = VendorOf(manufacturer);

    WaitCursor wait;
    // A fresh document on each load, so nothing from an earlier file is left.
    SetXmlDocument(std::make_unique<pugi::xml_document>());
    SclXmlError error;
    if (!LoadSclDocument(*m_pXmlDoc, path, &error)) {
        ShowMessage(Format("XML Parse Error 0x%x : %s", error.code, error.reason.c_str()), MsgButtons::Ok);
        return false;
    }
    // True only when LoadIedModel returns 0; kLoadAborted means no IED node or no document.
    return LoadIedModel(sclIedName) == 0;
}

int32_t CIEDTreeModel::LoadIedModel(const std::string& iedName)
{
    ResetModel();
    // Cleared because this load writes the control types again.
    controlTypes_.ClearControlTypes();
    m_strIedName = iedName;
    if (!m_pXmlDoc)
        return kLoadAborted;
    const pugi::xml_document& doc = *m_pXmlDoc;
    // Built before the edition checks and RegisterControlReferences, which both read templates_.
    templates_.Build(doc);

    m_bEdition2File = CheckSclEdition(doc);
    // LNodeTypes before DOTypes: LoadDOTypes updates the Pos control records that LoadLNodeTypes
    // adds. GSE addresses come before the LDevice walk because LoadGseControls reads them.
    LoadLNodeTypes();
    LoadDATypes();
    LoadDOTypes();
    LoadGseAddresses();

    pugi::xml_node ied = SelectIedNode(doc, m_strIedName);
    // When the IED is absent, the type maps stay filled but no tree is built.
    if (!ied)
        return kLoadAborted;
    TreeItem* root = InsertEntry(nullptr, GetXmlAttribute(ied, "name"), ImageIed);
    // Read before the LDevices because each report record copies m_strDynSettings.
    ReadReportSettings(ied);

    static const SclXPath ldevices("./AccessPoint/Server/LDevice");
    for (const pugi::xpath_node& found : ldevices.Nodes(ied)) {
        pugi::xml_node ldevice = found.node();
        const std::string ldName = GetXmlAttribute(ldevice, "inst");
        std::string label = ldName;
        if (ldevice.attribute("desc"))
            label += ": " + GetXmlAttribute(ldevice, "desc");
        CLD* ld = m_ldMap->CreateLD(ldName);
        m_ldMap->SetIedName(m_strIedName);
        TreeItem* ldItem = InsertEntry(root, label, ImageLogicalDevice);

        pugi::xml_node ln0 = ldevice.child("LN0");
        std::string lnName;
        TreeItem* lnItem = nullptr;
        // An LDevice without LN0 gets no LN0 entry, and no report or GOOSE blocks from LN0; its
        // LNs are still loaded.
        if (ln0) {
            lnName = LnNameOf(ln0);
            CLN* ln = ld->CreateLN(lnName);
            lnItem = InsertEntry(ldItem, LnLabel(ln0, lnName), ImageLogicalNode);
            LoadDataObjects(ln0, lnItem, ln, ldName);
            LoadDataSets(ln0, *m_mapDataSets, lnName, ldName);
        }
        // Computed per LDevice and before its reports are read, since LoadReportControls reads
        // m_bEdition2Ld for both LN0 and the LNs.
        m_bEdition2Ld = CheckLdEditionOf(ied, templates_, ldName, m_bEdition2File);
        if (ln0) {
            LoadReportControls(ln0, lnItem, lnName, ldName);
            LoadGseControls(ln0, lnItem, lnName, ldName);
        }
        LoadLogicalNodes(ldevice, ldItem, ldName, ld);
    }

    // Added after every LDevice is read so that FindMembers can resolve FCDAs that point into any
    // LDevice.
    AddReportMembers();
    AddGooseMembers();
    // Fills the global map and keeps a copy in the model.
    CollectLdNames(doc, templates_, m_strIedName, m_bEdition2File, g_mapLdNames);
    ldNames_ = g_mapLdNames;
    IndexLogicalNodes(ied);
    return 0;
}

void CIEDTreeModel::LoadLNodeTypes()
{
    const pugi::xml_document& doc = *m_pXmlDoc;
    // For vendor 3 only: each LN's desc is stored under its lnType, and the last LN wins when
    // several share one. It later prefixes the control-type keys.
    if (m_nVendor == 3) {
        for (const pugi::xpath_node& found : SclXPath("/SCL/IED/AccessPoint/Server/LDevice/LN").Nodes(doc)) {
            pugi::xml_node ln = found.node();
            if (ln.attribute("desc"))
                m_mapLnDesc[GetXmlAttribute(ln, "lnType")] = GetXmlAttribute(ln, "desc");
        }
    }
    for (const pugi::xpath_node& found : SclXPath("/SCL/DataTypeTemplates/LNodeType").Nodes(doc)) {
        pugi::xml_node node = found.node();
        const std::string id = GetXmlAttribute(node, "id");
        const std::string lnClass = GetXmlAttribute(node, "lnClass");
        CLNodeType* lnodeType = m_mapLNodeTypes->CreateLNodeType(id, lnClass);
        for (pugi::xml_node child : node.children()) {
            // Non-element children and Private elements are not data objects.
            if (child.type() != pugi::node_element || std::string(child.name()) == "Private")
                continue;
            const std::string name = GetXmlAttribute(child, "name");
            const std::string type = GetXmlAttribute(child, "type");
            // Keyed by DO name alone, so a later LNodeType with the same DO name replaces the
            // type.
            m_mapDoTypes[name] = type;
            m_mapLnTypeDos[id][name] = type;
            const int code = GetTypeCtlModel(type);
            std::string key;
            // Vendor 3 with desc "Breaker" and DO "Pos" gives "Breaker$CO$Pos$Oper". Other vendors
            // use "$XCBR$CO$", one key per class, so the last DO of the type sets its value.
            if (m_nVendor == 3) {
                auto desc = m_mapLnDesc.find(id);
                key = (desc == m_mapLnDesc.end() ? std::string() : desc->second) + "$CO$" + name + "$Oper";
            } else {
                key = "$" + lnClass + "$CO$";
            }
            controlTypes_.SetControlType(key, code);
            // Each Pos DO adds a control record with model 0; LoadDOTypes later sets its model
            // from the DOType's ctlModel value.
            if (name == "Pos") {
                m_arrDaCtl.push_back(_DA_CTL{m_strIedName, lnClass, type, std::string(), 0});
                const std::string posKey = m_strIedName + "$" + lnClass + "$Pos";
                m_mapCtlModel[posKey] = 0;
                controlTypes_.SetControlType(posKey, 0);
            }
            lnodeType->AddDo(name, type);
        }
    }
}

void CIEDTreeModel::LoadDATypes()
{
    for (const pugi::xpath_node& found : SclXPath("/SCL/DataTypeTemplates/DAType").Nodes(*m_pXmlDoc)) {
        daTypeNodes_.emplace(GetXmlAttribute(found.node(), "id"), found.node());
        CDAType* daType = m_mapDATypes->CreateDAType(GetXmlAttribute(found.node(), "id"));
        for (pugi::xml_node bda : found.node().children("BDA"))
            daType->AddBda(GetXmlAttribute(bda, "name"), GetXmlAttribute(bda, "bType"), GetXmlAttribute(bda, "type"));
    }
}

void CIEDTreeModel::LoadDOTypes()
{
    size_t doTypeCount = 0;
    for (const pugi::xpath_node& found : SclXPath("/SCL/DataTypeTemplates/DOType").Nodes(*m_pXmlDoc)) {
        const std::string id = GetXmlAttribute(found.node(), "id");
        auto& sameId = doTypeNodes_[id];
        // Keeps every DOType node under its id, with its position in document order, so duplicate
        // ids stay visible.
        sameId.emplace_back(doTypeCount++, found.node());
        CDOType* doType = m_mapDOTypes->CreateDOType(id);
        for (pugi::xml_node child : found.node().children()) {
            const std::string kind = child.name();
            if (kind == "DA") {
                const std::string name = GetXmlAttribute(child, "name");
                doType->AddMember("DA", name, GetXmlAttribute(child, "type"), GetXmlAttribute(child, "bType"),
                                  GetXmlAttribute(child, "fc"), GetXmlAttribute(child, "count", "0"));
                pugi::xml_node val = child.child("Val");
                // A DOType whose ctlModel DA carries a Val sets the code under the DOType id, in
                // both the control types and m_mapCtlModel, and updates the matching Pos records.
                if (name == "ctlModel" && val) {
                    const int code = ParseCtlModel(GetXmlText(val));
                    controlTypes_.SetControlType(id, code);
                    m_mapCtlModel[id] = code;
                    for (_DA_CTL& control : m_arrDaCtl) {
                        if (control.doTypeId == id)
                            control.controlModel = code;
                    }
                }
            } else if (kind == "SDO") {
                doType->AddMember("SDO", GetXmlAttribute(child, "name"), GetXmlAttribute(child, "type"), "", "", "");
            }
        }
    }
}

void CIEDTreeModel::LoadGseAddresses()
{
    // The static query is shared by every call; Set binds the IED name again before each use.
    static SclXPath gses("/SCL/Communication/SubNetwork/ConnectedAP[@iedName=$ied]/GSE", {"ied"});
    static const SclXPath mac("./Address/P[@type='MAC-Address']");
    for (const pugi::xpath_node& found : gses.Set("ied", m_strIedName).Nodes(*m_pXmlDoc)) {
        pugi::xml_node gse = found.node();
        // "ldInst_cbName", the same key form that LoadGseControls looks up.
        const std::string key = GetXmlAttribute(gse, "ldInst") + "_" + GetXmlAttribute(gse, "cbName");
        m_mapGseAddr[key] = MacWithBlanks(mac.Text(gse));
    }
}

void CIEDTreeModel::ReadReportSettings(const pugi::xml_node& iedNode)
{
    static const SclXPath own("./Services/ReportSettings");
    static const SclXPath accessPoint("./AccessPoint/Services/ReportSettings");
    static const char* const names[] = {"datSet", "rptID", "optFields", "bufTime", "trgOps", "intgPd"};
    std::map<std::string, std::string> settings;
    // When the AccessPoint's ReportSettings exist, their values replace all six names read from
    // the IED's own Services.
    for (const SclXPath* query : {&own, &accessPoint}) {
        pugi::xml_node node = query->First(iedNode);
        if (!node)
            continue;
        for (const char* name : names)
            settings[name] = GetXmlAttribute(node, name);
    }
    // The map iterates in name order, so datSet and rptID set to Dyn give "datSet,rptID".
    for (const auto& [name, value] : settings) {
        if (value != "Dyn")
            continue;
        if (!m_strDynSettings.empty())
            m_strDynSettings += ",";
        m_strDynSettings += name;
    }
}

void CIEDTreeModel::LoadDataObjects(const pugi::xml_node& lnNode, TreeItem* lnItem, CLN* ln, const std::string& ldInst)
{
    // IED "IED1" with LDevice "LD0" gives the domain "IED1LD0".
    const std::string domain = m_strIedName + ldInst;
    const std::string& lnName = ln->GetName();
    for (pugi::xml_node doi : lnNode.children("DOI")) {
        // A DOI's own ctlModel value is stored per reference and is preferred by ControlCodeOf
        // over every other source.
        if (pugi::xml_node val = CtlModelDai(doi).child("Val"))
            instanceCodes_[domain + "$" + lnName + "$" + GetXmlAttribute(doi, "name")] = ParseCtlModel(GetXmlText(val));
    }
    const CLNodeType* lnodeType = m_mapLNodeTypes->LookupAs<CLNodeType>(GetXmlAttribute(lnNode, "lnType"));
    // An LN whose lnType is unknown keeps its tree entry but gets no data objects.
    if (!lnodeType)
        return;
    for (const auto& dataObject : lnodeType->GetDos()) {
        _DO_ENTRY* doEntry = ln->AddDo(dataObject->name);
        TreeItem* doItem = InsertEntry(lnItem, dataObject->name, ImageDataObject);
        ExpandDoType(domain, lnName, dataObject->name, *m_mapDOTypes, *m_mapDATypes, dataObject->type, doItem,
                     doEntry, "");
    }
}

void CIEDTreeModel::LoadLogicalNodes(const pugi::xml_node& ldNode, TreeItem* ldItem, const std::string& ldInst,
                                     CLD* ld)
{
    for (pugi::xml_node lnNode : ldNode.children("LN")) {
        const std::string lnName = LnNameOf(lnNode);
        CLN* ln = ld->CreateLN(lnName);
        TreeItem* lnItem = InsertEntry(ldItem, LnLabel(lnNode, lnName), ImageLogicalNode);
        // Runs before LoadDataObjects because ControlCodeOf reads the references registered here.
        RegisterControlReferences(lnNode, lnName, ldInst);
        LoadDataObjects(lnNode, lnItem, ln, ldInst);
        LoadDataSets(lnNode, *m_mapDataSets, lnName, ldInst);
        LoadReportControls(lnNode, lnItem, lnName, ldInst);
    }
}

void CIEDTreeModel::RegisterControlReferences(const pugi::xml_node& lnNode, const std::string& lnName,
                                              const std::string& ldInst)
{
    const std::string domain = m_strIedName + ldInst;
    for (pugi::xml_node doi : lnNode.children("DOI")) {
        const std::string doName = GetXmlAttribute(doi, "name");
        pugi::xml_node dai = CtlModelDai(doi);
        if (!dai)
            continue;
        const std::string doReference = domain + "$" + lnName + "$" + doName;
        if (pugi::xml_node val = dai.child("Val")) {
            const int code = ParseCtlModel(GetXmlText(val));
            // Codes of 0 or less register nothing for this DOI.
            if (code <= 0)
                continue;
            const std::string guarded[] = {
                doReference,
                lnName + "$CO$" + doName + "$Oper", lnName + "$CO$" + doName + "$SBOw",
                lnName + "$CO$" + doName + "$Cancel", lnName + "$SP$" + doName + "$Oper",
                lnName + "$SP$" + doName + "$SBOw", lnName + "$SP$" + doName + "$Cancel",
            };
            for (const std::string& key : guarded) {
                // Only raises a code: a stored 2 and a new 4 give 4, while a stored 4 and a new 2
                // keep 4.
                if (controlTypes_.GetControlType(domain, key) < code)
                    controlTypes_.SetControlType(key, code);
            }
            // These three keys are overwritten whatever they held before.
            for (const char* fc : {"$CO$", "$ST$", "$CF$"})
                controlTypes_.SetControlType(lnName + fc + doName, code);
            continue;
        }
        // A ctlModel DAI without a Val falls back to the lnType's Mod DO, then to the text of the
        // first ctlModel element in Mod's DOType.
        pugi::xml_node lnodeType = templates_.LNodeType(GetXmlAttribute(lnNode, "lnType"));
        std::string modType;
        bool haveMod = false;
        for (pugi::xml_node child : lnodeType.children()) {
            if (child.type() == pugi::node_element && GetXmlAttribute(child, "name") == "Mod") {
                modType = GetXmlAttribute(child, "type");
                haveMod = true;
                break;
            }
        }
        if (!haveMod)
            continue;
        for (pugi::xml_node child : templates_.DOType(modType).children()) {
            if (child.type() != pugi::node_element || GetXmlAttribute(child, "name") != "ctlModel")
                continue;
            const int code = ParseCtlModel(GetXmlText(child));
            if (code > 0)
                controlTypes_.SetControlType(doReference, code);
            // Stops at the first ctlModel, whether or not its code was used.
            break;
        }
    }
}

int CIEDTreeModel::ControlCodeOf(const std::string& domain, const std::string& lnName, const std::string& doPath,
                                 const std::string& doTypeId) const
{
    // Looks in order at the DOI's own code, then at a positive stored control type for the
    // reference, then at the DOType's code; 0 when none of them has one.
    const std::string reference = domain + "$" + lnName + "$" + doPath;
    auto instance = instanceCodes_.find(reference);
    if (instance != instanceCodes_.end())
        return instance->second;
    // Text that is not a number reads as 0, so the lookup falls through to the DOType.
    const int stored = std::atoi(controlTypes_.GetControlTypeText(reference).c_str());
    if (stored > 0)
        return stored;
    auto type = m_mapCtlModel.find(doTypeId);
    return type == m_mapCtlModel.end() ? 0 : type->second;
}

bool CIEDTreeModel::WithinDepth(int depth, const std::string& typeId)
{
    // depth counts the nested ExpandDoType and ExpandDaType calls, so a type that refers to itself
    // stops at kMaxTypeDepth instead of recursing without end.
    if (depth < kMaxTypeDepth)
        return true;
    if (!depthWarned_) {
        depthWarned_ = true;
        ShowMessage(Format("The data type '%s' refers to itself. Its data is shown to a depth of %d levels only.",
                           typeId.c_str(), kMaxTypeDepth),
                    MsgButtons::Ok, MsgIcon::Warning);
    }
    return false;
}

void CIEDTreeModel::ExpandDoType(const std::string& domain, const std::string& lnName, const std::string& doPath,
                                 const CSclObjectMap& doTypeMap, const CSclObjectMap& daTypeMap,
                                 const std::string& doTypeId, TreeItem* parentItem, _DO_ENTRY* doEntry,
                                 const std::string& dottedPrefix, int depth)
{
    const CDOType* doType = doTypeMap.LookupAs<CDOType>(doTypeId);
    if (!doType || !WithinDepth(depth, doTypeId))
        return;
    for (const auto& member : doType->GetMembers()) {
        if (member->kind == "DA") {
            const int image = FcImage(member->fc);
            std::string coName;
            // -1 marks a DA that is not a control.
            int controlCode = -1;
            if (member->fc == "CO") {
                coName = member->name;
                controlCode = ControlCodeOf(domain, lnName, doPath, doTypeId);
            }
            if (member->bType == "Struct") {
                TreeItem* item = InsertEntry(parentItem, member->name, image);
                std::string path = doPath + "$" + member->name;
                // A count of "3" turns "Pos$x" into "Pos$x[3]".
                if (!member->count.empty() && member->count != "0")
                    path += "[" + member->count + "]";
                ExpandDaType(domain, lnName, path, member->fc, daTypeMap, member->type, item, doEntry,
                             dottedPrefix + member->name + ".", controlCode, coName, depth + 1);
                continue;
            }
            // "XCBR1" with fc "ST" and DO "Pos" gives "XCBR1$ST$Pos$stVal" for stVal.
            const std::string path = lnName + "$" + member->fc + "$" + doPath + "$" + member->name;
            doEntry->AddDa(domain, path, member->fc, dottedPrefix + member->name, member->bType);
            if (member->fc == "CO")
                InsertControlItem(parentItem, member->name, path, domain, member->bType, controlCode, coName);
            else
                InsertDataItem(parentItem, member->name, image, path, domain, member->bType);
        } else {
            TreeItem* item = InsertEntry(parentItem, member->name, ImageSubDataObject);
            // An SDO extends the DO path and the dotted prefix, so its DAs read
            // "XCBR1$ST$Pos$sub$..." and "sub.x".
            ExpandDoType(domain, lnName, doPath + "$" + member->name, doTypeMap, daTypeMap, member->type, item,
                         doEntry, dottedPrefix + member->name + ".", depth + 1);
        }
    }
}

void CIEDTreeModel::ExpandDaType(const std::string& domain, const std::string& lnName, const std::string& path,
                                 const std::string& fc, const CSclObjectMap& daTypeMap, const std::string& daTypeId,
                                 TreeItem* parentItem, _DO_ENTRY* doEntry, const std::string& dottedPrefix,
                                 int controlCode, const std::string& coName, int depth)
{
    const CDAType* daType = daTypeMap.LookupAs<CDAType>(daTypeId);
    if (!daType || !WithinDepth(depth, daTypeId))
        return;
    for (const auto& bda : daType->GetBdas()) {
        if (bda->bType == "Struct") {
            TreeItem* item = InsertEntry(parentItem, bda->name, ImageIed);
            ExpandDaType(domain, lnName, path + "$" + bda->name, fc, daTypeMap, bda->type, item, doEntry,
                         dottedPrefix + bda->name + ".", controlCode, coName, depth + 1);
            continue;
        }
        const std::string reference = lnName + "$" + fc + "$" + path + "$" + bda->name;
        doEntry->AddDa(domain, reference, fc, dottedPrefix + bda->name, bda->bType);
        // Inside a struct both CO and SP members become control entries; at DO level only CO does.
        if (fc == "CO" || fc == "SP")
            InsertControlItem(parentItem, bda->name, reference, domain, bda->bType, controlCode, coName);
        else
            InsertDataItem(parentItem, bda->name, ImageIed, reference, domain, bda->bType);
    }
}

TreeItem* CIEDTreeModel::InsertDataItem(TreeItem* parent, const std::string& text, int image, const std::string& path,
                                        const std::string& domain, const std::string& basicType)
{
    return InsertEntry(parent, text, image, NewLeafItem(path, domain, basicType));
}

TreeItem* CIEDTreeModel::InsertControlItem(TreeItem* parent, const std::string& text, const std::string& path,
                                           const std::string& domain, const std::string& basicType, int controlCode,
                                           const std::string& coName)
{
    // SBO and SBOw members get a plain entry with no record, so nothing can be mapped to them.
    if (coName == "SBO" || coName == "SBOw")
        return InsertEntry(parent, text, ImageControl);
    auto item = NewLeafItem(path, domain, basicType);
    item->SetKind(MappedItem::Kind::ControlObject);
    item->controlModelName = coName;
    item->controlModelNumber = std::to_string(controlCode);
    return InsertEntry(parent, text, ImageControl, std::move(item));
}

void CIEDTreeModel::LoadReportControls(const pugi::xml_node& lnNode, TreeItem* lnItem, const std::string& lnName,
                                       const std::string& ldInst)
{
    pugi::xml_node first = lnNode.child("ReportControl");
    // No ReportControl means no "Reports" branch at all.
    if (!first)
        return;
    TreeItem* branch = InsertEntry(lnItem, "Reports", ImageReports);
    static const char* const optNames[] = {"bufOvfl", "configRef", "dataRef", "dataSet", "entryID",
                                           "reasonCode", "seqNum", "timeStamp", "segmentation"};
    for (pugi::xml_node control = first; control; control = control.next_sibling("ReportControl")) {
        const std::string desc = GetXmlAttribute(control, "desc");
        // Controls without datSet are skipped, but the branch has already been added.
        if (!control.attribute("datSet"))
            continue;
        _REPORT_CB record;
        record.dynSettings = m_strDynSettings;
        record.datSet = GetXmlAttribute(control, "datSet");
        record.dataSetKey = DataSetKey(ldInst, lnName, record.datSet);
        record.intgPd = std::atoi(GetXmlAttribute(control, "intgPd", "0").c_str());
        record.rptId = GetXmlAttribute(control, "rptID");
        record.bufTime = GetXmlAttribute(control, "bufTime");
        record.confRev = GetXmlAttribute(control, "confRev");
        record.buffered = IsTrue(control, "buffered", "false");
        record.name = GetXmlAttribute(control, "name");
        record.reportKey = DataSetKey(ldInst, lnName, record.name);
        // A missing indexed attribute counts as true.
        const bool indexedAttribute = IsTrue(control, "indexed", "true");
        record.reportReference = lnName + (record.buffered ? "$BR$" : "$RP$") + record.name;
        record.lnName = lnName;
        record.domain = m_strIedName + ldInst;

        if (pugi::xml_node trgOps = control.child("TrgOps")) {
            record.triggerDchg = IsTrue(trgOps, "dchg", "false");
            record.triggerQchg = IsTrue(trgOps, "qchg", "false");
            record.triggerDupd = IsTrue(trgOps, "dupd", "false");
            record.triggerPeriod = IsTrue(trgOps, "period", "false");
            record.triggerGi = IsTrue(trgOps, "gi", "true");
        } else {
            // Without TrgOps, dchg, qchg, dupd and period are on and gi is off.
            record.triggerDchg = record.triggerQchg = record.triggerDupd = record.triggerPeriod = true;
            record.triggerGi = false;
        }
        if (pugi::xml_node optFields = control.child("OptFields")) {
            // Each optional field takes the attribute with the name at the same position in
            // optNames.
            for (size_t i = 0; i < record.optionalFields.size(); ++i)
                record.optionalFields[i] = GetXmlAttribute(optFields, optNames[i]);
            record.instanceCount = 1;
        }

        int max = 1;
        bool indexed = false;
        pugi::xml_node rptEnabled = control.child("RptEnabled");
        if (rptEnabled && rptEnabled.attribute("max")) {
            max = std::atoi(GetXmlAttribute(rptEnabled, "max").c_str());
            // A max outside 1 to 99 drops the whole control after the message. In an Edition 1
            // LDevice, any valid max makes the control indexed.
            if (max < 1 || max > 99) {
                ShowMessage(Format("Report Enabled Max value is out of permissible range (1-99) for '%s'",
                                   record.name.c_str()),
                            MsgButtons::Ok, MsgIcon::Information);
                continue;
            }
            if (!m_bEdition2Ld)
                indexed = true;
        }
        if (m_bEdition2Ld)
            indexed = (record.buffered && rptEnabled && max > 1) || indexedAttribute;

        if (!indexed) {
            record.treeItem = InsertEntry(branch, record.name + " : " + desc, ImageReports);
            record.dataset = m_mapDataSets->LookupAs<CDataSet>(record.dataSetKey);
            record.instanceKey = record.reportKey;
            record.instanceCount = 1;
            m_vecReports.push_back(record);
            continue;
        }
        record.instanceCount = max;
        // Max 3 on "brcb" gives "brcb01" to "brcb03", with the same suffix on the reference. All
        // instances share one data-set key.
        for (int i = 1; i <= max; ++i) {
            _REPORT_CB instance = record;
            const std::string number = Format("%02d", i);
            instance.name += number;
            instance.reportReference += number;
            instance.indexed = true;
            instance.instanceKey = DataSetKey(ldInst, lnName, instance.name);
            instance.treeItem = InsertEntry(branch, instance.name + " : " + desc, ImageReports);
            instance.dataset = m_mapDataSets->LookupAs<CDataSet>(instance.dataSetKey);
            m_vecReports.push_back(instance);
        }
    }
}

void CIEDTreeModel::AddReportMembers()
{
    for (const _REPORT_CB& report : m_vecReports) {
        const CDataSet* dataset = m_mapDataSets->LookupAs<CDataSet>(report.dataSetKey);
        // Looked up again here; a missing data set leaves the report without members.
        if (!dataset) {
            ShowMessage(Format("The Report named %s\\%s ...\nis missing it's dataset and will not be available.",
                               report.rptId.c_str(), report.name.c_str()),
                        MsgButtons::Ok);
            continue;
        }
        // Running member totals after each FCDA: FCDAs resolving to 2 and then 3 DAs give "0,2,5".
        std::string boundaries = "0";
        std::vector<_DA_ENTRY> members;
        for (const auto& fcda : dataset->GetMembers()) {
            m_ldMap->FindMembers(members, fcda->ldInst, fcda->prefix, fcda->lnClass, fcda->lnInst, fcda->doName,
                                 fcda->daName, fcda->fc);
            boundaries += "," + std::to_string(members.size());
        }
        for (size_t k = 0; k < members.size(); ++k) {
            const _DA_ENTRY& member = members[k];
            auto item = NewLeafItem(member.referencePath, member.domain, member.bType);
            item->dataPath = report.name;
            item->SetKind(MappedItem::Kind::Report);
            // Position of the member in the block and the block's size.
            item->blockNumber1 = static_cast<int32_t>(k);
            item->blockNumber2 = static_cast<int32_t>(members.size());
            item->buffered = report.buffered;
            item->domain = report.domain;
            item->reportReference = report.reportReference;
            item->rptId = report.rptId;
            item->bufTime = report.bufTime;
            item->confRev = report.confRev;
            item->intgPd = report.intgPd;
            item->triggerDchg = report.triggerDchg;
            item->triggerQchg = report.triggerQchg;
            item->triggerDupd = report.triggerDupd;
            item->triggerPeriod = report.triggerPeriod;
            item->triggerGi = report.triggerGi;
            item->optionalFields = report.optionalFields;
            item->reportText = boundaries;
            InsertEntry(report.treeItem, member.referencePath, FcImage(member.fc), std::move(item));
        }
    }
}

void CIEDTreeModel::LoadGseControls(const pugi::xml_node& lnNode, TreeItem* lnItem, const std::string& lnName,
                                    const std::string& ldInst)
{
    pugi::xml_node first = lnNode.child("GSEControl");
    if (!first)
        return;
    TreeItem* branch = InsertEntry(lnItem, "Goose", ImageGoose);
    static const SclXPath privateMac("./Address/P[@type='MAC-Address']");
    for (pugi::xml_node control = first; control; control = control.next_sibling("GSEControl")) {
        const std::string name = GetXmlAttribute(control, "name");
        const std::string desc = GetXmlAttribute(control, "desc");
        // The label keeps the colon even when desc is empty: "gcb1 :".
        const std::string label = desc.empty() ? name + " :" : name + " : " + desc;
        if (!control.attribute("datSet"))
            continue;
        _GSE_CB record;
        record.datSet = GetXmlAttribute(control, "datSet");
        record.dataSetKey = DataSetKey(ldInst, lnName, record.datSet);
        record.controlBlockKey = DataSetKey(ldInst, lnName, name);
        record.treeItem = InsertEntry(branch, label, ImageGoose);
        record.dataset = m_mapDataSets->LookupAs<CDataSet>(record.dataSetKey);
        record.domain = m_strIedName + ldInst;
        record.confRev = GetXmlAttribute(control, "confRev");
        record.dataSetReference = record.domain + "/" + lnName + "$" + record.datSet;
        record.controlBlockReference = record.domain + "/" + lnName + "$GO$" + name;
        record.appId = GetXmlAttribute(control, "appID");

        const std::string macKey = ldInst + "_" + name;
        auto known = m_mapGseAddr.find(macKey);
        // The Communication section's MAC is preferred. The private GseRef is read only when that
        // MAC is missing or empty, and only when its cbName and ldInst match this control.
        if (known == m_mapGseAddr.end() || known->second.empty()) {
            pugi::xml_node privateNode = control.child("Private");
            if (privateNode && GetXmlAttribute(privateNode, "type") == "SchneiderElectric-IED-GseRef") {
                pugi::xml_node gseRef = privateNode.child("GseRef");
                if (gseRef && gseRef.attribute("cbName") && GetXmlAttribute(gseRef, "cbName") == name &&
                    gseRef.attribute("ldInst") && GetXmlAttribute(gseRef, "ldInst") == ldInst) {
                    if (pugi::xml_node mac = privateMac.First(gseRef))
                        m_mapGseAddr[macKey] = MacWithBlanks(GetXmlText(mac));
                }
            }
        }
        // Looked up again because the fallback may have added the key.
        known = m_mapGseAddr.find(macKey);
        record.macAddress = known == m_mapGseAddr.end() ? std::string() : known->second;
        m_vecGse.push_back(record);
    }
}

void CIEDTreeModel::AddGooseMembers()
{
    bool warned = false;
    for (const _GSE_CB& gse : m_vecGse) {
        CDataSet* dataset = gse.dataset;
        if (!dataset)
            continue;
        const auto& fcdas = dataset->GetMembers();
        // One warning per load, however many data sets exceed the limit.
        if (fcdas.size() > kMaxGooseMembers && !warned) {
            ShowMessage("Warning: Some GOOSE message Attributes exceed limitation. Those attributes will not be "
                        "configurable.",
                        MsgButtons::Ok, MsgIcon::Warning);
            warned = true;
        }
        std::vector<_DA_ENTRY> members;
        for (size_t i = 0; i < fcdas.size() && i < kMaxGooseMembers; ++i) {
            _CFCDA* fcda = fcdas[i].get();
            m_ldMap->FindMembers(members, fcda->ldInst, fcda->prefix, fcda->lnClass, fcda->lnInst, fcda->doName,
                                 fcda->daName, fcda->fc);
            // Prefix "", class "XCBR", inst "1", fc "ST", DO "Pos" and DA "stVal" give
            // "XCBR1$ST$Pos$stVal".
            fcda->pathText = fcda->prefix + fcda->lnClass + fcda->lnInst + "$" + fcda->fc + "$" + fcda->doName;
            if (!fcda->daName.empty())
                fcda->pathText += "$" + fcda->daName;
            fcda->datasetText = dataset->GetName();
            // Holds pointers into the data-set map; ResetModel clears this list while it replaces
            // that map.
            m_vecGooseFcda.push_back(fcda);
        }
        std::string previous;
        int32_t number = 0;
        for (size_t i = 0; i < members.size();) {
            // Drops a member whose path equals the one just kept, so only adjacent duplicates go.
            // i does not advance after an erase.
            if (members[i].referencePath == previous) {
                members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const _DA_ENTRY& member = members[i];
            auto item = NewLeafItem(member.referencePath, member.domain, member.bType);
            item->SetKind(MappedItem::Kind::Goose);
            item->blockNumber1 = number++;
            item->blockNumber2 = static_cast<int32_t>(members.size());
            // Every entry carries the block's whole member list as it stands at that moment.
            for (const _DA_ENTRY& entry : members)
                item->members.push_back(
                    MappedItem::Member{entry.fc, entry.bType, entry.dottedName, entry.referencePath, entry.domain, ""});
            item->gooseTexts[MappedItem::GooseDomain] = gse.domain;
            item->gooseTexts[MappedItem::GooseConfRev] = gse.confRev;
            item->gooseTexts[MappedItem::GooseDatSet] = gse.datSet;
            item->gooseTexts[MappedItem::GooseDataSetRef] = gse.dataSetReference;
            item->gooseTexts[MappedItem::GooseControlBlockRef] = gse.controlBlockReference;
            item->gooseTexts[MappedItem::GooseMacAddress] = gse.macAddress;
            item->gooseTexts[MappedItem::GooseAppId] = gse.appId;
            previous = member.referencePath;
            InsertEntry(gse.treeItem, member.referencePath, FcImage(member.fc), std::move(item));
            ++i;
        }
    }
}

const CDataSet* CIEDTreeModel::FindGseDataSet(const std::string& name) const
{
    for (const _GSE_CB& gse : m_vecGse) {
        const std::string& reference = gse.controlBlockReference;
        size_t dollar = reference.rfind('$');
        // The part after the last '$': "IED1LD0/LLN0$GO$gcb1" gives "gcb1".
        std::string last = dollar != std::string::npos && dollar > 0 ? reference.substr(dollar + 1) : reference;
        if (last == name)
            return gse.dataset;
    }
    return nullptr;
}

bool CIEDTreeModel::GooseSelectsWholeLogicalNode(const std::string& name) const
{
    const CDataSet* dataset = FindGseDataSet(name);
    if (!dataset)
        return false;
    for (const auto& fcda : dataset->GetMembers()) {
        // An FCDA without a DO name selects a whole logical node.
        if (fcda->doName.empty())
            return true;
    }
    return false;
}

std::vector<IIedModelSource::ReportBlock> CIEDTreeModel::ReportBlocks() const
{
    std::vector<ReportBlock> blocks;
    for (const _REPORT_CB& report : m_vecReports) {
        ReportBlock block;
        block.buffered = report.buffered;
        block.domainName = report.domain;
        block.dataPath = report.reportReference;
        block.reportId = report.rptId;
        // The buffered flag again, as the text "1" or "0".
        block.bufferedReport = report.buffered ? "1" : "0";
        block.confRev = report.confRev;
        block.dynAttribute = report.dynSettings;
        block.reportName = report.name;
        block.subscriptionName = report.reportKey;
        block.integrityPeriod = report.intgPd;
        block.enable = 1;
        block.triggerDchg = report.triggerDchg;
        block.triggerQchg = report.triggerQchg;
        block.triggerDupd = report.triggerDupd;
        block.triggerIntegrity = report.triggerPeriod;
        block.triggerGi = report.triggerGi;
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<IIedModelSource::GooseBlock> CIEDTreeModel::GooseBlocks() const
{
    std::vector<GooseBlock> blocks;
    for (const _GSE_CB& gse : m_vecGse)
        blocks.push_back(GooseBlock{gse.confRev, gse.controlBlockKey, gse.dataSetReference, gse.controlBlockReference,
                                    gse.macAddress, gse.appId});
    return blocks;
}
