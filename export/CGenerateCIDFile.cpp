/*
 * Builds the module's SCL configuration description from the module configuration file. As the
 * parser reports elements, OnStartElement and OnEndElement collect the driver's server settings,
 * one control block per GseNet element and one data set per GPubDS element with its members. A
 * GPubCB element then completes the control blocks already collected under its cb name. Generate
 * parses the file and then writes CidText's result, which turns the collected values into
 * communication addresses, GSE entries, data sets, GSE controls and data type templates. No file
 * is written unless at least one control block was collected.
 */
#include "CGenerateCIDFile.h"

#include "CidLineWriter.h"
#include "Paths.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Every watched path lies below this driver element, and its end triggers AbortParse.
constexpr const char* kDriverPath =
    "DeviceConfig/Resources/ResourceClass@id=\"Eth\"/ResourceInst@id=\"0\"/Driver@id=\"IEC61850Z\"";
constexpr const char* kIedType = "Qorv-KVX38D-61850Z";
constexpr const char* kVendor = "Dravken Technology";
constexpr const char* kDescription = "Dravken Technology KVX38D-61850Z";
constexpr const char* kNamespace = "http://www.iec.ch/61850/2003/SCL";
// A member text containing ",s" refers to a status value.
constexpr const char* kStatus = ",s";

XMLPath DriverPath(const char* relative)
{
    XMLPath path;
    // The driver path followed by the relative one, e.g. "Server/TCP/Psel".
    path.AddPaths(kDriverPath, relative);
    return path;
}

std::string Attribute(const char** attributes, const char* name)
{
    // A missing attribute reads as "".
    const char* value = XMLParserHelper::FindAttribute(attributes, name);
    return value ? value : "";
}

// The stored decimal number as upper-case hexadecimal of the given width; a text that is no
// number up to maxValue stays as it is.
std::string HexOfDecimal(const std::string& text, unsigned long maxValue, int digits)
{
    // Only 1 to 9 decimal digits are converted, which keeps stoul within unsigned long; signs,
    // spaces and other text are returned unchanged.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return text;
    const unsigned long value = std::stoul(text);
    // A value above the limit is also returned as written.
    if (value > maxValue)
        return text;
    char buffer[16];
    // Zero-padded to the width, e.g. APPID "4096" with 4 digits gives "1000", and VLAN "100" with
    // 3 digits gives "064".
    std::snprintf(buffer, sizeof buffer, "%0*lX", digits, value);
    return buffer;
}

bool HasStatusValue(const std::string& member)
{
    return member.find(kStatus) != std::string::npos;
}

// The member as the data object is named: a member with a status value loses its ",s".
std::string DataObjectName(const std::string& member)
{
    // Drops the last two characters, e.g. "Ind3,s" becomes "Ind3".
    return HasStatusValue(member) ? member.substr(0, member.size() - 2) : member;
}

// Leaves the LNodeType open for further data objects.
void OpenLNodeType(CidLineWriter& out, const std::string& id, const char* lnClass,
                   std::initializer_list<std::pair<const char*, const char*>> dos)
{
    // Writes one DO element per name and type pair after the opening element.
    out.Open("LNodeType", {{"id", id}, {"lnClass", lnClass}, {"iedType", kIedType}});
    for (const auto& [name, type] : dos)
        out.Empty("DO", {{"name", name}, {"type", type}});
}

// q and t of a status data object.
void WriteQualityAndTime(CidLineWriter& out)
{
    out.Empty("DA", {{"name", "q"}, {"fc", "ST"}, {"bType", "Quality"}, {"qchg", "true"}});
    out.Empty("DA", {{"name", "t"}, {"fc", "ST"}, {"bType", "Timestamp"}});
}

// Leaves the DOType open for further attributes.
void WriteEnumStatus(CidLineWriter& out, const char* id, const char* cdc, const char* enumType, const char* value)
{
    out.Open("DOType", {{"id", id}, {"cdc", cdc}, {"iedType", kIedType}});
    // stVal is an Enum of the given type, with the given value as its Val.
    out.Open("DA", {{"name", "stVal"}, {"fc", "ST"}, {"bType", "Enum"}, {"type", enumType}, {"dchg", "true"}});
    out.Text("Val", {}, value);
    out.Close();
    WriteQualityAndTime(out);
}

