/*
 * Builds the module's diagnostics instruction once and appends it to an instruction section. Its
 * parameters are the system ones, the diagnostics tag, the configuration connection and five
 * message tags. Its rungs first check the project signature and set the poll timer, then step a
 * phase counter kept in Util.Phase. Phase 0 resets the IED index, and phases 1 to 5 each send one
 * message and advance on its done or error bit, with phase 2 repeating once per configured IED.
 * Reaching 6 clears Poll_Once, and the range rung puts any phase below 0 or at 6 or more back to 0
 * on the next scan.
 */
#include "DiagnosticsAoi.h"

namespace {

// Builds a required, visible InOut parameter. The constant flag only decides whether a
// Constant="false" attribute is appended; the five message parameters pass false and so carry no
// Constant attribute.
AoiParameter InOut(const char* name, const char* dataType, bool constant)
{
    AoiParameter p {{{"Name", name},
                     {"TagType", "Base"},
                     {"DataType", dataType},
                     {"Usage", "InOut"},
                     {"Required", "true"},
                     {"Visible", "true"}},
                    ""};
    if (constant)
        p.attributes.emplace_back("Constant", "false");
    return p;
}

// Attributes in the order Name, DataType, the optional Radix="Decimal", then
// ExternalAccess="None".
AoiAttributes LocalTagAttributes(const char* name, const char* dataType, bool radix)
{
    AoiAttributes attributes {{"Name", name}, {"DataType", dataType}};
    if (radix)
        attributes.emplace_back("Radix", "Decimal");
    attributes.emplace_back("ExternalAccess", "None");
    return attributes;
}

// A BOOL member value with no radix and value 0, used for the bit members of the CONTROL and TIMER
// local tags.
AoiValue Bool(const char* name)
{
    return {name, "BOOL", "", "0"};
}

// A DINT member value in decimal radix with the given value text.
AoiValue Dint(const char* name, const char* value)
{
    return {name, "DINT", "Decimal", value};
}

// Both date attributes take kAoiNow; the revision, description and revision note are fixed.
AoiDefinition Build()
{
    AoiDefinition d;
    d.attributes = {{"Name", "AOI_KVX38D61850Z_Diagnostics"},
                    {"Revision", "1.1"},
                    {"ExecutePrescan", "false"},
                    {"ExecutePostscan", "false"},
                    {"ExecuteEnableInFalse", "false"},
                    {"CreatedDate", kAoiNow},
                    {"CreatedBy", "ZIZOZIRID"},
                    {"EditedDate", kAoiNow},
                    {"EditedBy", "ZIZOZIRID"},
                    {"SoftwareRevision", "v32.00"}};
    d.description = "Add-On Instruction KVX38D-61850Z Diagnostics";
    d.revisionNote = "Release";

    d.parameters = SystemAoiParameters();
    d.parameters.push_back(InOut("KVX38D61850Z_Diagnostics", "KVX38D61850Z_ModuleDef", true));
    d.parameters.push_back(InOut("Configuration_Connection", "QD:1756_61850:C:0", true));
    // These are the MESSAGE tags the phase rungs send with MSG. WriteDiagnosticsTags creates
    // controller tags with the same names.
    for (const char* message : {"MSG_IEC61850", "MSG_IEDs", "MSG_PRP", "MSG_General", "MSG_Backplane"})
        d.parameters.push_back(InOut(message, "MESSAGE", false));

    // Each local tag gets its attributes, a default text, the structure type for structured tags
    // (empty for INT and BOOL) and its member values. The default texts list the same numbers as
    // the member values, e.g. "[0,5000,2172]" against PRE 5000 and ACC 2172.
    d.localTags = {
        {LocalTagAttributes("IED_Index", "INT", true), "0", "", {{"", "INT", "Decimal", "0"}}},
        {LocalTagAttributes("Control_Search_Sign", "CONTROL", false),
         "[0,0,0]",
         "CONTROL",
         {Dint("LEN", "0"), Dint("POS", "0"), Bool("EN"), Bool("EU"), Bool("DN"), Bool("EM"), Bool("ER"), Bool("UL"),
          Bool("IN"), Bool("FD")}},
        {LocalTagAttributes("TIMER_Auto_Poll", "TIMER", false),
         "[0,5000,2172]",
         "TIMER",
         {Dint("PRE", "5000"), Dint("ACC", "2172"), Bool("EN"), Bool("TT"), Bool("DN")}},
        {LocalTagAttributes("Polling", "BOOL", true), "0", "", {{"", "BOOL", "Decimal", "0"}}},
    };

    // Rungs scan top to bottom, so the interval is raised to at least 5000 before being copied to
    // the timer preset, and Phase is range-checked before any phase rung reads it. Example with
    // IEDs_Configured_Count 3: phase 1 sets IED_Index 0, MSG_IEDs.Instance 801 and
    // Configured_Count_INT 2. Each reply copies Util.IED_Buffer into IED[IED_Index], and LIM
    // limits this to indexes 0 to 39. While the index is below 2 it steps to 1 and 2 with
    // instances 802 and 803. After index 2, Phase becomes 3 and IED_Index 0. A count of 0 goes
    // from phase 1 straight to phase 3.
    d.rungs = {
        {"Copy project signature read from AOP to AOI tag",
         "CPS(Configuration_Connection.ProjectSignature[0],KVX38D61850Z_Diagnostics.Project_Signature."
         "Module_Configuration[0],36);"},
        {"Compare Project Signature read from AOP with Project Signature set in the Studio 5000 Program exported by "
         "the Configuration Manager. The Synchronization_Status tag indicates whether the project signature matches "
         "(1=MATCH, -1= MISMATCH). ",
         "XIO(Control_Search_Sign.EN)[MOV(36,Control_Search_Sign.LEN) ,FSC(Control_Search_Sign,?,?,ALL,"
         "KVX38D61850Z_Diagnostics.Project_Signature.Studio5000_Program[Control_Search_Sign.POS]<>"
         "KVX38D61850Z_Diagnostics.Project_Signature.Module_Configuration[Control_Search_Sign.POS]) ,"
         "XIC(Control_Search_Sign.FD) [MOV(-1,KVX38D61850Z_Diagnostics.Project_Signature.Synchronization_Status) ,"
         "OTU(Control_Search_Sign.IN) ] ,XIO(Control_Search_Sign.FD) MOV(1,KVX38D61850Z_Diagnostics.Project_Signature."
         "Synchronization_Status) ];"},
        {"Minimum timer for auto poll is 1 second.",
         "LES(KVX38D61850Z_Diagnostics.Poll.Auto_Poll_Interval,5000)MOV(5000,KVX38D61850Z_Diagnostics.Poll."
         "Auto_Poll_Interval);"},
        {"Sets the internal timer preset with the Auto Poll Interval set by the user. ",
         "MOV(KVX38D61850Z_Diagnostics.Poll.Auto_Poll_Interval,TIMER_Auto_Poll.PRE);"},
        {"Initializes the Phase value if out of range. ",
         "[LES(KVX38D61850Z_Diagnostics.Util.Phase,0) ,GEQ(KVX38D61850Z_Diagnostics.Util.Phase,6) ]MOV(0,"
         "KVX38D61850Z_Diagnostics.Util.Phase);"},
        {"Disables the internal Polling tag if the user triggers are OFF. ",
         "XIO(KVX38D61850Z_Diagnostics.Poll.Auto_Poll)XIO(KVX38D61850Z_Diagnostics.Poll.Poll_Once)OTU(Polling);"},
        {"Reset Timer.", "XIC(TIMER_Auto_Poll.DN)RES(TIMER_Auto_Poll);"},
        {"Sets the internal Polling tag if user triggers the Diagnostics poll. The diagnostics will be retrieved "
         "while the Polling tag is ON. ",
         "[XIC(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) ,XIC(KVX38D61850Z_Diagnostics.Poll.Poll_Once) ]OTL(Polling);"},
        {"Timer for auto polling.", "XIC(Polling)TON(TIMER_Auto_Poll,?,?);"},
        {"Phase 0 - Initialization Phase for variable initialization",
         "XIC(Polling)[XIC(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) XIC(TIMER_Auto_Poll.DN) ,"
         "XIO(KVX38D61850Z_Diagnostics.Poll.Auto_Poll) ]EQU(0,KVX38D61850Z_Diagnostics.Util.Phase)[MOV(0,IED_Index) ,"
         "MOV(1,KVX38D61850Z_Diagnostics.Util.Phase) ];"},
        {"Phase 1 -  Poll IEC 61850 diagnostics. If the IED Count is greater than 0 then switch to Phase 1 to poll "
         "the IED Status. Otherwise, switch to Phase 2. ",
         "XIC(Polling)EQU(1,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_IEC61850) ,[XIC(MSG_IEC61850.DN) ,"
         "XIC(MSG_IEC61850.ER) ] [GRT(KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count,0) [MOV(2,"
         "KVX38D61850Z_Diagnostics.Util.Phase) ,OTL(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) ,MOV(0,IED_Index) ,"
         "ADD(IED_Index,801,MSG_IEDs.Instance) ,SUB(KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count,1,"
         "KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) ] ,LEQ(KVX38D61850Z_Diagnostics.IEC61850."
         "IEDs_Configured_Count,0) MOV(3,KVX38D61850Z_Diagnostics.Util.Phase) ] ];"},
        {"Phase 2 - Poll each IED Status. For each IED_Index, the message Instance is recalculated to poll for the "
         "correct IED #",
         "XIC(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs)EQU(2,KVX38D61850Z_Diagnostics.Util.Phase)LES(IED_Index,"
         "KVX38D61850Z_Diagnostics.IEC61850.IEDs_Configured_Count)[MSG(MSG_IEDs) ,OTU(KVX38D61850Z_Diagnostics.Util."
         "Trigger_IEDs) ];"},
        {"Phase 2 - Update the Index # and message Index once the last message is concluded.",
         "XIC(Polling)EQU(2,KVX38D61850Z_Diagnostics.Util.Phase)LES(IED_Index,KVX38D61850Z_Diagnostics.IEC61850."
         "IEDs_Configured_Count)[XIO(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) [XIC(MSG_IEDs.DN) ,XIC(MSG_IEDs.ER) ] "
         "[LIM(0,IED_Index,39) COP(KVX38D61850Z_Diagnostics.Util.IED_Buffer,KVX38D61850Z_Diagnostics.IED[IED_Index],1) "
         ",LES(IED_Index,KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) [ADD(IED_Index,1,IED_Index) ,ADD("
         "IED_Index,801,MSG_IEDs.Instance) ,OTL(KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) ] ] ,XIO("
         "KVX38D61850Z_Diagnostics.Util.Trigger_IEDs) [XIC(MSG_IEDs.DN) ,XIC(MSG_IEDs.ER) ] GEQ(IED_Index,"
         "KVX38D61850Z_Diagnostics.Util.Configured_Count_INT) [MOV(3,KVX38D61850Z_Diagnostics.Util.Phase) ,MOV(0,"
         "IED_Index) ] ];"},
        {"Phase 3 -  Poll PRP diagnostics.",
         "XIC(Polling)EQU(3,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_PRP) ,[XIC(MSG_PRP.DN) ,XIC(MSG_PRP.ER) ] "
         "MOV(4,KVX38D61850Z_Diagnostics.Util.Phase) ];"},
        {"Phase 4 Poll General Diagnostics",
         "XIC(Polling)EQU(4,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_General) ,[XIC(MSG_General.DN) ,"
         "XIC(MSG_General.ER) ] MOV(5,KVX38D61850Z_Diagnostics.Util.Phase) ];"},
        {"Phase 5 - Poll backplane diagnostics.",
         "XIC(Polling)EQU(5,KVX38D61850Z_Diagnostics.Util.Phase)[MSG(MSG_Backplane) ,[XIC(MSG_Backplane.DN) ,"
         "XIC(MSG_Backplane.ER) ] MOV(6,KVX38D61850Z_Diagnostics.Util.Phase),EQU(6,KVX38D61850Z_Diagnostics.Util."
         "Phase) OTU(KVX38D61850Z_Diagnostics.Poll.Poll_Once) ];"},
    };
    // The only dependency is the type of the diagnostics parameter.
    d.dependencies = {"KVX38D61850Z_ModuleDef"};
    return d;
}

} // namespace

// Built on the first call as a function-local static and returned by reference afterwards, so the
// parameters and rungs are constructed once.
const AoiDefinition& DiagnosticsAoiDefinition()
{
    static const AoiDefinition definition = Build();
    return definition;
}

// Writes the shared definition through the common instruction writer; nothing varies between
// calls.
void WriteDiagnosticsAoi(CXmlElement section, CXmlDocument& doc)
{
    WriteAoiDefinition(section, doc, DiagnosticsAoiDefinition());
}
