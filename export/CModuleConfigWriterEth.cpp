// The "Eth" resource class of CModuleConfigWriter: the time client, the IEC 61850 client with its
// security settings and remote addresses, and the module's own server section.
#include "CModuleConfigWriter.h"

#include "CMainDoc.h"
#include "CQorXml.h"
#include "ProjectCodes.h"
#include "UiServices.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Maps a certificate's subtype to its store folder on the module. Any other subtype gives an empty
// folder, so the text is then the bare file name alone.
const char* StoreFolder(const std::string& subType)
{
    if (subType == "CA")
        return "/usr/sisco/security/certstore/ca/";
    if (subType == "PUBLIC")
        return "/usr/sisco/security/certstore/remote/";
    if (subType == "PRIVATE")
        return "/usr/sisco/security/certstore/local/";
    return "";
}

// A name is accepted only when it is non-empty, is not "." or "..", and holds no control
// character. The caller has already cut off the folder part before this test.
bool IsBareFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

// True when text begins with prefix. A prefix longer than text is compared against a shorter part,
// so the result is false.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The name is cut after its last "\" or "/", then the folder of its subtype is put in front. For
// example, "C:\certs\a.pem" with subtype "CA" becomes the ca folder plus "a.pem". A name ending in
// a separator leaves an empty file name and is refused with a warning.
std::optional<std::string> CModuleConfigWriter::CertificateText(const _SECURITY_ROW& row)
{
    const std::size_t cut = row.certificateName.find_last_of("\\/");
    const std::string fileName = cut == std::string::npos ? row.certificateName : row.certificateName.substr(cut + 1);
    if (!IsBareFileName(fileName)) {
        ShowMessage("Warning: The certificate '" + row.certificateName +
                        "' has no valid file name and is left out of the module configuration.",
                    MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
    return StoreFolder(row.subType) + fileName;
}

// Writes one element per text, each marked active, in the given order. An empty list writes
// nothing, so the enclosing list element stays empty.
void CModuleConfigWriter::WriteCertificates(CQorXml& xml, const char* element,
                                            const std::vector<std::string>& certificates)
{
    for (const std::string& text : certificates) {
        xml.WriteStartElementWithAttribute(element, "Active", "Yes");
        xml.WriteString(text);
        xml.WriteFullEndElement();
    }
}

// Writes the fixed authentication settings and the AuthCert certificates bound to iedName. It
// reads certificates_, so WriteEthResource must fill that first.
void CModuleConfigWriter::WriteAuthentication(CQorXml& xml, const std::string& iedName)
{
    xml.WriteStartElement("Authentication");
    xml.WriteTextElement("AuthMode", "MACE");
    xml.WriteTextElement("AuthSignatureMethod", "Auto");
    xml.WriteTextElement("Hash", "SHA256");
    xml.WriteStartElement("AuthCertList");
    std::vector<std::string> certificates;
    for (const auto& [row, text] : certificates_)
        if (row->type == "AuthCert" && row->iedName == iedName)
            certificates.push_back(text);
    WriteCertificates(xml, "AuthCert", certificates);
    xml.WriteFullEndElement();
    xml.WriteTextElement("Encryption", "SSL");
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteEthResource(CQorXml& xml)
{
    const CMainDoc::_PROJECT& project = doc_.m_project;
    // Each certificate's text once, so that a refused name gets one message.
    certificates_.clear();
    // certificates_ keeps pointers into state_.SecurityRows, so that vector must not change until
    // the Eth section is written. Only SSLCert and AuthCert rows are taken, and refused names are
    // left out.
    for (const _SECURITY_ROW& row : state_.SecurityRows) {
        if (row.type != "SSLCert" && row.type != "AuthCert")
            continue;
        if (std::optional<std::string> text = CertificateText(row))
            certificates_.emplace_back(&row, *text);
    }

    xml.WriteStartElementWithAttribute("ResourceClass", "id", "Eth");
    xml.WriteStartElementWithAttribute("ResourceInst", "id", "0");
    xml.WriteStartElementAttributes({"Driver", "id", "SNTP", "_statusIndex", "1"});
    xml.WriteEmptyElementAttributes(
        {"SNTPSchedule", "updateMinutes", project.sntpUpdateMinutes, "serverAddress", project.sntpServerAddress});
    xml.WriteFullEndElement();
    // This client driver is still open when the method returns. WriteResources closes it, its
    // instance and its class after WriteServerSection, so the server section lands inside it.
    xml.WriteStartElementAttributes({"Driver", "id", "IEC61850Z", "_statusIndex", "3"});
    xml.WriteStartElementWithAttribute("GooseSupport", "value", "1");
    xml.WriteFullEndElement();
    xml.WriteStartElementWithAttribute("SampleValueSupport", "value", "0");
    xml.WriteFullEndElement();

    xml.WriteStartElement("Security");
    xml.WriteStartElement("CertParameters");
    xml.WriteTextElement("CRLCheckTime", project.crlCheckTime);
    xml.WriteFullEndElement();
    xml.WriteStartElement("AppSNAP");
    xml.WriteStartElement("SSLCertList");
    // SSL certificates are not filtered by IED name; every accepted SSLCert row goes into the
    // module's own list.
    std::vector<std::string> sslCertificates;
    for (const auto& [row, text] : certificates_)
        if (row->type == "SSLCert")
            sslCertificates.push_back(text);
    WriteCertificates(xml, "SSLCert", sslCertificates);
    xml.WriteFullEndElement();
    xml.WriteTextElement("MaxTimePerKey", project.maxTimePerKey);
    xml.WriteTextElement("RekeyTimeout", project.rekeyTimeout);
    xml.WriteFullEndElement();
    // The empty IED name selects the authentication certificates that belong to no remote IED.
    WriteAuthentication(xml, "");
    xml.WriteFullEndElement();

    xml.WriteStartElement("RemoteAddressList");
    // Only non-null, configured slots get a RemoteAddress. ConfiguredNodeCount uses the same test,
    // so the node status map and this list agree in number.
    for (const auto& slot : doc_.m_iedSlots) {
        if (!slot || slot->state != SlotState::Configured)
            continue;
        const std::string& name = slot->deviceName;
        xml.WriteStartElement("RemoteAddress");
        xml.WriteTextElement("AR_Name", name);
        xml.WriteTextElement("AP_Title", slot->apTitle);
        xml.WriteTextElement("AE_Qualifier", slot->aeQualifier);
        xml.WriteTextElement("Psel", slot->psel);
        xml.WriteTextElement("Ssel", slot->ssel);
        xml.WriteTextElement("Tsel", slot->tsel);
        WriteAuthentication(xml, name);
        xml.WriteTextElement("IscanDly", slot->iscanDly);
        // An empty ping value is stored back into the slot as "12", so the project keeps that
        // default after the export.
        if (slot->mmsPing.empty())
            slot->mmsPing = "12";
        xml.WriteTextElement("MMSping", slot->mmsPing);
        xml.WriteStartElementWithAttribute("NetAddr", "Type", "IPADDR");
        xml.WriteString(slot->ipAddress);
        xml.WriteFullEndElement();
        // The LD names, commands, reports and GOOSE subscriptions of the IED are nested in its
        // RemoteAddress. All of them are selected by the same device name.
        WriteLdNames(xml, name);
        WriteCommands(xml, name);
        WriteReports(xml, name);
        WriteGeese(xml, name);
        xml.WriteFullEndElement();
    }
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteLdNames(CQorXml& xml, const std::string& iedName)
{
    const auto& rows = state_.LdNameRows;
    // Without any LD name row for this IED, no LDNames element is written at all. Commands,
    // Reports and Geese, by contrast, are always written even when empty.
    if (std::none_of(rows.begin(), rows.end(), [&](const _LDNAME_ROW& row) { return row.iedName == iedName; }))
        return;
    xml.WriteStartElement("LDNames");
    for (const _LDNAME_ROW& row : rows)
        if (row.iedName == iedName)
            xml.WriteEmptyElementAttributes({"LDN", "i", row.ldInst, "n", row.ldName});
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteCommands(CQorXml& xml, const std::string& iedName)
{
    xml.WriteStartElement("Commands");
    for (const _TAG_ROW& row : state_.TagRows) {
        if (row.isCmdTag != 1 || row.iedName != iedName)
            continue;
        // A command tag whose name holds "$Oper" after its first character gets write access and
        // its control model. "$Cancel" tags and all others get only the tag name.
        const std::size_t control = row.tagName.find("$Oper");
        if (control != std::string::npos && control > 0)
            xml.WriteEmptyElementAttributes({"CmdTag", "tag", row.tagName, "access", "W", "ctltype", row.ctrlModel});
        else
            xml.WriteEmptyElementAttributes({"CmdTag", "tag", row.tagName});
    }
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteReports(CQorXml& xml, const std::string& iedName)
{
    xml.WriteStartElement("Reports");
    const auto& reports = state_.ReportRows;
    // Rows of one report must lie next to each other. One Report element is written from the first
    // row of each run sharing rptName, and the while below skips the whole run. That loop always
    // moves past row i itself, so the outer loop ends.
    for (std::size_t i = 0; i < reports.size();) {
        const _REPORT_ROW& report = reports[i];
        if (report.iedName != iedName) {
            ++i;
            continue;
        }
        auto number = [](int value) { return std::to_string(value); };
        xml.WriteStartElementAttributes(
            {"Report", "domname", report.domName, "datapath", report.dataPath, "rptid", report.rptId, "enable", "Y",
             "intpd", number(report.intPd), "confrev", number(report.confRev), "buffered", number(report.buffered),
             "bufferedReport", number(report.bufferedReport), "trgopdchg", number(report.trgOpDchg), "trgopqchg",
             number(report.trgOpQchg), "trgopdupd", number(report.trgOpDupd), "trgopintpd",
             number(report.trgOpIntPd), "trgopgi", number(report.trgOpGi), "dyn", report.dynAttribute});
        // The report root's MMS path: "RPT/" + report name + ":" + path, or the name alone.
        const std::string root = "RPT/" + report.rptName;
        // Tags join a report by MMS path. With rptName "brcb01", the paths "RPT/brcb01" and
        // "RPT/brcb01:ST.x" match, but "RPT/brcb010" does not, because the colon is required.
        for (const _TAG_ROW& row : state_.TagRows)
            if (row.iedName == iedName && (row.mmsPath == root || StartsWith(row.mmsPath, root + ":")))
                xml.WriteEmptyElementAttributes({"RptTag", "tag", row.tagName});
        xml.WriteFullEndElement();
        const std::string& name = report.rptName;
        while (i < reports.size() && reports[i].rptName == name)
            ++i;
    }
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteGeese(CQorXml& xml, const std::string& iedName)
{
    xml.WriteStartElement("Geese");
    const auto& rows = state_.GooseRows;
    // One Goose element is written per run of consecutive rows with the same IED and rptId, and
    // the first row gives the attributes. The inner loop consumes the run, row i included, so the
    // loop always advances.
    for (std::size_t i = 0; i < rows.size();) {
        const _GOOSE_ROW& goose = rows[i];
        if (goose.iedName != iedName) {
            ++i;
            continue;
        }
        xml.WriteStartElementAttributes({"Goose", "datasetref", goose.datasetRef, "gcref", goose.gcRef, "appid",
                                         goose.appId, "mcmacaddr", goose.mcMacAdd, "confrev", goose.confRev,
                                         "enable", "Y"});
        for (; i < rows.size() && rows[i].iedName == iedName && rows[i].rptId == goose.rptId; ++i)
            xml.WriteEmptyElementAttributes({"GseTag", "tag", rows[i].tagName});
        xml.WriteFullEndElement();
    }
    xml.WriteFullEndElement();
}

std::optional<int> CModuleConfigWriter::MulticastAddressNumber(const std::string& macAddress)
{
    // Takes the last five characters, drops the dashes and reads the rest as hexadecimal. For
    // example, "01-0C-CD-01-00-1F" gives "00-1F", then "001F", then 31. A shorter address is used
    // whole, and an empty or non-hex remainder gives none.
    std::string digits = macAddress.substr(macAddress.size() > 5 ? macAddress.size() - 5 : 0);
    digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return static_cast<int>(std::stol(digits, nullptr, 16));
}

void CModuleConfigWriter::WriteServerSection(CQorXml& xml)
{
    const auto& objects = state_.GooseObjectRows;
    if (objects.empty())
        return;
    // All addresses are checked before any element is written. A bad MAC address therefore stops
    // the run before any part of the Server section is written.
    std::vector<int> addresses;
    for (const _GOOSE_OBJECT_ROW& object : objects) {
        std::optional<int> number = MulticastAddressNumber(object.macAddress);
        if (!number) {
            ShowMessage("Error: The GOOSE object '" + object.gooseName + "' has the MAC address '" +
                            object.macAddress +
                            "', which does not end in a hexadecimal number. The module configuration is not written.",
                        MsgButtons::Ok, MsgIcon::Error);
            throw RunStopped();
        }
        addresses.push_back(*number);
    }
    // An empty server name is replaced by the default and kept in the state for the later steps of
    // the export.
    if (state_.ServerIedName.empty())
        state_.ServerIedName = "QORV_61850Z";

    xml.WriteStartElement("Server");
    xml.WriteTextElement("IEDName", state_.ServerIedName);
    xml.WriteTextElement("configRev", "Sample");
    xml.WriteStartElement("TCP");
    xml.WriteTextElement("AP_Title", "1 3 9999 33");
    xml.WriteTextElement("AP_Invoke", "");
    xml.WriteTextElement("AE_Qualifier", "33");
    xml.WriteTextElement("AE_Invoke", "");
    xml.WriteTextElement("Psel", "00000001");
    xml.WriteTextElement("Ssel", "0001");
    xml.WriteTextElement("Tsel", "0001");
    xml.WriteFullEndElement();

    xml.WriteStartElement("CLNP");
    // addresses[k] belongs to objects[k], since both were filled in the same order.
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const _GOOSE_OBJECT_ROW& object = objects[k];
        xml.WriteStartElementWithAttribute("GseNet", "cb", object.gooseName);
        xml.WriteStartElement("Address");
        xml.WriteTextElement("McastAdr", std::to_string(addresses[k]));
        xml.WriteTextElement("AppId", object.appId);
        // The GOOSE editor keeps the priority in column VlanID and the VLAN ID in VlanPriority.
        xml.WriteTextElement("VlanPr", object.vlanId);
        xml.WriteTextElement("VlanId", object.vlanPriority);
        xml.WriteFullEndElement();
        xml.WriteTextElement("MinTime", object.minTime);
        xml.WriteTextElement("MaxTime", object.maxTime);
        xml.WriteFullEndElement();
    }
    xml.WriteFullEndElement();

    // The set writes each dataset once, sorted by name, however many GOOSE objects publish it.
    std::set<std::string> datasets;
    for (const _GOOSE_OBJECT_ROW& object : objects)
        datasets.insert(object.datasetName);
    for (const std::string& dataset : datasets) {
        xml.WriteStartElementWithAttribute("GPubDS", "ds", dataset);
        for (const _FCDA_OBJECT_ROW& row : state_.PublishedFcdaRows) {
            if (row.datasetName != dataset)
                continue;
            // Each FCDA row yields dataCount entries from its start offset: "B" for BOOL, "I"
            // otherwise, plus ",s" for status values. For example, BOOL at offset 5 with count 2
            // and isStVal 1 gives "B0005,s" and "B0006,s". A count of zero or less writes no
            // entry.
            for (int k = 0; k < row.dataCount; ++k)
                xml.WriteEmptyElementAttributes(
                    {"d", "f",
                     Format(row.dataType == "BOOL" ? "B%04d" : "I%04d", row.startOffset + k) +
                         (row.isStVal == 1 ? ",s" : "")});
        }
        xml.WriteFullEndElement();
    }
    // One control block is written per GOOSE object, naming the dataset written above.
    for (const _GOOSE_OBJECT_ROW& object : objects)
        xml.WriteEmptyElementAttributes({"GPubCB", "cb", object.gooseName, "ds", object.datasetName, "confRev",
                                         object.configRev, "gseID", object.gooseId, "dc", object.description});
    xml.WriteFullEndElement();
}