void WriteBasicStatus(CidLineWriter& out, const char* id, const char* cdc, const char* bType)
{
    out.Open("DOType", {{"id", id}, {"cdc", cdc}, {"iedType", kIedType}});
    // stVal has the given basic type; unlike WriteEnumStatus, this closes the DOType.
    out.Empty("DA", {{"name", "stVal"}, {"fc", "ST"}, {"bType", bType}, {"dchg", "true"}});
    WriteQualityAndTime(out);
    out.Close();
}

void WriteSetText(CidLineWriter& out, const char* name, const char* fc, const char* value)
{
    // A settable VisString255 with its text as Val.
    out.Open("DA", {{"name", name}, {"fc", fc}, {"bType", "VisString255"}, {"valKind", "Set"}});
    out.Text("Val", {}, value);
    out.Close();
}

void WriteVendorAndRevision(CidLineWriter& out)
{
    WriteSetText(out, "vendor", "DC", kVendor);
    WriteSetText(out, "swRev", "DC", "1.0");
}

void WriteNamespace(CidLineWriter& out, const char* name)
{
    out.Open("DA", {{"name", name}, {"fc", "EX"}, {"bType", "VisString255"}});
    out.Text("Val", {}, "IEC 61850-7-4:2007");
    out.Close();
}

void WriteEnumType(CidLineWriter& out, const char* id, std::initializer_list<std::pair<int, const char*>> values)
{
    // Each value becomes an EnumVal carrying its ord, e.g. {1, "on"} gives ord "1".
    out.Open("EnumType", {{"id", id}});
    for (const auto& [ord, text] : values)
        out.Text("EnumVal", {{"ord", std::to_string(ord)}}, text);
    out.Close();
}

} // namespace

CGenerateCIDFile::CGenerateCIDFile()
{
    // The driver path picks elements by their "id" attribute, the attribute named here.
    SetNodeIdentifierAttr("id");
    pathRoot_.AddPath("DeviceConfig");
    pathDriver_.AddPath(kDriverPath);
    pathIedName_ = DriverPath("Server/IEDName");
    pathPsel_ = DriverPath("Server/TCP/Psel");
    pathSsel_ = DriverPath("Server/TCP/Ssel");
    pathTsel_ = DriverPath("Server/TCP/Tsel");
    pathGseNet_ = DriverPath("Server/CLNP/GseNet");
    pathMcastAdr_ = DriverPath("Server/CLNP/GseNet/Address/McastAdr");
    pathAppId_ = DriverPath("Server/CLNP/GseNet/Address/AppId");
    pathVlanPr_ = DriverPath("Server/CLNP/GseNet/Address/VlanPr");
    pathVlanId_ = DriverPath("Server/CLNP/GseNet/Address/VlanId");
    pathMinTime_ = DriverPath("Server/CLNP/GseNet/MinTime");
    pathMaxTime_ = DriverPath("Server/CLNP/GseNet/MaxTime");
    pathGPubDS_ = DriverPath("Server/GPubDS");
    pathMember_ = DriverPath("Server/GPubDS/d");
    pathGPubCB_ = DriverPath("Server/GPubCB");
}

std::string CGenerateCIDFile::MacText(const std::string& text)
{
    // Negative numbers become 0, and the number is split into high and low byte, e.g. "300" gives
    // 1 and 44, so "01-0C-CD-01-01-2C".
    const long long n = std::max(0LL, LeadingInt64(text));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "01-0C-CD-01-%02llX-%02llX", n / 256, n % 256);
    return buffer;
}

std::string CGenerateCIDFile::MemberName(const std::string& f)
{
    // The first character chooses the prefix and the rest follows it: "B12" gives "Ind12", "W5"
    // gives "IntIn5", and "" gives "IntIn".
    const std::string rest = f.empty() ? std::string() : f.substr(1);
    return (!f.empty() && f[0] == 'B' ? "Ind" : "IntIn") + rest;
}

