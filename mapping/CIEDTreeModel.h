#pragma once
// The IED data tree with the loaded SCL model of one IED: it reads the IED's logical devices,
// logical nodes, data type templates, datasets and report and GOOSE control blocks from the SCL
// document and fills the tree down to the data attributes, hanging a MappedItem on every leaf
// that can be mapped. The wx tree control (ui/CIEDTree) shows it.
#include "CLDMap.h"
#include "CMultiTree.h"
#include "CSclObjectMap.h"
#include "IControlTypeMap.h"
#include "IIedModelSource.h"
#include "SclTemplateIndex.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataSet;
struct _CFCDA;

class CIEDTreeModel : public CMultiTree, public IIedModelSource {
public:
    // One report control block instance of the IED.
    struct _REPORT_CB {
        TreeItem* treeItem = nullptr;   // the instance's entry under "Reports"
        CDataSet* dataset = nullptr;    // not owned; null when the dataset is missing
        bool buffered = false;
        std::string domain;             // IED name + LD inst
        std::string lnName;
        std::string reportReference;    // LN$BR$name or LN$RP$name, with the instance number
        std::string rptId;
        std::string bufTime;
        std::string confRev;
        std::string dynSettings;        // the IED's report settings marked "Dyn"
        std::string datSet;
        std::string name;               // with the instance number
        std::string reportKey;          // ldInst_LN_name (without instance number)
        std::string instanceKey;        // ldInst_LN_ + instance name
        std::string dataSetKey;         // ldInst_LN_datSet
        int32_t intgPd = 0;
        int32_t instanceCount = 1;
        bool triggerDchg = false;
        bool triggerQchg = false;
        bool triggerDupd = false;
        bool triggerPeriod = false;
        bool indexed = false;
        bool triggerGi = false;
        std::array<std::string, MappedItem::OptionalFieldCount> optionalFields;
    };

    // One GOOSE control block of the IED.
    struct _GSE_CB {
        TreeItem* treeItem = nullptr;   // the block's entry under "Goose"
        CDataSet* dataset = nullptr;    // not owned; null when none
        std::string domain;
        std::string confRev;
        std::string datSet;
        std::string dataSetKey;         // ldInst_LN_datSet
        std::string controlBlockKey;    // ldInst_LN_name
        std::string dataSetReference;   // domain/LN$datSet
        std::string controlBlockReference; // domain/LN$GO$name
        std::string macAddress;         // pairs separated by blanks
        std::string appId;
        std::string spare;
    };

    // A DO named "Pos" of an LNodeType with the control model of its type.
    struct _DA_CTL {
        std::string iedName;
        std::string lnClass;
        std::string doTypeId;
        std::string spare;
        int32_t controlModel = 0;
    };

    // LoadIedModel's result when the file holds no IED of that name (E_ABORT).
    static constexpr int32_t kLoadAborted = static_cast<int32_t>(0x80004004u);
    // Levels of nested types expanded below one data object before the expansion is cut off.
    static constexpr int kMaxTypeDepth = 12;

    // The control-type map is the project document's; it must outlive the model.
    explicit CIEDTreeModel(IControlTypeMap& controlTypes);
    ~CIEDTreeModel() override;

    // Loads the IED sclIedName of the file under a wait cursor. manufacturer is the IED slot's
    // manufacturer; it is upper-cased in place and chooses the vendor handling. False (without
    // a message) when the file is missing or holds no such IED; false with "XML Parse Error ..."
    // when it is not well-formed.
    bool LoadSclFile(const std::string& path, const std::string& sclIedName, std::string& manufacturer);
    // Builds the model and the tree of the IED from the document; 0 or kLoadAborted.
    int32_t LoadIedModel(const std::string& iedName);
    // Keeps the document unless it is null.
    void SetXmlDocument(std::unique_ptr<pugi::xml_document> document);
    const pugi::xml_document* GetXmlDocument() const { return m_pXmlDoc.get(); }
    // Vendor flag of a manufacturer, upper-cased in place: 1 Merlin/Schneider, 2 SEL, 3 ABB, 0.
    static int VendorOf(std::string& manufacturer);

