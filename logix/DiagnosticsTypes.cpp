/*
 * Holds the fixed table of nine diagnostics structure types and writes them as DataType elements.
 * MakeTypes builds the table once behind FixedDiagnosticsTypes. FindFixedDiagnosticsType looks a
 * type up by name, both here and in the tag data walker, which recurses into nested members with
 * it. WriteFixedDataType turns one table entry into Member elements, giving each bit member a
 * hidden SINT host of its own. The per-type writers each look up one name, and
 * WriteFixedDiagnosticsTypes calls all nine in a fixed order.
 */
#include "DiagnosticsTypes.h"

namespace {

// Bit members are declared as "BIT", single and decimal. The Bit kind makes WriteFixedDataType add
// a host byte and makes the tag walker write a BOOL value.
FixedMember Bit(const std::string& name, const std::string& description)
{
    return FixedMember{name, "BIT", 0, "Decimal", description, FixedMember::Bit};
}

// Each entry gives the type's name, description, members and the types it depends on. Each member
// gives name, data type, dimension (0 for a single value), radix and description. Only ModuleDef
// and UTIL list dependencies, and only Poll and UTIL have bit members.
std::vector<FixedDataType> MakeTypes()
{
    // Named once because the per-IED type appears as its own entry, as ModuleDef's IED array, as
    // UTIL.IED_Buffer and in both of those types' dependency lists.
    const std::string ied = "KVX38D61850Z_Diagnostics_IED";
    // Description strings named once for the IEC61850 and per-IED member lists below.
    const std::string readOk = "Number of times the module received an OK response to a MMS Read request.";
    const std::string readError = "Number of times the module received an error response to a MMS Read request.";
    const std::string writeOk = "Number of times the module received an OK response to a MMS Write request.";
    const std::string writeError = "Number of times the module received an error response to a MMS Write request.";
    const std::string readRequest = "Number of times the module issued a MMS read command request";
    const std::string writeRequest = "Number of times the module issued a MMS write command request";
    const std::string subscribed = "Number of times the module subscribed to a report";
    const std::string subscriptionFailed = "Number of times the report subscription attempt failed";
    const std::string gooseReceived = "Number of times a GOOSE message was received with data change";

    // Array sizes in the table: General.Reserved has 3 DINTs, IP_Address 4 USINTs, each signature
    // array 36 SINTs, Response_Data_Buffer 300 SINTs and ModuleDef.IED 40 structures. The 36
    // matches the positions the tag writer fills and the count the instruction copies and
    // compares. The 40 matches the LIM(0,IED_Index,39) bound in the instruction. Structure-typed
    // and STRING members use radix "NullType".
    return {
        {"KVX38D61850Z_Diagnostics_Backplane",
         "Diagnostics for backplane communication between ControlLogix processor and module",
         {
             {"Class_1_Connection_Established_Count", "UINT", 0, "Decimal",
              "Number of times each implicit (Class 1) connection is established"},
             {"Class_1_Connection_Error_Count", "UINT", 0, "Decimal",
              "Number of implicit (Class 1) connections in error"},
             {"Class_3_Message_Request_Received_Count", "UINT", 0, "Decimal",
              "Number of times the module received a explicit (class 3) message"},
             {"Class_3_Message_Responses_OK_Count", "UINT", 0, "Decimal",
              "Number of times the module sent an explicit (class 3 response) OK"},
             {"Class_3_Message_Responses_Error_Count", "UINT", 0, "Decimal",
              "Number of times the module sent an explicit (class 3 response) error"},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_General",
         "General module diagnostics",
         {
             {"Reserved", "DINT", 3, "Decimal", "Reserved data for Diagnostics_General "},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_IEC61850",
         "Diagnostics for IEC61850 data communication",
         {
             {"Active_IED_Connection_Count", "USINT", 0, "Decimal", "Number of IEDs connected with the module"},
             {"IED_Connection_OK_Counter", "UINT", 0, "Decimal",
              "Number of times an IED connection was established with the module"},
             {"IED_Connection_Error_Counter", "UINT", 0, "Decimal",
              "Number of times an IED connection was terminated with the module"},
             {"IEDs_Configured_Count", "USINT", 0, "Decimal", "Number of configured IEDs"},
             {"IEDs_Online_Status", "ULINT", 0, "Binary", "Online bitmap status 1=online, 0=offline"},
             {"MMS_Read_Cmd_Request_Counter", "UINT", 0, "Decimal", readRequest},
             {"MMS_Read_Cmd_Response_OK_Counter", "UINT", 0, "Decimal",
              "Number of times the module received an OK response to a MMS  Read request."},
             {"MMS_Read_Cmd_Response_Error_Counter", "UINT", 0, "Decimal", readError},
             {"MMS_Write_Cmd_Request_Counter", "UINT", 0, "Decimal", writeRequest},
             {"MMS_Write_Cmd_Response_OK_Counter", "UINT", 0, "Decimal", writeOk},
             {"MMS_Write_Cmd_Response_Error_Counter", "UINT", 0, "Decimal", writeError},
             {"Report_Subscription_OK_Counter", "UINT", 0, "Decimal", subscribed},
             {"Report_Subscription_Error_Counter", "UINT", 0, "Decimal", subscriptionFailed},
             {"Report_Received_Counter", "UINT", 0, "Decimal", "Number of times a report was received"},
             {"GOOSE_Received_Counter", "UINT", 0, "Decimal", gooseReceived},
             {"GOOSE_Published_Counter", "UINT", 0, "Decimal",
              "Number of times module published a GOOSE message with data change"},
             {"Last_IED_In_Error", "USINT", 0, "Decimal",
              "IED number of the IED that sent the latest message response with error."},
             {"Last_Error_Code", "DINT", 0, "Decimal",
              "Last error code associated with the latest error message reiceved from an IED"},
         },
         {}},
        {ied,
         "Diagnostics for each IED",
         {
             {"Index_Code", "USINT", 0, "Decimal", "IED Code (0-based)"},
             {"Name", "STRING", 0, "NullType", "IED Name"},
             {"IP_Address", "USINT", 4, "Decimal", "IED IP Address"},
             {"Status_Code", "SINT", 0, "Decimal", "IED Status Code (-1 = Initiatialization, -2 = Fault, 1 = OK)"},
             {"Connection_OK_Count", "UINT", 0, "Decimal", "Number of times the connection was established with the IED"},
             {"Connection_Error_Count", "UINT", 0, "Decimal", "Number of times the connection was terminated with the IED"},
             {"MMS_Read_Cmd_Request_Counter", "UINT", 0, "Decimal", readRequest},
             {"MMS_Read_Cmd_Response_OK_Counter", "UINT", 0, "Decimal", readOk},
             {"MMS_Read_Cmd_Response_Error_Counter", "UINT", 0, "Decimal", readError},
             {"MMS_Read_Last_Error_Code", "DINT", 0, "Decimal",
              "Error code associated with the last mms read error response received"},
             {"MMS_Write_Cmd_Request_Counter", "UINT", 0, "Decimal", writeRequest},
             {"MMS_Write_Cmd_Response_OK_Counter", "UINT", 0, "Decimal", writeOk},
             {"MMS_Write_Cmd_Response_Error_Counter", "UINT", 0, "Decimal", writeError},
             {"MMS_Write_Last_Error_Tag", "STRING", 0, "NullType",
              "Tag name which generated an error response from the IED"},
             {"MMS_Write_Last_Error_Code", "DINT", 0, "Decimal",
              "Error code associated with the last error response from the IED"},
             {"Report_Subscription_OK_Counter", "UINT", 0, "Decimal", subscribed},
             {"Report_Subscription_Error_Counter", "UINT", 0, "Decimal", subscriptionFailed},
             {"Report_Subscription_Last_Error", "STRING", 0, "NullType",
              "Report name of report control block that failed the subscription operation"},
             {"Report_Subscription_Last_Error_Code", "DINT", 0, "Decimal",
              "Error code associated with the last report subscription error"},
             {"Report_Received_Counter", "UINT", 0, "Decimal", "Number of report messages received"},
             {"GOOSE_Received_Counter", "UINT", 0, "Decimal", gooseReceived},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_Poll",
         "",
         {
             Bit("Auto_Poll", "Auto poll diagnostics while value is ON according to Auto_Poll Interval"),
             {"Auto_Poll_Interval", "DINT", 0, "Decimal", "Auto Poll Interval (min 5000ms)"},
             Bit("Poll_Once", "Single Poll for diagnostics update"),
         },
         {}},
        {"KVX38D61850Z_Diagnostics_PRP",
         "Parallel Redudancy Protocol (PRP) Diagnostics",
         {
             {"LAN_A_Status", "SINT", 0, "Decimal", "LAN A Status Code (-1 = LAN A Failure, 0 = PRP Disabled, 1 = LAN A OK)"},
             {"LAN_B_Status", "SINT", 0, "Decimal", "LAN B Status Code (-1 = LAN B Failure, 0 = PRP Disabled, 1 = LAN B OK)"},
             {"LAN_A_Fault_Count", "UDINT", 0, "Decimal", "Number of times LAN A failure was dectected"},
             {"LAN_B_Fault_Count", "UDINT", 0, "Decimal", "Number of times LAN B failure was dectected"},
             {"LAN_A_TX_Count", "ULINT", 0, "Decimal", "Number of frames transmitted to LAN A"},
             {"LAN_B_TX_Count", "ULINT", 0, "Decimal", "Number of frames transmitted to LAN B"},
             {"LAN_A_RX_Count", "ULINT", 0, "Decimal", "Number of frames received from LAN A"},
             {"LAN_B_RX_Count", "ULINT", 0, "Decimal", "Number of frames received from LAN B"},
             {"LAN_A_Unique_Entry_Count", "ULINT", 0, "Decimal",
              "Number of tagged frames received on LAN A but not received on LAN B"},
             {"LAN_B_Unique_Entry_Count", "ULINT", 0, "Decimal",
              "Number of tagged frames received on LAN B but not received on LAN A"},
             {"LAN_A_Duplicate_Entry_Count", "ULINT", 0, "Decimal",
              "Number of tagged frames received on LAN A. This number should increment during normal "
              "operation and it is not an indication of error."},
             {"LAN_B_Duplicate_Entry_Count", "ULINT", 0, "Decimal",
              "Number of tagged frames received on LAN B. This number should increment during normal "
              "operation and it is not an indication of error."},
         },
         {}},
        {"KVX38D61850Z_ModuleDef",
         "Main UDT for the module diagnostics",
         {
             {"Poll", "KVX38D61850Z_Diagnostics_Poll", 0, "NullType",
              "Controls the polling of the diagnostics data from the module"},
             {"IEC61850", "KVX38D61850Z_Diagnostics_IEC61850", 0, "NullType", "IEC 61850 diagnostics data"},
             {"IED", ied, 40, "NullType", "IED diagnostics data"},
             {"PRP", "KVX38D61850Z_Diagnostics_PRP", 0, "NullType", "PRP diagnostics data"},
             {"General", "KVX38D61850Z_Diagnostics_General", 0, "NullType",
              "General diagnostics concerning the overall module operation"},
             {"Backplane", "KVX38D61850Z_Diagnostics_Backplane", 0, "NullType",
              "Backplane diagnostics about the module operation"},
             {"Project_Signature", "KVX38D61850Z_Project_Signature", 0, "NullType",
              "Project signature for project synchronization monitoring"},
             {"Util", "KVX38D61850Z_UTIL", 0, "NullType",
              "Internal tags for ladder logic, should not be updated by the user"},
         },
         {"KVX38D61850Z_Diagnostics_Poll", "KVX38D61850Z_Diagnostics_IEC61850", ied,
          "KVX38D61850Z_Diagnostics_PRP", "KVX38D61850Z_Diagnostics_General",
          "KVX38D61850Z_Diagnostics_Backplane", "KVX38D61850Z_Project_Signature", "KVX38D61850Z_UTIL"}},
        {"KVX38D61850Z_Project_Signature",
         "Contains the project signature to confirm synchronization of the configuration signature and "
         "Studio 5000 program signature",
         {
             {"Studio5000_Program", "SINT", 36, "Decimal", "Project signature associated with the Studio 5000 program"},
             {"Module_Configuration", "SINT", 36, "Decimal", "Project signature associated with the module configuration"},
             {"Synchronization_Status", "SINT", 0, "Decimal",
              "Synchronization comparison result (1 = synchronized, -1 = not synchronized)"},
         },
         {}},
        {"KVX38D61850Z_UTIL",
         "Tags required for internal evaluation",
         {
             {"Response_Data_Buffer", "SINT", 300, "Decimal", "Message response as byte array"},
             {"Phase", "INT", 0, "Decimal", ""},
             {"IED_Index", "INT", 0, "Decimal", ""},
             {"Configured_Count_INT", "INT", 0, "Decimal", "Configured Count as INT subtracted by 1 for comparison"},
             {"IED_Buffer", ied, 0, "NullType", ""},
             Bit("Trigger_IEDs", ""),
         },
         {ied}},
    };
}

// Adds a Description element whose text is written as CDATA.
void WriteDescription(CXmlElement parent, CXmlDocument& doc, const std::string& text)
{
    doc.AddCData(text, parent.AddElement("Description", ""));
}

// Writes the attributes each Member element carries. Dimension is written even for single values,
// as "0", and Hidden as "true" or "false".
void SetMemberAttributes(CXmlElement member, const std::string& name, const std::string& dataType,
                         int dimension, const std::string& radix, bool hidden)
{
    member.SetAttribute("Name", name);
    member.SetAttribute("DataType", dataType);
    member.SetAttribute("Dimension", std::to_string(dimension));
    member.SetAttribute("Radix", radix);
    member.SetAttribute("Hidden", hidden ? "true" : "false");
}

// Writes nothing when name is missing from the table. Each name the nine per-type writers pass is
// present.
void WriteNamedType(CXmlElement dataTypes, CXmlDocument& doc, const std::string& name)
{
    if (const FixedDataType* type = FindFixedDiagnosticsType(name))
        WriteFixedDataType(dataTypes, doc, *type);
}

} // namespace

// Built on the first call as a function-local static. The returned reference, and pointers into
// it, stay valid for the rest of the program.
const std::vector<FixedDataType>& FixedDiagnosticsTypes()
{
    static const std::vector<FixedDataType> types = MakeTypes();
    return types;
}

// Linear search returning the first type with exactly this name, or nullptr. The tag walker treats
// nullptr as an atomic data type.
const FixedDataType* FindFixedDiagnosticsType(const std::string& name)
{
    for (const FixedDataType& type : FixedDiagnosticsTypes())
        if (type.name == name)
            return &type;
    return nullptr;
}

// Joins ten 'Z' characters, the first ten characters of the type name and the host's position. For
// "KVX38D61850Z_Diagnostics_Poll" at position 0 this gives "ZZZZZZZZZZKVX38D61850". A type name
// shorter than ten characters is used whole.
std::string BitHostName(const std::string& typeName, std::size_t position)
{
    return "ZZZZZZZZZZ" + typeName.substr(0, 10) + std::to_string(position);
}

// One DataType element with Family NoFamily and Class User, an optional Description, the members
// and an optional Dependencies list.
void WriteFixedDataType(CXmlElement dataTypes, CXmlDocument& doc, const FixedDataType& type)
{
    CXmlElement dataType = dataTypes.AddElement("DataType", "");
    dataType.SetAttribute("Name", type.name);
    dataType.SetAttribute("Family", "NoFamily");
    dataType.SetAttribute("Class", "User");
    // Poll has an empty description, so it is written without a Description element.
    if (!type.description.empty())
        WriteDescription(dataType, doc, type.description);

    CXmlElement members = dataType.AddElement("Members", "");
    // position counts every Member element written so far, hosts included, so each host's suffix
    // is its own index. In Poll: Auto_Poll's host 0, Auto_Poll 1, Auto_Poll_Interval 2,
    // Poll_Once's host 3, Poll_Once 4. In UTIL, Trigger_IEDs' host is 5.
    std::size_t position = 0;  // of the next Member element, hosts counted
    for (const FixedMember& m : type.members) {
        std::string host;
        // Each bit gets its own hidden SINT written just before it. The bit then points at bit 0
        // of that host through Target and BitNumber, so no two bits share a host.
        if (m.kind == FixedMember::Bit) {
            host = BitHostName(type.name, position++);
            CXmlElement hostMember = members.AddElement("Member", "");
            // Hidden is "true" only for these host members.
            SetMemberAttributes(hostMember, host, "SINT", 0, "Decimal", true);
            hostMember.SetAttribute("ExternalAccess", "Read/Write");
        }
        CXmlElement member = members.AddElement("Member", "");
        // Counted after any host, so the next host's suffix continues from the member just
        // written.
        ++position;
        SetMemberAttributes(member, m.name, m.dataType, m.dimension, m.radix, false);
        // host is empty for every non-bit member, so only bits get Target and BitNumber.
        if (!host.empty()) {
            member.SetAttribute("Target", host);
            member.SetAttribute("BitNumber", "0");
        }
        member.SetAttribute("ExternalAccess", "Read/Write");
        // Members with an empty description, such as UTIL.Phase, get no Description element.
        if (!m.description.empty())
            WriteDescription(member, doc, m.description);
    }

    // Written only for ModuleDef and UTIL, the two types that list dependencies. Each name becomes
    // a DataType dependency, in table order.
    if (!type.dependencies.empty()) {
        CXmlElement dependencies = dataType.AddElement("Dependencies", "");
        for (const std::string& name : type.dependencies) {
            CXmlElement dependency = dependencies.AddElement("Dependency", "");
            dependency.SetAttribute("Type", "DataType");
            dependency.SetAttribute("Name", name);
        }
    }
}

// Each of these nine writers looks up one fixed name and writes that type.
void WriteDiagnosticsBackplaneType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_Backplane");
}

void WriteDiagnosticsGeneralType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_General");
}

void WriteDiagnosticsIec61850Type(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_IEC61850");
}

void WriteDiagnosticsIedType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_IED");
}

void WriteDiagnosticsPollType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_Poll");
}

void WriteDiagnosticsPrpType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Diagnostics_PRP");
}

void WriteModuleDefType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_ModuleDef");
}

void WriteProjectSignatureType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_Project_Signature");
}

void WriteUtilType(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteNamedType(dataTypes, doc, "KVX38D61850Z_UTIL");
}

// Writes all nine types in this order, which is also their order in the DataTypes section.
void WriteFixedDiagnosticsTypes(CXmlElement dataTypes, CXmlDocument& doc)
{
    WriteDiagnosticsBackplaneType(dataTypes, doc);
    WriteDiagnosticsGeneralType(dataTypes, doc);
    WriteDiagnosticsIec61850Type(dataTypes, doc);
    WriteDiagnosticsIedType(dataTypes, doc);
    WriteDiagnosticsPollType(dataTypes, doc);
    WriteDiagnosticsPrpType(dataTypes, doc);
    WriteModuleDefType(dataTypes, doc);
    WriteProjectSignatureType(dataTypes, doc);
    WriteUtilType(dataTypes, doc);
}
