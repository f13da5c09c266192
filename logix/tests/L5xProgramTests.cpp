// The instructions, modules, tags and program of the Logix file.
#include "CL5xWriter.h"
#include "CMainDoc.h"
#include "DiagnosticsAoi.h"
#include "FileHelpers.h"
#include "IedRungs.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The diagnostics instruction as the controller expects it; both dates read "DATE".
const char* const kDiagnosticsAoi = R"XML(<AddOnInstructionDefinition Name="AOI_KVX38D61850Z_Diagnostics" Revision="1.1" ExecutePrescan="false" ExecutePostscan="false" ExecuteEnableInFalse="false" CreatedDate="DATE" CreatedBy="ZIZOZIRID" EditedDate="DATE" EditedBy="ZIZOZIRID" SoftwareRevision="v32.00">
<Description><![CDATA[Add-On Instruction KVX38D-61850Z Diagnostics]]></Description>
<RevisionNote><![CDATA[Release]]></RevisionNote>
<Parameters>
<Parameter Name="EnableIn" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="false" Visible="false" ExternalAccess="Read Only"><Description><![CDATA[Enable Input - System Defined Parameter]]></Description></Parameter>
<Parameter Name="EnableOut" TagType="Base" DataType="BOOL" Usage="Output" Radix="Decimal" Required="false" Visible="false" ExternalAccess="Read Only"><Description><![CDATA[Enable Output - System Defined Parameter]]></Description></Parameter>
<Parameter Name="KVX38D61850Z_Diagnostics" TagType="Base" DataType="KVX38D61850Z_ModuleDef" Usage="InOut" Required="true" Visible="true" Constant="false"/>
<Parameter Name="Configuration_Connection" TagType="Base" DataType="QD:1756_61850:C:0" Usage="InOut" Required="true" Visible="true" Constant="false"/>
<Parameter Name="MSG_IEC61850" TagType="Base" DataType="MESSAGE" Usage="InOut" Required="true" Visible="true"/>
<Parameter Name="MSG_IEDs" TagType="Base" DataType="MESSAGE" Usage="InOut" Required="true" Visible="true"/>
<Parameter Name="MSG_PRP" TagType="Base" DataType="MESSAGE" Usage="InOut" Required="true" Visible="true"/>
<Parameter Name="MSG_General" TagType="Base" DataType="MESSAGE" Usage="InOut" Required="true" Visible="true"/>
<Parameter Name="MSG_Backplane" TagType="Base" DataType="MESSAGE" Usage="InOut" Required="true" Visible="true"/>
</Parameters>
<LocalTags>
<LocalTag Name="IED_Index" DataType="INT" Radix="Decimal" ExternalAccess="None"><DefaultData Format="L5K"><![CDATA[0]]></DefaultData><DefaultData Format="Decorated"><DataValue DataType="INT" Radix="Decimal" Value="0"/></DefaultData></LocalTag>
<LocalTag Name="Control_Search_Sign" DataType="CONTROL" ExternalAccess="None"><DefaultData Format="L5K"><![CDATA[[0,0,0]]]></DefaultData><DefaultData Format="Decorated"><Structure DataType="CONTROL">
<DataValueMember Name="LEN" DataType="DINT" Radix="Decimal" Value="0"/>
<DataValueMember Name="POS" DataType="DINT" Radix="Decimal" Value="0"/>
<DataValueMember Name="EN" DataType="BOOL" Value="0"/>
<DataValueMember Name="EU" DataType="BOOL" Value="0"/>
<DataValueMember Name="DN" DataType="BOOL" Value="0"/>
<DataValueMember Name="EM" DataType="BOOL" Value="0"/>
<DataValueMember Name="ER" DataType="BOOL" Value="0"/>
<DataValueMember Name="UL" DataType="BOOL" Value="0"/>
<DataValueMember Name="IN" DataType="BOOL" Value="0"/>
<DataValueMember Name="FD" DataType="BOOL" Value="0"/>
</Structure></DefaultData></LocalTag>
<LocalTag Name="TIMER_Auto_Poll" DataType="TIMER" ExternalAccess="None"><DefaultData Format="L5K"><![CDATA[[0,5000,2172]]]></DefaultData><DefaultData Format="Decorated"><Structure DataType="TIMER">
<DataValueMember Name="PRE" DataType="DINT" Radix="Decimal" Value="5000"/>
<DataValueMember Name="ACC" DataType="DINT" Radix="Decimal" Value="2172"/>
<DataValueMember Name="EN" DataType="BOOL" Value="0"/>
<DataValueMember Name="TT" DataType="BOOL" Value="0"/>
<DataValueMember Name="DN" DataType="BOOL" Value="0"/>
</Structure></DefaultData></LocalTag>
<LocalTag Name="Polling" DataType="BOOL" Radix="Decimal" ExternalAccess="None"><DefaultData Format="L5K"><![CDATA[0]]></DefaultData><DefaultData Format="Decorated"><DataValue DataType="BOOL" Radix="Decimal" Value="0"/></DefaultData></LocalTag>
</LocalTags>
<Routines><Routine Name="Logic" Type="RLL"><RLLContent>
<Rung Number="0" Type="N"><Comment><![CDATA[Copy project signature read from AOP to AOI tag]]></Comment><Text><![CDATA[CPS(Configuration_Connection.ProjectSignature[0],KVX38D61850Z_Diagnostics.Project_Signature.Module_Configuration[0],36);]]></Text></Rung>
<Rung Number="1" Type="N"><Comment><![CDATA[Compare Project Signature read from AOP with Project Signature set in the Studio 5000 Program exported by the Configuration Manager. The Synchronization_Status tag indicates whether the project signature matches (1=MATCH, -1= MISMATCH). ]]></Comment><Text><![CDATA[XIO(Control_Search_Sign.EN)[MOV(36,Control_Search_Sign.LEN) ,FSC(Control_Search_Sign,?,?,ALL,KVX38D61850Z_Diagnostics.Project_Signature.Studio5000_Program[Control_Search_Sign.POS]<>KVX38D61850Z_Diagnostics.Project_Signature.Module_Configuration[Control_Search_Sign.POS]) ,XIC(Control_Search_Sign.FD) [MOV(-1,KVX38D61850Z_Diagnostics.Project_Signature.Synchronization_Status) ,OTU(Control_Search_Sign.IN) ] ,XIO(Control_Search_Sign.FD) MOV(1,KVX38D61850Z_Diagnostics.Project_Signature.Synchronization_Status) ];]]></Text></Rung>
<Rung Number="2" Type="N"><Comment><![CDATA[Minimum timer for auto poll is 1 second.]]></Comment><Text><![CDATA[LES(KVX38D61850Z_Diagnostics.Poll.Auto_Poll_Interval,5000)MOV(5000,KVX38D61850Z_Diagnostics.Poll.Auto_Poll_Interval);]]></Text></Rung>
<Rung Number="3" Type="N"><Comment><![CDATA[Sets the internal timer preset with the Auto Poll Interval set by the user. ]]></Comment><Text><![CDATA[MOV(KVX38D61850Z_Diagnostics.Poll.Auto_Poll_Interval,TIMER_Auto_Poll.PRE);]]></Text></Rung>
<Rung Number="4" Type="N"><Comment><![CDATA[Initializes the Phase value if out of range. ]]></Comment><Text><![CDATA[[LES(KVX38D61850Z_Diagnostics.Util.Phase,0) ,GEQ(KVX38D61850Z_Diagnostics.Util.Phase,6) ]MOV(0,KVX38D61850Z_Diagnostics.Util.Phase);]]></Text></Rung>
<Rung Number="5" Type="N"><Comment><![CDATA[Disables the internal Polling tag if the user triggers are OFF. ]]></Comment><Text><![CDATA[XIO(KVX38D61850Z_Diagnostics.Poll.Auto_Poll)XIO(KVX38D61850Z_Diagnostics.Poll.Poll_Once)OTU(Polling);]]></Text></Rung>
<Rung Number="6" Type="N"><Comment><![CDATA[Reset Timer.]]></Comment><Text><![CDATA[XIC(TIMER_Auto_Poll.DN)RES(TIMER_Auto_Poll);]]></Text></Rung>
<Rung Number="7" Type="N"><Comment><![CDATA[Sets the internal Polling tag if user triggers the Diagnostics poll. The diagnostics will be retrieved while the Polling tag is ON. ]]></Comment><Text><![CDATA[[XIC(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) ,XIC(KVX38D61850Z_Diagnostics.Poll.Poll_Once) ]OTL(Polling);]]></Text></Rung>
<Rung Number="8" Type="N"><Comment><![CDATA[Timer for auto polling.]]></Comment><Text><![CDATA[XIC(Polling)TON(TIMER_Auto_Poll,?,?);]]></Text></Rung>
<Rung Number="9" Type="N"><Comment><![CDATA[Phase 0 - Initialization Phase for variable initialization]]></Comment><Text><![CDATA[XIC(Polling)[XIC(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) XIC(TIMER_Auto_Poll.DN) ,XIO(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) ]EQU(0,KVX38D61850Z_Diagnostics.Util.Phase)[MOV(0,IED_Index) ,MOV(1,KVX38D61850Z_Diagnostics.Util.Phase) ];]]></Text></Rung>
<Rung Number="10" Type="N"><Comment><![CDATA[Phase 1 -  Poll IEC 61850 diagnostics. If the IED Count is greater than 0 then switch to Phase 1 to poll the IED Status. Otherwise, switch to Phase 2. ]]></Comment><Text><![CDATA[XIC(Polling)EQU(1,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_IEC61850) ,[XIC(MSG_IEC61850.DN) ,XIC(MSG_IEC61850.ER) ] [GRT(KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count,0) [MOV(2,KVX38D61850Z_Diagnostics.Util.Phase) ,OTL(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) ,MOV(0,IED_Index) ,ADD(IED_Index,801,MSG_IEDs.Instance) ,SUB(KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count,1,KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) ] ,LEQ(KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count,0) MOV(3,KVX38D61850Z_Diagnostics.Util.Phase) ] ];]]></Text></Rung>
<Rung Number="11" Type="N"><Comment><![CDATA[Phase 2 - Poll each IED Status. For each IED_Index, the message Instance is recalculated to poll for the correct IED #]]></Comment><Text><![CDATA[XIC(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs)EQU(2,KVX38D61850Z_Diagnostics.Util.Phase)LES(IED_Index,KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count)[MSG(MSG_IEDs) ,OTU(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) ];]]></Text></Rung>
<Rung Number="12" Type="N"><Comment><![CDATA[Phase 2 - Update the Index # and message Index once the last message is concluded.]]></Comment><Text><![CDATA[XIC(Polling)EQU(2,KVX38D61850Z_Diagnostics.Util.Phase)LES(IED_Index,KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count)[XIO(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) [XIC(MSG_IEDs.DN) ,XIC(MSG_IEDs.ER) ] [LIM(0,IED_Index,39) COP(KVX38D61850Z_Diagnostics.Util.IED_Buffer,KVX38D61850Z_Diagnostics.IED[IED_Index],1) ,LES(IED_Index,KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) [ADD(IED_Index,1,IED_Index) ,ADD(IED_Index,801,MSG_IEDs.Instance) ,OTL(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) ] ] ,XIO(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) [XIC(MSG_IEDs.DN) ,XIC(MSG_IEDs.ER) ] GEQ(IED_Index,KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) [MOV(3,KVX38D61850Z_Diagnostics.Util.Phase) ,MOV(0,IED_Index) ] ];]]></Text></Rung>
<Rung Number="13" Type="N"><Comment><![CDATA[Phase 3 -  Poll PRP diagnostics.]]></Comment><Text><![CDATA[XIC(Polling)EQU(3,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_PRP) ,[XIC(MSG_PRP.DN) ,XIC(MSG_PRP.ER) ] MOV(4,KVX38D61850Z_Diagnostics.Util.Phase) ];]]></Text></Rung>
<Rung Number="14" Type="N"><Comment><![CDATA[Phase 4 Poll General Diagnostics]]></Comment><Text><![CDATA[XIC(Polling)EQU(4,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_General) ,[XIC(MSG_General.DN) ,XIC(MSG_General.ER) ] MOV(5,KVX38D61850Z_Diagnostics.Util.Phase) ];]]></Text></Rung>
<Rung Number="15" Type="N"><Comment><![CDATA[Phase 5 - Poll backplane diagnostics.]]></Comment><Text><![CDATA[XIC(Polling)EQU(5,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_Backplane) ,[XIC(MSG_Backplane.DN) ,XIC(MSG_Backplane.ER) ] MOV(6,KVX38D61850Z_Diagnostics.Util.Phase),EQU(6,KVX38D61850Z_Diagnostics.Util.Phase) OTU(KVX38D61850Z_Diagnostics.Poll.Poll_Once) ];]]></Text></Rung>
</RLLContent></Routine></Routines>
<Dependencies><Dependency Type="DataType" Name="KVX38D61850Z_ModuleDef"/></Dependencies>
</AddOnInstructionDefinition>)XML";