    // The tree fill. ExpandDoType adds the entries of the DOType's members below parent and
    // their leaves to doEntry; ExpandDaType those of a structured attribute.
    void ExpandDoType(const std::string& domain, const std::string& lnName, const std::string& doPath,
                      const CSclObjectMap& doTypeMap, const CSclObjectMap& daTypeMap, const std::string& doTypeId,
                      TreeItem* parentItem, _DO_ENTRY* doEntry, const std::string& dottedPrefix, int depth = 0);
    void ExpandDaType(const std::string& domain, const std::string& lnName, const std::string& path,
                      const std::string& fc, const CSclObjectMap& daTypeMap, const std::string& daTypeId,
                      TreeItem* parentItem, _DO_ENTRY* doEntry, const std::string& dottedPrefix, int controlCode,
                      const std::string& coName, int depth = 0);
    TreeItem* InsertDataItem(TreeItem* parent, const std::string& text, int image, const std::string& path,
                             const std::string& domain, const std::string& basicType);
    // Leaves of "SBO" and "SBOw" are shown without a record.
    TreeItem* InsertControlItem(TreeItem* parent, const std::string& text, const std::string& path,
                                const std::string& domain, const std::string& basicType, int controlCode,
                                const std::string& coName);

    // Lookups of the tree's handlers.
    int GetTypeCtlModel(const std::string& doTypeId) const { return templates_.TypeCtlModel(doTypeId); }
    int GetInstanceCtlModel(const std::string& doiName) const { return templates_.InstanceCtlModel(doiName); }
    std::string FindDoTypeId(const std::string& lnClass, const std::string& doName) const
    {
        return templates_.FindDoTypeId(lnClass, doName);
    }
    const CDataSet* FindGseDataSet(const std::string& name) const;

    // The loaded model.
    void SetIedName(const std::string& iedName) { m_strIedName = iedName; }
    const std::string& GetIedName() const { return m_strIedName; }
    const std::string& GetSclPath() const { return m_strSclPath; }
    int GetVendor() const { return m_nVendor; }
    bool IsEdition2File() const { return m_bEdition2File; }
    const std::string& GetDynSettings() const { return m_strDynSettings; }
    CLDMap& GetLdMap() { return *m_ldMap; }
    const CSclObjectMap& GetLNodeTypes() const { return *m_mapLNodeTypes; }
    const CSclObjectMap& GetDOTypes() const { return *m_mapDOTypes; }
    const CSclObjectMap& GetDATypes() const { return *m_mapDATypes; }
    const CSclObjectMap& GetDataSets() const { return *m_mapDataSets; }
    const std::map<std::string, std::string>& GetGseAddresses() const { return m_mapGseAddr; }
    const std::vector<_REPORT_CB>& GetReports() const { return m_vecReports; }
    const std::vector<_GSE_CB>& GetGse() const { return m_vecGse; }
    const std::vector<_CFCDA*>& GetGooseFcdas() const { return m_vecGooseFcda; }
    const std::map<std::string, int>& GetCtlModels() const { return m_mapCtlModel; }
    const std::vector<_DA_CTL>& GetDaCtls() const { return m_arrDaCtl; }
    // DO name -> DO type id over every LNodeType read; LNodeType id -> (DO name -> type id).
    const std::map<std::string, std::string>& GetDoTypes() const { return m_mapDoTypes; }
    const std::map<std::string, std::map<std::string, std::string>>& GetLnTypeDos() const { return m_mapLnTypeDos; }

    // The loaded IED as the mapping grid saves it.
    std::vector<ReportBlock> ReportBlocks() const override;
    std::vector<GooseBlock> GooseBlocks() const override;
    std::map<std::string, std::string> LogicalDeviceNames() const override { return ldNames_; }