void CGenerateCIDFile::OnStartElement(XMLPath path, const char** attributes)
{
    // Each GPubDS/d element adds one member to the data set being read.
    if (path.Equals(pathMember_)) {
        dataSet_.members.push_back(MemberName(Attribute(attributes, "f")));
    } else if (path.Equals(pathGseNet_)) {
        // A GseNet element starts a new control block named by its cb attribute.
        block_.cb = Attribute(attributes, "cb");
    } else if (path.Equals(pathGPubDS_)) {
        dataSet_.name = Attribute(attributes, "ds");
    } else if (path.Equals(pathGPubCB_)) {
        const std::string cb = Attribute(attributes, "cb");
        // GPubCB fills in every block collected so far under that cb name; a cb from no earlier
        // GseNet element changes nothing.
        for (ControlBlock& block : controlBlocks_) {
            if (block.cb != cb)
                continue;
            block.ds = Attribute(attributes, "ds");
            block.confRev = Attribute(attributes, "confRev");
            block.gseID = Attribute(attributes, "gseID");
            block.dc = Attribute(attributes, "dc");
        }
    } else if (path.Equals(pathRoot_)) {
        // The root's moduleName and ProjectSignature go into the Header and Private elements.
        moduleName_ = Attribute(attributes, "moduleName");
        projectSignature_ = Attribute(attributes, "ProjectSignature");
    }
}

void CGenerateCIDFile::OnEndElement(XMLPath path, std::string characterData)
{
    // Paths whose text is stored as it is; the first match takes the text and ends the call.
    const std::pair<const XMLPath*, std::string*> texts[] = {
        {&pathIedName_, &iedName_},          {&pathPsel_, &psel_},
        {&pathSsel_, &ssel_},                {&pathTsel_, &tsel_},
        {&pathAppId_, &block_.appId},        {&pathVlanPr_, &block_.vlanPr},
        {&pathVlanId_, &block_.vlanId},      {&pathMinTime_, &block_.minTime},
        {&pathMaxTime_, &block_.maxTime}};
    for (const auto& [watched, target] : texts) {
        if (path.Equals(*watched)) {
            *target = std::move(characterData);
            return;
        }
    }
    if (path.Equals(pathMcastAdr_)) {
        // The multicast address is stored already turned into MAC text.
        block_.macText = MacText(characterData);
    } else if (path.Equals(pathGseNet_)) {
        // Closing a GseNet keeps the collected block and starts an empty one.
        controlBlocks_.push_back(std::move(block_));
        block_ = ControlBlock();
    } else if (path.Equals(pathGPubDS_)) {
        dataSets_.push_back(std::move(dataSet_));
        dataSet_ = DataSet();
    } else if (path.Equals(pathDriver_)) {
        // Once the driver element ends, the parser is asked to stop, so nothing after it is read.
        AbortParse(true);
    }
}

CGenerateCIDFile::Outcome CGenerateCIDFile::Generate(const std::string& cfgPath, const std::string& cidPath,
                                                     const std::string& ip, const std::string& gateway,
                                                     const std::string& subnetMask)
{
    CGenerateCIDFile generator;
    Outcome outcome;
    // The file is written even when the parse reports failure, from whatever was collected.
    outcome.parseResult = generator.Parse(cfgPath.c_str());
    outcome.written = generator.WriteCidFile(cidPath, ip, gateway, subnetMask);
    // LastError is empty unless writing was attempted and failed.
    outcome.error = generator.LastError();
    return outcome;
}

bool CGenerateCIDFile::WriteCidFile(const std::string& path, const std::string& ip, const std::string& gateway,
                                    const std::string& subnetMask)
{
    lastError_.clear();
    // No control blocks means no file and no error text, which callers can tell apart from a
    // failed write.
    if (controlBlocks_.empty())
        return false;
    // The whole text is built first, then written in one go.
    if (!WriteFileAtomically(path, CidText(ip, gateway, subnetMask))) {
        lastError_ = "Error opening " + path + " file";
        return false;
    }
    return true;
}