// Prints node with no indentation or line breaks, so two trees compare as one string. Default
// parsing drops the whitespace-only text between the elements of kDiagnosticsAoi, so its line
// layout does not count.
std::string Printed(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

class L5xProgram : public ::testing::Test {
protected:
    // Every test starts from this one fixed project signature in the document.
    L5xProgram() { doc.m_project.signature = "0A1B2C3D-0000-4000-8000-00000000ABCD"; }

    // The key the configuration state uses for a connection: 7 gives "Connection_007", 65 gives
    // "Connection_065". The "Connection_" prefix is 11 characters, which the main-routine test
    // strips with substr(11).
    static std::string Label(int connection)
    {
        char label[32];
        std::snprintf(label, sizeof label, "Connection_%03d", connection);
        return label;
    }
    // A value of tag (IED$LD$LN$FC$DO$attr...) placed at offset of a connection, as the
    // configuration writer records it.
    void Place(const std::string& tag, int connection, int offset, const std::string& type, int size,
               const std::string& group = "")
    {
        // Records the value under its connection as "tag#offset#type", e.g.
        // "IED1$LD0$XCBR1$ST$Pos$stVal#12#BOOL", then maps it so it also enters the type lists.
        state.ConnectionItems[Label(connection)].push_back(tag + "#" + std::to_string(offset) + "#" + type);
        Map(tag, type, size, group);
    }
    // A value mapped but kept out of the connections.
    void Map(const std::string& tag, const std::string& type, int size, const std::string& group = "")
    {
        // The mapped entry reads "tag*type*size", e.g. "IED1$LD0$MMXU1$MX$TotW$mag$f*REAL*4".
        std::string entry = tag + "*" + type + "*" + std::to_string(size);
        state.ConnectedItems.push_back(entry);
        // The IED name is everything before the first '$'.
        std::string ied = tag.substr(0, tag.find('$'));
        // In a group, the type entry takes the group's name in place of the IED's: with group "G1"
        // the entry above becomes "G1$LD0$MMXU1$MX$TotW$mag$f*REAL*4".
        state.TypeItems.push_back(group.empty() ? entry : group + entry.substr(ied.size()));
        // Each call sets the IED's group again, empty for none, so the last value mapped for an
        // IED decides its group.
        state.IedGroups[ied] = group;
    }
    // One BOOL in each of connections first .. first + count - 1.
    void PlaceInConnections(const std::string& ied, int count, int first = 1)
    {
        // Connection c gets its own data object Ind<c> at offset 0: connection 5 holds
        // "IED1$LD0$GGIO1$ST$Ind5$stVal#0#BOOL". One rung per connection results.
        for (int c = first; c < first + count; ++c)
            Place(ied + "$LD0$GGIO1$ST$Ind" + std::to_string(c) + "$stVal", c, 0, "BOOL", 1);
    }

    void Write()
    {
        // Writes from the configuration path in the temporary directory. A fatal assertion here
        // ends only Write, and the calling test goes on with the failure recorded.
        L5xWriteResult result = CL5xWriter(doc, config, state).WriteL5xProgram(dir / "Plant.cfg");
        ASSERT_EQ(result.outcome, L5xWriteResult::Written) << result.reason;
    }
    // The program file the tests expect the writer to place beside Plant.cfg.
    std::string L5x() const { return dir / "Plant.L5X"; }
    // Reloads the current file into the one member document, replacing whatever an earlier call
    // loaded, and returns that document.
    pugi::xml_document& Load()
    {
        EXPECT_TRUE(file.load_file(L5x().c_str()));
        return file;
    }
    // The text xmllint gives for expression on the written file.
    std::string XPath(const std::string& expression)
    {
        std::string out;
        // Runs xmllint with --xpath on the written file and captures its output; a non-zero exit
        // fails the check and names the expression.
        EXPECT_EQ(RunTool({"xmllint", "--xpath", expression, L5x()}, &out), 0) << expression;
        // Only one trailing newline is removed, so a string result compares as bare text.
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    // Values of expression "…[k]…" for k = 1 .. count, joined with spaces.
    std::string XPathList(const std::string& countExpression, const std::string& itemExpression)
    {
        std::string joined;
        // The count is evaluated first. With a count of 0 the loop does not run and the result is
        // the empty string, which the zero-connection case expects.
        int count = std::stoi(XPath(countExpression));
        for (int k = 1; k <= count; ++k) {
            // Every literal "[k]" becomes the 1-based index. With a count of 2,
            // "string(X[k]/@Name)" is asked as X[1] and then X[2], and the results are joined as
            // "IED1_AOI_1 IED1_AOI_2".
            std::string item = std::regex_replace(itemExpression, std::regex("\\[k\\]"), "[" + std::to_string(k) + "]");
            joined += (k > 1 ? " " : "") + XPath(item);
        }
        return joined;
    }
    // Texts of the program's main routine rungs, in document order, read from a fresh load of the
    // file.
    std::vector<std::string> MainRungs()
    {
        std::vector<std::string> texts;
        for (pugi::xpath_node rung : Load().select_nodes("//Program/Routines/Routine/RLLContent/Rung")) {
            // Each rung's Number must equal its position, so the numbering runs 0, 1, 2 with no
            // gap.
            EXPECT_EQ(rung.node().attribute("Number").as_int(), int(texts.size()));
            texts.push_back(rung.node().child("Text").text().get());
        }
        return texts;
    }

    // ScopedScriptedUi collects the messages the refusal test reads. Without a registered
    // extension the module location stays Local:1. Each test gets a new temporary directory.
    ScopedScriptedUi ui;
    ScopedNoModuleExtension noExtension;
    TempDir dir;
    CMainDoc doc;
    ModuleConfigState config;
    L5xExportState state;
    pugi::xml_document file;
};

TEST_F(L5xProgram, DiagnosticsInstructionIsWrittenFirstAsTheControllerExpectsIt)
{
    // Written with no IED values, so the file holds only the diagnostics instruction.
    Write();
    pugi::xml_node section = Load().select_node("//Controller/AddOnInstructionDefinitions").node();
    // The diagnostics instruction must be the first child; the other tests rely on this when they
    // skip it with position() > 1.
    pugi::xml_node aoi = section.first_child();
    ASSERT_STREQ(aoi.attribute("Name").value(), "AOI_KVX38D61850Z_Diagnostics");
    // Both dates must have the form YYYY-MM-DDTHH:MM:SS.000Z before they are overwritten with
    // "DATE" to match the fixed text.
    for (const char* date : {"CreatedDate", "EditedDate"}) {
        EXPECT_TRUE(std::regex_match(aoi.attribute(date).value(),
                                     std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.000Z")))
            << aoi.attribute(date).value();
        aoi.attribute(date).set_value("DATE");
    }
    pugi::xml_document expected;
    ASSERT_TRUE(expected.load_string(kDiagnosticsAoi));
    // Compares the whole instruction: attribute order, parameters, local tags, and every rung
    // comment and text.
    EXPECT_EQ(Printed(aoi), Printed(expected.document_element()));

    // Each rung holds its Comment, then its Text, both CDATA.
    pugi::xpath_node_set rungs = aoi.select_nodes("Routines/Routine/RLLContent/Rung");
    // Sixteen rungs, numbered 0 to 15 in order.
    ASSERT_EQ(rungs.size(), 16u);
    for (std::size_t i = 0; i < rungs.size(); ++i) {
        pugi::xml_node rung = rungs[i].node();
        EXPECT_EQ(rung.attribute("Number").as_int(), int(i));
        EXPECT_STREQ(rung.first_child().name(), "Comment");
        EXPECT_STREQ(rung.last_child().name(), "Text");
        // Comment and Text each hold one CDATA node, so text such as rung 1's "<>" is written
        // without escaping.
        EXPECT_EQ(rung.first_child().first_child().type(), pugi::node_cdata);
        EXPECT_EQ(rung.last_child().first_child().type(), pugi::node_cdata);
    }
    // Rung 8 is checked by its exact text, with the timer's two unused operands written as '?'.
    EXPECT_STREQ(rungs[8].node().child("Text").text().get(), "XIC(Polling)TON(TIMER_Auto_Poll,?,?);");
    // The instruction depends only on the module's data type.
    EXPECT_EQ(aoi.select_nodes("Dependencies/Dependency").size(), 1u);
    EXPECT_STREQ(aoi.child("Dependencies").child("Dependency").attribute("Name").value(), "KVX38D61850Z_ModuleDef");
}

TEST_F(L5xProgram, AoiDatesAreLocalTimeWithAFixedSuffix)
{
    // Builds a local broken-down time that mktime reads in the local zone. The formatted text
    // gives back the same clock fields followed by ".000Z", so the result is the same in any time
    // zone.
    std::tm local = LocalTm(2026, 1, 31, 14, 5, 9);
    EXPECT_EQ(FormatAoiDate(std::mktime(&local)), "2026-01-31T14:05:09.000Z");
}

TEST(IedRungs, ConnectionRungTexts)
{
    // Each entry is "<connection>*<tag without its IED>#<offset>#<type>"; the IED name passed to
    // ConnectionRungText supplies the destination's first part.
    const struct {
        const char* entry;
        const char* rung;
    } cases[] = {
        {"Connection_001*$LD0$XCBR1$ST$Pos$stVal#12#BOOL", "XIC(Connection_001[12].0)OTE(IED1.LD0.XCBR1.ST_Pos.stVal);"},
        {"Connection_001*$LD0$MMXU1$MX$TotW$mag$f#16#REAL", "COP(Connection_001[16],IED1.LD0.MMXU1.MX_TotW.mag_f,1);"},
        {"Connection_002*$LD0$CSWI1$CO$Pos$Oper$origin$orIdent#40#UBYTE[64]",
         "COP(Connection_002[40],IED1.LD0.CSWI1.CO_Pos.Oper_origin_orIdent[0],64);"},
        // The whole array whatever its name: 8 elements of an EntryID, 64 of any Octet64.
        {"Connection_003*$LD0$LLN0$BR$brcb01$EntryID#0#UBYTE[8]",
         "COP(Connection_003[0],IED1.LD0.LLN0.BR_brcb01.EntryID[0],8);"},
        {"Connection_003*$LD0$GGIO1$ST$Str1$stVal#8#UBYTE[64]",
         "COP(Connection_003[8],IED1.LD0.GGIO1.ST_Str1.stVal[0],64);"},
        {"Connection_004*$LD0$XCBR1$ST$Pos$t#499#DATETIME", "COP(Connection_004[499],IED1.LD0.XCBR1.ST_Pos.t,1);"},
        // A logical device of 22 characters is cut to 10, one of 20 stays.
        {"Connection_001*$LD0123456789ABCDEFGHIJ$MMXU1$MX$W$f#0#REAL",
         "COP(Connection_001[0],IED1.LD01234567.MMXU1.MX_W.f,1);"},
        {"Connection_001*$LD0123456789ABCDEFGH$MMXU1$MX$W$f#0#REAL",
         "COP(Connection_001[0],IED1.LD0123456789ABCDEFGH.MMXU1.MX_W.f,1);"},
    };
    // No generated type declares these members: the rungs spell them as the entries do.
    const GeneratedMemberNames none({});
    // The IED name also serves as the type name here. With no declared names, each member keeps
    // the path's spelling, lower-case 'f' included.
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionRungText("IED1", c.entry, none, "IED1"), c.rung) << c.entry;
}

TEST(IedRungs, RungsWriteTheMembersTheLeafTypesDeclare)
{
    // Declared members of two leaf types of "G1", keyed by type name, logical device (already cut
    // to 10), logical node, FC and data object. Each member is listed as "$name#type#size".
    const GeneratedMemberNames names({{"G1$LD0$XCBR1$ST$Pos", {"$Q#UINT#2", "$q#UINT#2", "$v#BOOL#1"}},
                                      {"G1$LD01234567$MMXU1$MX$W", {"$f#REAL#4"}}});
    const struct {
        const char* entry;
        const char* rung;
    } cases[] = {
        {"Connection_001*$LD0$XCBR1$ST$Pos$q#0#UINT", "COP(Connection_001[0],IED1.LD0.XCBR1.ST_Pos.Q1,1);"},
        {"Connection_001*$LD0$XCBR1$ST$Pos$Q#2#UINT", "COP(Connection_001[2],IED1.LD0.XCBR1.ST_Pos.Q,1);"},
        {"Connection_001*$LD0$XCBR1$ST$Pos$v#4#BOOL", "XIC(Connection_001[4].0)OTE(IED1.LD0.XCBR1.ST_Pos.V);"},
        // The logical device in full (a structure's member) or already cut.
        {"Connection_001*$LD0123456789ABCDEFGHIJ$MMXU1$MX$W$f#8#REAL",
         "COP(Connection_001[8],IED1.LD01234567.MMXU1.MX_W.F,1);"},
        {"Connection_001*$LD01234567$MMXU1$MX$W$f#8#REAL", "COP(Connection_001[8],IED1.LD01234567.MMXU1.MX_W.F,1);"},
        // No type declares it: spelled as the path spells it.
        {"Connection_001*$LD0$XCBR1$ST$Pos$t#5#DATETIME", "COP(Connection_001[5],IED1.LD0.XCBR1.ST_Pos.t,1);"},
    };
    // With "G1" as the type name the declared names apply: q becomes Q1 beside Q, v becomes V, and
    // the MMXU f becomes F whether the entry spells the logical device in full or already cut.
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionRungText("IED1", c.entry, names, "G1"), c.rung) << c.entry;
    // With "IED1" as the type name no key matches, so the same entry falls back to the path's "q".
    EXPECT_EQ(ConnectionRungText("IED1", cases[0].entry, names, "IED1"),
              "COP(Connection_001[0],IED1.LD0.XCBR1.ST_Pos.q,1);");
}

TEST(IedRungs, ChunksAndMainRoutineTexts)
{
    std::vector<std::string> connections;
    // Labels Connection_001 to Connection_127 in the writer's three-digit form; 127 makes two full
    // chunks of 63 plus one.
    for (int c = 1; c <= 127; ++c)
        connections.push_back("Connection_" + std::string(c < 10 ? "00" : c < 100 ? "0" : "") + std::to_string(c));
    const struct {
        std::size_t connections;
        std::vector<std::string> names;  // instruction/instance tag
    } cases[] = {
        {0, {}},
        {1, {"IED1_AOI/IED1_AOI"}},
        {63, {"IED1_AOI/IED1_AOI"}},
        {64, {"IED1_AOI_1/IED1_AOI_1Tag", "IED1_AOI_2/IED1_AOI_2Tag"}},
        {126, {"IED1_AOI_1/IED1_AOI_1Tag", "IED1_AOI_2/IED1_AOI_2Tag"}},
        {127, {"IED1_AOI_1/IED1_AOI_1Tag", "IED1_AOI_2/IED1_AOI_2Tag", "IED1_AOI_3/IED1_AOI_3Tag"}},
    };
    // Chunks hold at most 63 connections. A single chunk uses the plain name IED1_AOI for both
    // instruction and instance tag. When there are several, they are numbered from _1 and their
    // instance tags end in "Tag".
    for (const auto& c : cases) {
        std::vector<std::string> names;
        std::size_t total = 0;
        // The first case passes an empty range, so no chunk is made and front() is never reached.
        for (const IedChunk& chunk : IedChunks("IED1", {connections.begin(), connections.begin() + c.connections})) {
            names.push_back(chunk.instruction + "/" + chunk.instanceTag);
            EXPECT_LE(chunk.connections.size(), 63u);
            // Each chunk starts where the one before ended, so together they cover the connections
            // in order with none dropped or repeated.
            EXPECT_EQ(chunk.connections.front(), connections[total]);
            total += chunk.connections.size();
        }
        EXPECT_EQ(names, c.names) << c.connections;
        EXPECT_EQ(total, c.connections);
    }
    IedChunk chunk {"IED1_AOI", "IED1_AOI", {"Connection_001", "Connection_002"}};
    // A chunk rung passes its instance tag, the IED data tag, then each connection as
    // <module>:<slot>:I<three digits>.Data.
    EXPECT_EQ(ChunkRungText("IED1", chunk, "Local", "1"), "IED1_AOI(IED1_AOI,IED1,Local:1:I001.Data,Local:1:I002.Data);");
    // The diagnostics rung takes the module's C connection at the given module and slot, then the
    // five message tags in the order of the instruction's parameters.
    EXPECT_EQ(DiagnosticsRungText("Rack2", "3"),
              "AOI_KVX38D61850Z_Diagnostics(AOI_KVX38D61850Z_Diagnostics,KVX38D61850Z_Diagnostics,Rack2:3:C,"
              "MSG_IEC61850,MSG_IEDs,MSG_PRP,MSG_General,MSG_Backplane);");
}

TEST_F(L5xProgram, InstructionsInstanceTagsAndRungsPerConnectionCount)
{
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    const struct {
        int connections;
        const char* instructions;
        const char* connectionParameters;
        const char* instanceTags;
        int chunkRungs;
    } cases[] = {
        {1, "IED1_AOI", "1", "IED1_AOI", 1},
        {63, "IED1_AOI", "63", "IED1_AOI", 1},
        {64, "IED1_AOI_1 IED1_AOI_2", "63 1", "IED1_AOI_1Tag IED1_AOI_2Tag", 2},
        {126, "IED1_AOI_1 IED1_AOI_2", "63 63", "IED1_AOI_1Tag IED1_AOI_2Tag", 2},
        {0, "", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connections);
        // Clears the placed values so each case starts from empty, while every case writes over
        // the same file.
        state.ResetConfigLists();
        PlaceInConnections("IED1", c.connections);
        // With no connections the IED still needs one mapped value. Its data tag then sits at
        // position 8, while no instruction or instance tag exists.
        if (c.connections == 0)
            Map("IED1$LD0$GGIO1$ST$Ind1$stVal", "BOOL", 1);  // mapped, in no connection
        Write();
        ASSERT_EQ(RunTool({"xmllint", "--noout", L5x()}), 0);
        // Every instruction after the first, which is the diagnostics one.
        const std::string aois = "//AddOnInstructionDefinitions/AddOnInstructionDefinition[position() > 1]";
        EXPECT_EQ(XPathList("count(" + aois + ")", "string(" + aois + "[k]/@Name)"), c.instructions);
        // Counts each instruction's Connection_ parameters: 64 connections give "63 1".
        EXPECT_EQ(XPathList("count(" + aois + ")",
                            "count(" + aois + "[k]/Parameters/Parameter[starts-with(@Name, 'Connection_')])"),
                  c.connectionParameters);
        // The nine fixed tags, the data tag, then the instance tags.
        EXPECT_EQ(XPath("string(/RSLogix5000Content/Controller/Tags/Tag[8]/@Name)"), "IED1");
        // Every controller tag after the data tag counts as an instance tag.
        const std::string instances = "/RSLogix5000Content/Controller/Tags/Tag[position() > 8]";
        EXPECT_EQ(XPathList("count(" + instances + ")", "string(" + instances + "[k]/@Name)"), c.instanceTags);
        // One main rung per chunk, plus the diagnostics rung, which must come last.
        EXPECT_EQ(XPath("count(//Program/Routines/Routine/RLLContent/Rung)"), std::to_string(c.chunkRungs + 1));
        // find(...) == 0 means the last rung's text starts with the diagnostics call.
        EXPECT_EQ(XPath("string(//Program/Routines/Routine/RLLContent/Rung[last()]/Text)").find("AOI_KVX38D61850Z_"
                                                                                               "Diagnostics("),
                  0u);
        // Each instruction has one rung per connection entry, numbered from 0.
        EXPECT_EQ(XPath("count(" + aois + "//Rung)"), std::to_string(c.connections));
        // Each instruction numbers its own rungs from 0, so the rungs numbered 0 count the
        // instructions.
        EXPECT_EQ(XPath("count(" + aois + "//Rung[@Number='0'])"), std::to_string(c.chunkRungs));
    }
}

TEST_F(L5xProgram, OneInstructionWithItsParametersRungsAndDependency)
{
    // Two values in one connection, a BOOL at byte 12 and a REAL at 16, give one instruction with
    // two rungs.
    Place("IED1$LD0$XCBR1$ST$Pos$stVal", 1, 12, "BOOL", 1);
    Place("IED1$LD0$MMXU1$MX$TotW$mag$f", 1, 16, "REAL", 4);
    Write();
    pugi::xml_node aoi = Load().select_node("//AddOnInstructionDefinition[@Name='IED1_AOI']").node();
    ASSERT_TRUE(aoi);
    Attributes attributes = AttributesOf(aoi);
    ASSERT_EQ(attributes.size(), 10u);
    // Attributes 5 and 6 are the two dates. Their format is checked before they are masked, so the
    // list can then be compared whole.
    for (std::size_t i : {5, 6}) {
        EXPECT_TRUE(std::regex_match(attributes[i].second, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.000Z")));
        attributes[i].second = "DATE";
    }
    EXPECT_EQ(attributes, (Attributes{{"Name", "IED1_AOI"},
                                      {"Revision", "1.0"},
                                      {"ExecutePrescan", "false"},
                                      {"ExecutePostscan", "false"},
                                      {"ExecuteEnableInFalse", "false"},
                                      {"CreatedDate", "DATE"},
                                      {"EditedDate", "DATE"},
                                      {"CreatedBy", "Dravken"},
                                      {"EditedBy", "Dravken"},
                                      {"SoftwareRevision", "v32.00"}}));
    std::vector<std::string> children;
    for (pugi::xml_node child : aoi.children())
        children.push_back(child.name());
    // Unlike the diagnostics instruction, this one has no Description or RevisionNote.
    EXPECT_EQ(children, (std::vector<std::string>{"Parameters", "LocalTags", "Routines", "Dependencies"}));
    // LocalTags is written but empty.
    EXPECT_FALSE(aoi.child("LocalTags").first_child());

    std::vector<Attributes> parameters;
    for (pugi::xml_node p : aoi.child("Parameters").children())
        parameters.push_back(AttributesOf(p));
    // EnableIn, EnableOut, the IED's data tag typed with the IED's own type, and one parameter per
    // connection.
    ASSERT_EQ(parameters.size(), 4u);
    EXPECT_EQ(parameters[0], (Attributes{{"Name", "EnableIn"}, {"TagType", "Base"}, {"DataType", "BOOL"},
                                         {"Usage", "Input"}, {"Radix", "Decimal"}, {"Required", "false"},
                                         {"Visible", "false"}, {"ExternalAccess", "Read Only"}}));
    EXPECT_STREQ(aoi.child("Parameters").first_child().child("Description").first_child().value(),
                 "Enable Input - System Defined Parameter");
    EXPECT_EQ(parameters[2], (Attributes{{"Name", "IED1"}, {"TagType", "Base"}, {"DataType", "IED1"},
                                         {"Usage", "InOut"}, {"Required", "true"}, {"Visible", "true"},
                                         {"Constant", "false"}}));
    // A connection parameter is a SINT array of 500 bytes, which the rungs index by byte offset.
    EXPECT_EQ(parameters[3], (Attributes{{"Name", "Connection_001"}, {"TagType", "Base"}, {"DataType", "SINT"},
                                         {"Dimensions", "500"}, {"Usage", "InOut"}, {"Radix", "Decimal"},
                                         {"Required", "true"}, {"Visible", "true"}, {"Constant", "false"}}));

    pugi::xml_node routine = aoi.child("Routines").child("Routine");
    EXPECT_EQ(AttributesOf(routine), (Attributes{{"Name", "Logic"}, {"Type", "RLL"}}));
    std::vector<std::string> rungs;
    // Each rung's Number counts up from 0 and its Text is a CDATA node.
    for (pugi::xml_node rung : routine.child("RLLContent").children()) {
        EXPECT_EQ(AttributesOf(rung), (Attributes{{"Number", std::to_string(rungs.size())}, {"Type", "N"}}));
        EXPECT_EQ(rung.child("Text").first_child().type(), pugi::node_cdata);
        // Unlike the diagnostics rungs, these carry no Comment.
        EXPECT_FALSE(rung.child("Comment"));
        rungs.push_back(rung.child("Text").text().get());
    }
    // The BOOL is read from bit 0 of its byte with XIC and written with OTE; the REAL is copied
    // with COP, count 1.
    EXPECT_EQ(rungs, (std::vector<std::string>{"XIC(Connection_001[12].0)OTE(IED1.LD0.XCBR1.ST_Pos.stVal);",
                                                "COP(Connection_001[16],IED1.LD0.MMXU1.MX_TotW.mag_f,1);"}));
    EXPECT_EQ(AttributesOf(aoi.child("Dependencies").child("Dependency")),
              (Attributes{{"Type", "DataType"}, {"Name", "IED1"}}));

    // The modules, the data and instance tags and the program.
    EXPECT_EQ(Printed(file.select_node("//Controller/Modules").node()),
              "<Modules Use=\"Context\"><Module Use=\"Reference\" Name=\"Local\"/><Module Use=\"Reference\" "
              "Name=\"KVX38D\"/></Modules>");
    // Tag 8 is the IED's data tag, with no data written; tag 9 is its instruction's instance tag,
    // with EnableIn and EnableOut set to 1.
    EXPECT_EQ(Printed(file.select_node("//Controller/Tags/Tag[8]").node()),
              "<Tag Name=\"IED1\" TagType=\"Base\" DataType=\"IED1\" Constant=\"false\" ExternalAccess=\"Read/Write\"/>");
    EXPECT_EQ(Printed(file.select_node("//Controller/Tags/Tag[9]").node()),
              "<Tag Name=\"IED1_AOI\" TagType=\"Base\" DataType=\"IED1_AOI\" Constant=\"false\" "
              "ExternalAccess=\"Read/Write\"><Data Format=\"Decorated\"><Structure DataType=\"IED1_AOI\">"
              "<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" Value=\"1\"/><DataValueMember Name=\"EnableOut\" "
              "DataType=\"BOOL\" Value=\"1\"/></Structure></Data></Tag>");
    // Programs carries Use="Context"; its single Program is the target, with a fixed name and main
    // routine.
    pugi::xml_node program = file.select_node("//Controller/Programs").node();
    EXPECT_EQ(AttributesOf(program), (Attributes{{"Use", "Context"}}));
    EXPECT_EQ(AttributesOf(program.child("Program")),
              (Attributes{{"Use", "Target"}, {"Name", "KVX38D61850Z_Program"}, {"TestEdits", "false"},
                          {"MainRoutineName", "MainRoutine"}, {"Disabled", "false"}, {"UseAsFolder", "false"}}));
    std::vector<std::string> programChildren;
    for (pugi::xml_node child : program.child("Program").children())
        programChildren.push_back(child.name());
    EXPECT_EQ(programChildren, (std::vector<std::string>{"Tags", "Routines"}));
    // The program has no tags of its own; its Tags element is empty.
    EXPECT_FALSE(program.child("Program").child("Tags").first_child());
    EXPECT_EQ(AttributesOf(program.child("Program").child("Routines").child("Routine")),
              (Attributes{{"Name", "MainRoutine"}, {"Type", "RLL"}}));
    // The instruction call uses the connection at the default location Local:1, and the
    // diagnostics call follows last.
    EXPECT_EQ(MainRungs(), (std::vector<std::string>{
                               "IED1_AOI(IED1_AOI,IED1,Local:1:I001.Data);",
                               "AOI_KVX38D61850Z_Diagnostics(AOI_KVX38D61850Z_Diagnostics,KVX38D61850Z_Diagnostics,"
                               "Local:1:C,MSG_IEC61850,MSG_IEDs,MSG_PRP,MSG_General,MSG_Backplane);"}));
}

TEST_F(L5xProgram, MainRoutineRungsRunOnAcrossIedsAndUseTheModuleLocation)
{
    // IED1 fills connections 1 to 64 and IED2 takes 65, so connection numbers run on across IEDs
    // instead of restarting.
    auto place = [&] {
        PlaceInConnections("IED1", 64);
        PlaceInConnections("IED2", 1, 65);
    };
    const std::string diagnostics = "AOI_KVX38D61850Z_Diagnostics(AOI_KVX38D61850Z_Diagnostics,KVX38D61850Z_"
                                    "Diagnostics,%s:C,MSG_IEC61850,MSG_IEDs,MSG_PRP,MSG_General,MSG_Backplane);";
    // The rungs expected at one module location: IED1 split into 63 and 1, IED2 in one piece, then
    // diagnostics with "%s" replaced by the location.
    auto expected = [&](const std::string& at) {
        std::string first = "IED1_AOI_1(IED1_AOI_1Tag,IED1";
        for (int c = 1; c <= 63; ++c)
            first += "," + at + ":I" + Label(c).substr(11) + ".Data";
        return std::vector<std::string>{first + ");", "IED1_AOI_2(IED1_AOI_2Tag,IED1," + at + ":I064.Data);",
                                        "IED2_AOI(IED2_AOI,IED2," + at + ":I065.Data);",
                                        std::regex_replace(diagnostics, std::regex("%s"), at)};
    };
    place();
    Write();
    EXPECT_EQ(MainRungs(), expected("Local:1"));

    place();
    // An extension naming module "Rack2" and slot "3" replaces the default location, so every
    // connection and the diagnostics rung move to Rack2:3.
    auto fake = std::make_shared<FakeModuleExtension>("Rack2", "3", "MyMod");
    RegisterModuleExtension(fake);
    Write();
    EXPECT_EQ(MainRungs(), expected("Rack2:3"));
    // Unregistered so later tests again see the default Local:1.
    RegisterModuleExtension(nullptr);
}

TEST_F(L5xProgram, NoIedsGiveTheDiagnosticsAlone)
{
    // With nothing placed, the program calls only the diagnostics instruction.
    Write();
    EXPECT_EQ(MainRungs().size(), 1u);
    EXPECT_EQ(file.select_nodes("//AddOnInstructionDefinition").size(), 1u);
    // Seven controller tags remain with no IED, which is why an IED's data tag is the eighth.
    EXPECT_EQ(file.select_nodes("//Controller/Tags/Tag").size(), 7u);
}

TEST_F(L5xProgram, IedInAGroupUsesTheGroupType)
{
    // Both IEDs are placed in group G1, so each type entry names G1 instead of its IED.
    Place("IED1$LD0$MMXU1$MX$TotW$mag$f", 1, 0, "REAL", 4, "G1");
    Place("IED2$LD0$MMXU1$MX$TotW$mag$f", 1, 4, "REAL", 4, "G1");
    Write();
    for (const char* ied : {"IED1", "IED2"}) {
        SCOPED_TRACE(ied);
        pugi::xml_node aoi =
            Load().select_node(("//AddOnInstructionDefinition[@Name='" + std::string(ied) + "_AOI']").c_str()).node();
        ASSERT_TRUE(aoi);
        // The instruction's data parameter, its one dependency and the controller data tag all use
        // the group's type G1 rather than the IED's name.
        EXPECT_STREQ(aoi.select_node(("Parameters/Parameter[@Name='" + std::string(ied) + "']").c_str())
                         .node()
                         .attribute("DataType")
                         .value(),
                     "G1");
        EXPECT_EQ(aoi.select_nodes("Dependencies/Dependency").size(), 1u);
        EXPECT_STREQ(aoi.child("Dependencies").child("Dependency").attribute("Name").value(), "G1");
        EXPECT_STREQ(file.select_node(("//Controller/Tags/Tag[@Name='" + std::string(ied) + "']").c_str())
                         .node()
                         .attribute("DataType")
                         .value(),
                     "G1");
    }
}

TEST_F(L5xProgram, EveryRungDestinationIsAMemberOfTheGeneratedTypes)
{
    Place("IED1$LD0$MMXU1$MX$TotW$mag$f", 1, 0, "REAL", 4);
    // The same attribute in connections 1 and 2 must give two rungs to one member.
    Place("IED1$LD0$MMXU1$MX$TotW$mag$f", 2, 0, "REAL", 4);  // one attribute placed twice
    Place("IED1$LD0$XCBR1$ST$Pos$stVal", 1, 4, "BOOL", 1);
    Place("IED1$LD0$XCBR1$ST$Pos$q", 1, 5, "UINT", 2);
    Place("IED1$LD0$XCBR1$ST$Pos$t", 1, 7, "DATETIME", 8);
    Place("IED1$LD0$CSWI1$CO$Pos$Oper$origin$orIdent", 2, 4, "UBYTE[64]", 64);
    Place("IED1$LD0$LLN0$BR$brcb01$EntryID", 2, 68, "UBYTE[8]", 8);
    Place("IED1$LD0123456789ABCDEFGHIJ$MMXU1$MX$W$f", 2, 76, "REAL", 4);
    // The connection entry spells the logical device already cut to 10, while the mapped entries
    // keep it in full; the rung must still reach the member.
    state.ConnectionItems[Label(2)].back() = "IED1$LD01234567$MMXU1$MX$W$f#76#REAL";  // cut as recorded
    // IED2 and IED3 share group G1's type.
    Place("IED2$LD0$GGIO1$ST$Ind1$stVal", 3, 0, "BOOL", 1, "G1");
    Place("IED3$LD0$GGIO1$ST$Ind1$stVal", 3, 1, "BOOL", 1, "G1");
    Place("IED3$LD0$GGIO1$ST$Ind1$q", 3, 2, "UINT", 2, "G1");
    Write();

    MemberPathResolver resolver(Load());
    std::vector<RungDestination> destinations = IedRungDestinations(file);
    for (const RungDestination& d : destinations)
        resolver.Check(d);
    // Eleven placements give eleven rungs, with the repeated attribute counted twice.
    EXPECT_EQ(destinations.size(), 11u);
    // Both copies of the twice-placed attribute write its one member.
    EXPECT_EQ(file.select_nodes("//AddOnInstructionDefinition/Routines//Text[contains(., 'IED1.LD0.MMXU1.MX_TotW.mag_f,')]")
                  .size(),
              2u);
    // The cut device's one-character attribute is written once, as the declared member F.
    EXPECT_EQ(file.select_nodes("//Text[contains(., 'IED1.LD01234567.MMXU1.MX_W.F,')]").size(), 1u);
}

TEST_F(L5xProgram, RungsWriteTheMembersTheTypesDeclare)
{
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    struct Value {
        const char* tag;
        const char* type;
        const char* destination;
    };
    // Clashing names are numbered. q beside Q becomes Q1. An attribute named "mag_f" beside the
    // levels mag$f, which also join to "mag_f", becomes "mag_f1". The same q in MMXU1 and MMXU2
    // stays Q in both. In a group, the IEDs share the numbering of the group's type.
    const struct {
        const char* name;
        const char* group;
        std::vector<Value> values;
    } cases[] = {
        {"one-character names and a repeated one",
         "",
         {{"IED1$LD0$XCBR1$ST$Pos$q", "UINT", "IED1.LD0.XCBR1.ST_Pos.Q1"},
          {"IED1$LD0$XCBR1$ST$Pos$Q", "UINT", "IED1.LD0.XCBR1.ST_Pos.Q"},
          {"IED1$LD0$XCBR1$ST$Pos$v", "BOOL", "IED1.LD0.XCBR1.ST_Pos.V"}}},
        {"attribute levels joined into one name, numbered per structure",
         "",
         {{"IED1$LD0$MMXU1$MX$TotW$mag_f", "REAL", "IED1.LD0.MMXU1.MX_TotW.mag_f1"},
          {"IED1$LD0$MMXU1$MX$TotW$mag$f", "REAL", "IED1.LD0.MMXU1.MX_TotW.mag_f"},
          {"IED1$LD0$MMXU1$MX$TotW$q", "UINT", "IED1.LD0.MMXU1.MX_TotW.Q"},
          {"IED1$LD0$MMXU2$MX$TotW$q", "UINT", "IED1.LD0.MMXU2.MX_TotW.Q"}}},
        {"the names of the group's type",
         "G1",
         {{"IED2$LD0$GGIO1$ST$Ind1$q", "UINT", "IED2.LD0.GGIO1.ST_Ind1.Q1"},
          {"IED2$LD0$GGIO1$ST$Ind1$Q", "UINT", "IED2.LD0.GGIO1.ST_Ind1.Q"},
          {"IED3$LD0$GGIO1$ST$Ind1$q", "UINT", "IED3.LD0.GGIO1.ST_Ind1.Q1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.ResetConfigLists();
        std::vector<std::string> expected;
        int offset = 0;
        for (const Value& v : c.values) {
            // Values sit 4 bytes apart in connection 1; the size 4 given for every type only
            // enters the mapped entry.
            Place(v.tag, 1, offset, v.type, 4, c.group);
            offset += 4;
            expected.push_back(v.destination);
        }
        Write();
        ASSERT_EQ(RunTool({"xmllint", "--noout", L5x()}), 0);

        MemberPathResolver resolver(Load());
        std::vector<std::string> written;
        // Destinations are compared in placement order, each first passed to resolver.Check.
        for (const RungDestination& d : IedRungDestinations(file)) {
            resolver.Check(d);
            written.push_back(d.path);
        }
        EXPECT_EQ(written, expected);
    }
}

TEST_F(L5xProgram, RungsAreNotBuiltFromRefusedConnectionEntries)
{
    Place("IED1$LD0$MMXU1$MX$TotW$mag$f", 1, 0, "REAL", 4);
    // Three refused entries: a ')' in the attribute, "],x" in the offset, and an entry with
    // neither offset nor type.
    for (const char* entry : {"IED1$LD0$MMXU1$MX$TotW$mag)f#0#REAL", "IED1$LD0$MMXU1$MX$TotW$mag$f#0],x#REAL",
                              "IED1$LD0$MMXU1$MX$TotW$mag$f"}) {
        SCOPED_TRACE(entry);
        // The connection holds only the refused entry, replacing what the Place call above put
        // there.
        state.ConnectionItems[Label(1)] = {entry};
        // Messages are cleared so that each entry must raise exactly one of its own.
        ui->Clear();
        L5xWriteResult result = CL5xWriter(doc, config, state).WriteL5xProgram(dir / "Plant.cfg");
        EXPECT_EQ(result.outcome, L5xWriteResult::Refused);
        // A refusal leaves no program file, and no earlier write in this test made one.
        EXPECT_FALSE(FileExists(L5x()));
        ASSERT_EQ(ui->Messages().size(), 1u);
        EXPECT_NE(ui->Messages()[0].find("is not a valid Logix name"), std::string::npos);
    }
}

} // namespace