    // Drag payloads. The selected IED's name prefixes the type names; the document's when none
    // was set.
    void SetSelectedIedName(const std::string& name) { selectedIedName_ = name; }
    std::string SelectedIedName() const;
    // The type of a tree item's record (also stored as its type identifier); clears or sets its
    // CDC-supported flag.
    std::string ResolveItemType(MappedItem& record) const;
    // The type of a dataset member's record; writes only its CDC-supported flag.
    std::string ResolveFcdaType(MappedItem& record) const;
    // The first logical node type (ascending id) that has the data object and whose id contains
    // text; else the last that has it; else "".
    std::string FindLNodeTypeForDo(const std::string& doName, const std::string& text) const;

protected:
    bool GooseSelectsWholeLogicalNode(const std::string& name) const override;
    void AddItemPayload(TreeItem* item) override;
    void AddReportPayload(const std::string& treeText, TreeItem* item) override;
    void AddGoosePayload(const std::string& treeText, TreeItem* item) override;

private:
    void ResetModel();
    void LoadLNodeTypes();
    void LoadDATypes();
    void LoadDOTypes();
    void LoadGseAddresses();
    void ReadReportSettings(const pugi::xml_node& iedNode);
    // The DOs of a logical node's type, expanded below its entry.
    void LoadDataObjects(const pugi::xml_node& lnNode, TreeItem* lnItem, CLN* ln, const std::string& ldInst);
    void LoadLogicalNodes(const pugi::xml_node& ldNode, TreeItem* ldItem, const std::string& ldInst, CLD* ld);
    void RegisterControlReferences(const pugi::xml_node& lnNode, const std::string& lnName, const std::string& ldInst);
    void LoadReportControls(const pugi::xml_node& lnNode, TreeItem* lnItem, const std::string& lnName,
                            const std::string& ldInst);
    void LoadGseControls(const pugi::xml_node& lnNode, TreeItem* lnItem, const std::string& lnName,
                         const std::string& ldInst);
    void AddReportMembers();
    void AddGooseMembers();
    int ControlCodeOf(const std::string& domain, const std::string& lnName, const std::string& doPath,
                      const std::string& doTypeId) const;
    bool WithinDepth(int depth, const std::string& typeId);

    IControlTypeMap& controlTypes_;
    std::string m_strSclPath;
    std::string m_strIedName;
    std::string m_strDynSettings;
    bool m_bEdition2File = false;
    bool m_bEdition2Ld = false;
    std::unique_ptr<pugi::xml_document> m_pXmlDoc;
    int m_nVendor = 0;
    std::unique_ptr<CLDMap> m_ldMap;
    std::unique_ptr<CSclObjectMap> m_mapLNodeTypes;
    std::unique_ptr<CSclObjectMap> m_mapDOTypes;
    std::unique_ptr<CSclObjectMap> m_mapDATypes;
    std::unique_ptr<CSclObjectMap> m_mapDataSets;
    std::map<std::string, std::string> m_mapGseAddr;
    std::vector<_CFCDA*> m_vecGooseFcda;
    std::vector<_REPORT_CB> m_vecReports;
    std::vector<_GSE_CB> m_vecGse;
    std::map<std::string, int> m_mapCtlModel;
    std::vector<_DA_CTL> m_arrDaCtl;
    std::map<std::string, std::string> m_mapDoTypes;
    std::map<std::string, std::map<std::string, std::string>> m_mapLnTypeDos;
    std::map<std::string, std::string> m_mapLnDesc;
    SclTemplateIndex templates_;
    // ctlModel values of the DO instances loaded, by domain$LN$DO.
    std::map<std::string, int> instanceCodes_;
    bool depthWarned_ = false;

    // Payload lookups, built per load: the DOType and DAType elements by id with their
    // document-order position, and the logical nodes of the IED by LDevice inst and LN name.
    struct LnEntry {
        std::string prefix, lnClass, inst, lnType;
    };
    std::map<std::string, std::vector<std::pair<size_t, pugi::xml_node>>> doTypeNodes_;
    std::map<std::string, pugi::xml_node> daTypeNodes_;
    std::map<std::string, LnEntry> anyLnIndex_;  // LN0 and LN
    std::map<std::string, LnEntry> lnIndex_;     // LN only
    std::string selectedIedName_;
    std::map<std::string, std::string> ldNames_;

    void IndexLogicalNodes(const pugi::xml_node& ied);
    bool IsUnsupportedType(const std::string& doTypeId) const;
    // The document-order walk over the DOTypes whose id is the current type as it changes:
    // the first child named name (with a type when typed) gives the new type.
    bool WalkDoTypes(std::string& current, const std::string& name, bool typed, bool* passedDa,
                     bool& cdcSupported) const;
    std::string ChildType(const pugi::xml_node& parent, const std::string& name) const;
    std::string ControlModelOf(const MappedItem& record) const;
    // The CDC test of the type; for a control constraint the type of its Oper.
    void CheckClassTakeOper(MappedItem& record, std::string& current) const;
    // The typed child of the DAType with the current id gives the new current type.
    void TakeDaTypeChild(std::string& current, const std::string& name) const;
};