std::string CGenerateCIDFile::CidText(const std::string& ip, const std::string& gateway,
                                      const std::string& subnetMask) const
{
    CidLineWriter out;
    out.OpenRoot("SCL", kNamespace, {{"version", "2007"}, {"revision", "B"}});
    out.Text("Private", {{"type", "DravkenTechnology_ProjectSignature_KVX38D-61850Z"}}, projectSignature_);
    out.Empty("Header", {{"id", "Server CID file for project: " + moduleName_}, {"nameStructure", "IEDName"}});

    // The three OSI selectors go into both access points' addresses.
    const auto selectors = [&] {
        out.Text("P", {{"type", "OSI-PSEL"}}, psel_);
        out.Text("P", {{"type", "OSI-SSEL"}}, ssel_);
        out.Text("P", {{"type", "OSI-TSEL"}}, tsel_);
    };
    out.Open("Communication");
    out.Open("SubNetwork", {{"name", "NONE"}, {"type", "8-MMS"}});
    // Access point C1 carries the IP, subnet and gateway given by the caller.
    out.Open("ConnectedAP", {{"iedName", iedName_}, {"apName", "C1"}});
    out.Open("Address");
    out.Text("P", {{"type", "IP"}}, ip);
    out.Text("P", {{"type", "IP-SUBNET"}}, subnetMask);
    out.Text("P", {{"type", "IP-GATEWAY"}}, gateway);
    selectors();
    out.Close();
    out.Close();
    // Access point S1 has only the selectors, followed by one GSE per control block.
    out.Open("ConnectedAP", {{"iedName", iedName_}, {"apName", "S1"}});
    out.Open("Address");
    selectors();
    out.Close();
    for (const ControlBlock& block : controlBlocks_) {
        out.Open("GSE", {{"ldInst", "P1"}, {"cbName", block.cb}});
        out.Open("Address");
        out.Text("P", {{"type", "MAC-Address"}}, block.macText);
        // APPID and VLAN-ID are stored as decimal and written as hexadecimal; the VLAN priority
        // and times go out unchanged.
        out.Text("P", {{"type", "APPID"}}, HexOfDecimal(block.appId, 0xFFFF, 4));
        out.Text("P", {{"type", "VLAN-PRIORITY"}}, block.vlanPr);
        out.Text("P", {{"type", "VLAN-ID"}}, HexOfDecimal(block.vlanId, 0xFFF, 3));
        out.Close();
        out.Text("MinTime", {{"unit", "s"}, {"multiplier", "m"}}, block.minTime);
        out.Text("MaxTime", {{"unit", "s"}, {"multiplier", "m"}}, block.maxTime);
        out.Close();
    }
    // These close S1's ConnectedAP, the SubNetwork and Communication.
    out.Close();
    out.Close();
    out.Close();

    out.Open("IED", {{"name", iedName_},
                     {"type", kIedType},
                     {"manufacturer", kVendor},
                     {"configVersion", "1.00"},
                     {"originalSclVersion", "2007"},
                     {"originalSclRevision", "B"}});
    out.Open("Services", {{"nameLength", "64"}});
    out.Empty("ConfLNs", {{"fixPrefix", "true"}, {"fixLnInst", "true"}});
    out.Open("ClientServices");
    out.Empty("TimeSyncProt", {{"sntp", "true"}, {"other", "true"}});
    out.Close();
    out.Empty("RedProt", {{"prp", "true"}});
    out.Empty("TimeSyncProt", {{"sntp", "true"}, {"other", "true"}});
    out.Close();

    out.Open("AccessPoint", {{"name", "C1"}, {"clock", "true"}});
    out.Empty("LN", {{"lnType", "ITCI_Qorv"}, {"lnClass", "ITCI"}, {"inst", "1"}});
    out.Open("Services");
    out.Empty("DynAssociation", {{"max", "41"}});
    out.Empty("GetDataObjectDefinition");
    out.Empty("DataSetDirectory");
    out.Empty("ReadWrite");
    out.Empty("GetCBValues");
    out.Empty("ClientServices", {{"goose", "false"},
                                 {"unbufReport", "true"},
                                 {"bufReport", "true"},
                                 {"supportsLdName", "true"},
                                 {"maxAttributes", "30000"},
                                 {"maxReports", "400"},
                                 {"maxGOOSE", "0"}});
    out.Close();
    out.Close();

    // Collects every data object named by a data set member, sorted and without duplicates, for
    // the GGIO node type below.
    std::set<std::string> dataObjects;
    out.Open("AccessPoint", {{"name", "S1"}, {"clock", "true"}});
    out.Open("Server");
    out.Empty("Authentication");
    out.Open("LDevice", {{"desc", kDescription}, {"inst", "P1"}});
    out.Open("LN0", {{"desc", kDescription}, {"lnType", "LN0_Qorv"}, {"lnClass", "LLN0"}, {"inst", ""}});
    for (const DataSet& dataSet : dataSets_) {
        out.Open("DataSet", {{"name", dataSet.name}});
        for (const std::string& member : dataSet.members) {
            const std::string name = DataObjectName(member);
            dataObjects.insert(name);
            // A status member points at its stVal; any other member names the whole data object.
            if (HasStatusValue(member))
                out.Empty("FCDA", {{"ldInst", "P1"},
                                   {"lnClass", "GGIO"},
                                   {"lnInst", "1"},
                                   {"fc", "ST"},
                                   {"doName", name},
                                   {"daName", "stVal"}});
            else
                out.Empty("FCDA",
                          {{"ldInst", "P1"}, {"lnClass", "GGIO"}, {"lnInst", "1"}, {"fc", "ST"}, {"doName", name}});
        }
        out.Close();
    }
    out.Open("DOI", {{"name", "NamPlt"}});
    out.Open("DAI", {{"name", "configRev"}});
    out.Text("Val", {}, "Sample");
    out.Close();
    out.Close();
    // One GSEControl per control block, with the data set, revision, ID and description read from
    // its GPubCB.
    for (const ControlBlock& block : controlBlocks_)
        out.Empty("GSEControl", {{"desc", block.dc},
                                 {"name", block.cb},
                                 {"datSet", block.ds},
                                 {"confRev", block.confRev},
                                 {"appID", block.gseID}});
    // Closes LN0.
    out.Close();
    out.Open("LN", {{"lnType", "LPHD_Qorv"}, {"lnClass", "LPHD"}, {"inst", "1"}});
    out.Open("DOI", {{"name", "Proxy"}});
    out.Open("DAI", {{"name", "stVal"}});
    out.Text("Val", {}, "0");
    out.Close();
    out.Close();
    out.Close();
    // The GGIO node type is named after the IED, and the same id serves the LN here and the
    // template below.
    const std::string ggioType = "GGIO_Qorv_" + iedName_;
    out.Empty("LN", {{"lnType", ggioType}, {"lnClass", "GGIO"}, {"inst", "1"}});
    // These close LDevice and Server before S1's services.
    out.Close();
    out.Close();
    out.Open("Services");
    out.Empty("ConfDataSet", {{"max", "8"}, {"maxAttributes", "512"}, {"modify", "false"}});
    out.Empty("GSESettings", {{"cbName", "Fix"}, {"datSet", "Fix"}, {"appID", "Fix"}});
    out.Empty("GOOSE", {{"max", "8"}, {"fixedOffs", "false"}});
    out.Empty("ClientServices", {{"goose", "true"},
                                 {"unbufReport", "false"},
                                 {"bufReport", "false"},
                                 {"supportsLdName", "false"},
                                 {"maxAttributes", "0"},
                                 {"maxReports", "0"},
                                 {"maxGOOSE", "160"}});
    // These close the services, access point S1 and IED.
    out.Close();
    out.Close();
    out.Close();

    out.Open("DataTypeTemplates");
    OpenLNodeType(out, "LN0_Qorv", "LLN0",
                  {{"Mod", "Mod_Qorv"}, {"Beh", "Beh_Qorv"}, {"Health", "Health_Qorv"}, {"NamPlt", "LPL_LLN0_Qorv"}});
    out.Close();
    OpenLNodeType(out, "LPHD_Qorv", "LPHD",
                  {{"PhyNam", "DPL_Qorv"}, {"PhyHealth", "Health_Qorv"}, {"Proxy", "SPS_Qorv"}});
    out.Close();
    OpenLNodeType(out, ggioType, "GGIO",
                  {{"Mod", "Mod_Qorv"}, {"Beh", "Beh_Qorv"}, {"Health", "Health_Qorv"}, {"NamPlt", "LPL_Qorv"}});
    for (const std::string& name : dataObjects) {
        // A name containing "Ind", as MemberName gives members starting with B, becomes a
        // single-point status; every other name becomes an integer status.
        const bool indication = name.find("Ind") != std::string::npos;
        out.Empty("DO", {{"name", name}, {"type", indication ? "SPS_Qorv" : "INS_Qorv"}});
    }
    out.Close();
    OpenLNodeType(out, "ITCI_Qorv", "ITCI", {{"Beh", "Beh_ITCI_Qorv"}, {"NamPlt", "LPL_ITCI_Qorv"}});
    out.Close();

    WriteBasicStatus(out, "SPS_Qorv", "SPS", "BOOLEAN");
    WriteBasicStatus(out, "INS_Qorv", "INS", "INT32");
    WriteEnumStatus(out, "Mod_Qorv", "ENC", "Qorv-KVX38D-61850Z-Mod", "on");
    // The mode DOType is still open here and gets a ctlModel set to status-only; the second Close
    // below ends the DOType.
    out.Open("DA", {{"name", "ctlModel"}, {"fc", "CF"}, {"bType", "Enum"}, {"type", "CtlModelKind"}, {"dchg", "true"},
                    {"valKind", "Set"}});
    out.Text("Val", {}, "status-only");
    out.Close();
    out.Close();
    WriteEnumStatus(out, "Beh_Qorv", "ENS", "Qorv-KVX38D-61850Z-Beh", "on");
    out.Close();
    WriteEnumStatus(out, "Health_Qorv", "ENS", "HealthKind", "Ok");
    out.Close();
    out.Open("DOType", {{"id", "DPL_Qorv"}, {"cdc", "DPL"}, {"iedType", kIedType}});
    WriteSetText(out, "vendor", "DC", kVendor);
    WriteSetText(out, "model", "DC", "KVX38D-61850Z");
    out.Close();
    out.Open("DOType", {{"id", "LPL_Qorv"}, {"cdc", "LPL"}, {"iedType", kIedType}});
    WriteVendorAndRevision(out);
    out.Close();
    out.Open("DOType", {{"id", "LPL_LLN0_Qorv"}, {"cdc", "LPL"}, {"iedType", kIedType}});
    WriteVendorAndRevision(out);
    // configRev is settable but written without a value.
    out.Empty("DA", {{"name", "configRev"}, {"fc", "DC"}, {"bType", "VisString255"}, {"valKind", "Set"}});
    WriteNamespace(out, "ldNs");
    out.Close();
    WriteEnumStatus(out, "Beh_ITCI_Qorv", "ENS", "BehaviourModeKind", "on");
    out.Close();
    out.Open("DOType", {{"id", "LPL_ITCI_Qorv"}, {"cdc", "LPL"}, {"iedType", kIedType}});
    WriteVendorAndRevision(out);
    WriteNamespace(out, "lnNs");
    out.Close();

    // Defines each of the five enum types named by the stVal and ctlModel attributes above.
    WriteEnumType(out, "CtlModelKind",
                  {{0, "status-only"},
                   {1, "direct-with-normal-security"},
                   {2, "sbo-with-normal-security"},
                   {3, "direct-with-enhanced-security"},
                   {4, "sbo-with-enhanced-security"}});
    WriteEnumType(out, "Qorv-KVX38D-61850Z-Beh", {{1, "on"}});
    WriteEnumType(out, "Qorv-KVX38D-61850Z-Mod", {{1, "on"}});
    WriteEnumType(out, "HealthKind", {{1, "Ok"}, {2, "Warning"}, {3, "Alarm"}});
    WriteEnumType(out, "BehaviourModeKind", {{1, "on"}, {2, "blocked"}, {3, "test"}, {4, "test/blocked"}, {5, "off"}});
    out.Close();
    // Closes the SCL root before the text is taken.
    out.Close();
    return out.Result();
}
