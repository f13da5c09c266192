/*
 * Supplies the SCL text that the payload, grid and table tests load, and a shorthand for finding
 * items in the loaded tree. PayloadFixtureScl splices the IED name into the connected access
 * point, the IED element, both ldName values and gcb1's appID, and puts the mac argument into
 * gcb1's address. The same document can therefore be loaded under another name. FindTreePath
 * forwards label lists such as {"LD0", "XCBR1", "Pos"} to CMultiTree::FindItemByNames.
 */
#pragma once
// A small IED for the payload, rule and table tests: a breaker with a control, a switch whose
// control model only its type declares, a measurement, a harmonics node of an unsupported class,
// two reports, two GOOSE messages and two logical devices.
#include "CMultiTree.h"

#include <string>
#include <vector>

// With ied = "IED1", the logical devices are named IED1Ctrl and IED1Prot and gcb1's appID is
// IED1App. Every other value, such as rpt1's rptID R1, confRev 3 and intgPd 1000, is fixed text.
inline std::string PayloadFixtureScl(const std::string& ied, const std::string& mac = "01-0C-CD-01-00-01")
{
    // Each control block reads its own data set. rpt1 reads DS1 (breaker stVal and the whole
    // TotW). rpt2 reads DS2, whose third entry names no data object and so covers all of MMXU1.
    // gcb1 reads DS3 (LLN0 Mod and the harmonics q), and gcb2 reads DS4 (breaker stVal only). Only
    // XCBR1 carries a ctlModel instance value.
    return R"(<?xml version="1.0"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL" version="2007" revision="B">
  <Communication><SubNetwork name="S1"><ConnectedAP iedName=")" + ied + R"(" apName="AP1">
    <GSE ldInst="LD0" cbName="gcb1"><Address><P type="MAC-Address">)" + mac + R"(</P></Address></GSE>
  </ConnectedAP></SubNetwork></Communication>
  <IED name=")" + ied + R"(" manufacturer="Maker">
    <AccessPoint name="AP1"><Server>
      <LDevice inst="LD0" ldName=")" + ied + R"(Ctrl">
        <LN0 lnClass="LLN0" inst="" lnType="LLN0">
          <DOI name="NamPlt"><DAI name="ldNs"><Val>IEC 61850-7-4:2007</Val></DAI></DOI>
          <DataSet name="DS1">
            <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="stVal" fc="ST"/>
            <FCDA ldInst="LD0" prefix="" lnClass="MMXU" lnInst="1" doName="TotW" fc="MX"/>
          </DataSet>
          <DataSet name="DS2">
            <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="stVal" fc="ST"/>
            <FCDA ldInst="LD0" lnClass="MMXU" lnInst="1" doName="TotW" fc="MX"/>
            <FCDA ldInst="LD0" lnClass="MMXU" lnInst="1" fc="MX"/>
          </DataSet>
          <DataSet name="DS3">
            <FCDA ldInst="LD0" lnClass="LLN0" lnInst="" doName="Mod" daName="stVal" fc="ST"/>
            <FCDA ldInst="LD0" lnClass="MHAI" lnInst="1" doName="HA" daName="q" fc="ST"/>
          </DataSet>
          <DataSet name="DS4">
            <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="stVal" fc="ST"/>
          </DataSet>
          <ReportControl name="rpt1" datSet="DS1" indexed="false" confRev="3" rptID="R1" intgPd="1000"/>
          <ReportControl name="rpt2" datSet="DS2" indexed="false" confRev="1" rptID="R2"/>
          <GSEControl name="gcb1" datSet="DS3" confRev="2" appID=")" + ied + R"(App"/>
          <GSEControl name="gcb2" datSet="DS4" confRev="5" appID="G2"/>
        </LN0>
        <LN lnClass="XCBR" inst="1" lnType="XCBR_T">
          <DOI name="Pos"><DAI name="ctlModel"><Val>sbo-with-enhanced-security</Val></DAI></DOI>
        </LN>
        <LN lnClass="CSWI" inst="1" lnType="CSWI_T"/>
        <LN lnClass="MMXU" inst="1" lnType="MMXU_T"/>
        <LN lnClass="MHAI" inst="1" lnType="MHAI_T"/>
      </LDevice>
      <LDevice inst="LD1" ldName=")" + ied + R"(Prot">
        <LN0 lnClass="LLN0" inst="" lnType="LLN0">
          <DOI name="NamPlt"><DAI name="ldNs"><Val>IEC 61850-7-4:2007</Val></DAI></DOI>
        </LN0>
      </LDevice>
    </Server></AccessPoint>
  </IED>
  <DataTypeTemplates>
    <LNodeType id="LLN0" lnClass="LLN0"><DO name="Mod" type="ENS_Mod"/></LNodeType>
    <LNodeType id="XCBR_T" lnClass="XCBR"><DO name="Pos" type="DPC_1"/></LNodeType>
    <LNodeType id="CSWI_T" lnClass="CSWI"><DO name="Pos" type="SPC_1"/></LNodeType>
    <LNodeType id="MMXU_T" lnClass="MMXU"><DO name="TotW" type="MV_1"/></LNodeType>
    <LNodeType id="MHAI_T" lnClass="MHAI"><DO name="HA" type="HMV_1"/></LNodeType>
    <DOType id="ENS_Mod" cdc="ENS"><DA name="stVal" bType="Enum" fc="ST"/></DOType>
    <DOType id="DPC_1" cdc="DPC">
      <DA name="stVal" bType="Dbpos" fc="ST"/><DA name="q" bType="Quality" fc="ST"/>
      <DA name="Oper" bType="Struct" type="Oper_T" fc="CO"/>
      <DA name="SBOw" bType="Struct" type="Oper_T" fc="CO"/>
      <DA name="ctlModel" bType="Enum" fc="CF"/>
    </DOType>
    <DOType id="SPC_1" cdc="SPC">
      <DA name="stVal" bType="BOOLEAN" fc="ST"/>
      <DA name="Oper" bType="Struct" type="Oper_T" fc="CO"/>
      <DA name="ctlModel" bType="Enum" fc="CF"><Val>sbo-with-normal-security</Val></DA>
    </DOType>
    <DOType id="MV_1" cdc="MV">
      <DA name="mag" bType="Struct" type="AnalogueValue" fc="MX"/><DA name="q" bType="Quality" fc="MX"/>
    </DOType>
    <DOType id="HMV_1" cdc="HMV"><DA name="q" bType="Quality" fc="ST"/></DOType>
    <DAType id="Oper_T"><BDA name="ctlVal" bType="BOOLEAN"/></DAType>
    <DAType id="AnalogueValue"><BDA name="f" bType="FLOAT32"/></DAType>
  </DataTypeTemplates>
</SCL>
)";
}

// The item below the IED root reached by the labels' names, or null.
inline TreeItem* FindTreePath(const CMultiTree& tree, const std::vector<std::string>& labels)
{
    // Adds nothing to the tree's own lookup.
    return tree.FindItemByNames(labels);
}
