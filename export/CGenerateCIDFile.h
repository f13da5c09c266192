#pragma once
// The module's own CID file: reads the server section of a written module configuration (one SAX
// pass that stops at the end of the IEC 61850 client driver) and writes the SCL file that describes
// the module as a GOOSE publisher.
#include "XMLParserHelper.h"

#include <string>
#include <vector>

class CGenerateCIDFile : public XMLParserHelper {
public:
    // One GOOSE control block: its network entry, completed by its publication entry.
    struct ControlBlock {
        std::string cb, dc, ds, gseID, minTime, maxTime, confRev, macText, appId, vlanId, vlanPr;
    };
    // A published dataset; members keep ",s" for those with a status value.
    struct DataSet {
        std::string name;
        std::vector<std::string> members;
    };

    // What one generation did, for the export that reports it.
    struct Outcome {
        int parseResult = 0;  // negative when the configuration could not be parsed whole
        bool written = false; // false also when the module publishes nothing
        std::string error;    // why a file that should be written was not; "" otherwise
    };

    CGenerateCIDFile();

    // The export's entry point: parses the configuration at cfgPath and writes cidPath from
    // what was collected (also after a parse failure). An existing CID file is replaced only by
    // a complete one and left alone when there is nothing to write.
    static Outcome Generate(const std::string& cfgPath, const std::string& cidPath, const std::string& ip,
                            const std::string& gateway, const std::string& subnetMask);

    // Writes the CID file from the collected values; false, with no file created or touched,
    // when there is no control block or the file cannot be written (LastError() tells why).
    // The collected values stay as they are.
    bool WriteCidFile(const std::string& path, const std::string& ip, const std::string& gateway,
                      const std::string& subnetMask);
    // The CID text WriteCidFile writes.
    std::string CidText(const std::string& ip, const std::string& gateway, const std::string& subnetMask) const;
    const std::string& LastError() const { return lastError_; }

    // "01-0C-CD-01-" and the two octets of the multicast number at the start of text.
    static std::string MacText(const std::string& text);
    // "B…" becomes "Ind…", any other first character "IntIn".
    static std::string MemberName(const std::string& f);

    const std::string& ModuleName() const { return moduleName_; }
    const std::string& ProjectSignature() const { return projectSignature_; }
    const std::string& IedName() const { return iedName_; }
    const std::vector<ControlBlock>& ControlBlocks() const { return controlBlocks_; }
    const std::vector<DataSet>& DataSets() const { return dataSets_; }

protected:
    void OnStartElement(XMLPath path, const char** attributes) override;
    void OnEndElement(XMLPath path, std::string characterData) override;

private:
    XMLPath pathRoot_, pathDriver_, pathIedName_, pathPsel_, pathSsel_, pathTsel_, pathGseNet_, pathMcastAdr_,
        pathAppId_, pathVlanPr_, pathVlanId_, pathMinTime_, pathMaxTime_, pathGPubDS_, pathMember_, pathGPubCB_;

    std::string moduleName_, projectSignature_, iedName_, psel_, ssel_, tsel_;
    std::vector<ControlBlock> controlBlocks_;
    std::vector<DataSet> dataSets_;
    ControlBlock block_;
    DataSet dataSet_;
    std::string lastError_;
};
