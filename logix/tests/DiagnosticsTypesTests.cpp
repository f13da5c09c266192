// The nine fixed diagnostics data types against a table typed in from their definition.
#include "DiagnosticsTags.h"
#include "DiagnosticsTypes.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected Member of a data type; the fields are listed in the order the test expects the
// member's attributes, and Dimension is "0" for a member that is not an array.
struct Row {
    const char* name;
    const char* dataType;
    const char* dimension;
    const char* radix;
    const char* hidden;
    const char* target;       // BIT members: the host; null otherwise
    const char* description;  // null: none
};

// One expected DataType: its Description is written only when description is set, and a
// Dependencies element only when dependencies is not empty.
struct ExpectedType {
    const char* name;
    const char* description;  // null: none
    std::vector<Row> members;
    std::vector<const char*> dependencies;
};

// These texts appear in the IEC61850 and IED rows alike; the read-OK text is not shared, as the
// two types spell it differently.
const char* const kReadRequest = "Number of times the module issued a MMS read command request";
const char* const kReadError = "Number of times the module received an error response to a MMS Read request.";
const char* const kWriteRequest = "Number of times the module issued a MMS write command request";
const char* const kWriteOk = "Number of times the module received an OK response to a MMS Write request.";
const char* const kWriteError = "Number of times the module received an error response to a MMS Write request.";

// The nine types in the order they must appear under DataTypes;
// NineTypesMatchTheirDefinitionAttributeByAttribute compares them position by position.
std::vector<ExpectedType> Expected()
{
    // Backplane: five UINT counters with descriptions, no nested types, so it has no Dependencies
    // element.
    return {
        {"KVX38D61850Z_Diagnostics_Backplane",
         "Diagnostics for backplane communication between ControlLogix processor and module",
         {
             {"Class_1_Connection_Established_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times each implicit (Class 1) connection is established"},
             {"Class_1_Connection_Error_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of implicit (Class 1) connections in error"},
             {"Class_3_Message_Request_Received_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module received a explicit (class 3) message"},
             {"Class_3_Message_Responses_OK_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module sent an explicit (class 3 response) OK"},
             {"Class_3_Message_Responses_Error_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module sent an explicit (class 3 response) error"},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_General",
         "General module diagnostics",
         {{"Reserved", "DINT", "3", "Decimal", "false", nullptr, "Reserved data for Diagnostics_General "}},
         {}},
        {"KVX38D61850Z_Diagnostics_IEC61850",
         "Diagnostics for IEC61850 data communication",
         {
             {"Active_IED_Connection_Count", "USINT", "0", "Decimal", "false", nullptr,
              "Number of IEDs connected with the module"},
             {"IED_Connection_OK_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times an IED connection was established with the module"},
             {"IED_Connection_Error_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times an IED connection was terminated with the module"},
             {"IEDs_Configured_Count", "USINT", "0", "Decimal", "false", nullptr, "Number of configured IEDs"},
             {"IEDs_Online_Status", "ULINT", "0", "Binary", "false", nullptr, "Online bitmap status 1=online, 0=offline"},
             {"MMS_Read_Cmd_Request_Counter", "UINT", "0", "Decimal", "false", nullptr, kReadRequest},
             {"MMS_Read_Cmd_Response_OK_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module received an OK response to a MMS  Read request."},
             {"MMS_Read_Cmd_Response_Error_Counter", "UINT", "0", "Decimal", "false", nullptr, kReadError},
             {"MMS_Write_Cmd_Request_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteRequest},
             {"MMS_Write_Cmd_Response_OK_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteOk},
             {"MMS_Write_Cmd_Response_Error_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteError},
             {"Report_Subscription_OK_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module subscribed to a report"},
             {"Report_Subscription_Error_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the report subscription attempt failed"},
             {"Report_Received_Counter", "UINT", "0", "Decimal", "false", nullptr, "Number of times a report was received"},
             {"GOOSE_Received_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times a GOOSE message was received with data change"},
             {"GOOSE_Published_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times module published a GOOSE message with data change"},
             {"Last_IED_In_Error", "USINT", "0", "Decimal", "false", nullptr,
              "IED number of the IED that sent the latest message response with error."},
             {"Last_Error_Code", "DINT", "0", "Decimal", "false", nullptr,
              "Last error code associated with the latest error message reiceved from an IED"},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_IED",
         "Diagnostics for each IED",
         {
             {"Index_Code", "USINT", "0", "Decimal", "false", nullptr, "IED Code (0-based)"},
             {"Name", "STRING", "0", "NullType", "false", nullptr, "IED Name"},
             {"IP_Address", "USINT", "4", "Decimal", "false", nullptr, "IED IP Address"},
             {"Status_Code", "SINT", "0", "Decimal", "false", nullptr,
              "IED Status Code (-1 = Initiatialization, -2 = Fault, 1 = OK)"},
             {"Connection_OK_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the connection was established with the IED"},
             {"Connection_Error_Count", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the connection was terminated with the IED"},
             {"MMS_Read_Cmd_Request_Counter", "UINT", "0", "Decimal", "false", nullptr, kReadRequest},
             {"MMS_Read_Cmd_Response_OK_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module received an OK response to a MMS Read request."},
             {"MMS_Read_Cmd_Response_Error_Counter", "UINT", "0", "Decimal", "false", nullptr, kReadError},
             {"MMS_Read_Last_Error_Code", "DINT", "0", "Decimal", "false", nullptr,
              "Error code associated with the last mms read error response received"},
             {"MMS_Write_Cmd_Request_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteRequest},
             {"MMS_Write_Cmd_Response_OK_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteOk},
             {"MMS_Write_Cmd_Response_Error_Counter", "UINT", "0", "Decimal", "false", nullptr, kWriteError},
             {"MMS_Write_Last_Error_Tag", "STRING", "0", "NullType", "false", nullptr,
              "Tag name which generated an error response from the IED"},
             {"MMS_Write_Last_Error_Code", "DINT", "0", "Decimal", "false", nullptr,
              "Error code associated with the last error response from the IED"},
             {"Report_Subscription_OK_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the module subscribed to a report"},
             {"Report_Subscription_Error_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times the report subscription attempt failed"},
             {"Report_Subscription_Last_Error", "STRING", "0", "NullType", "false", nullptr,
              "Report name of report control block that failed the subscription operation"},
             {"Report_Subscription_Last_Error_Code", "DINT", "0", "Decimal", "false", nullptr,
              "Error code associated with the last report subscription error"},
             {"Report_Received_Counter", "UINT", "0", "Decimal", "false", nullptr, "Number of report messages received"},
             {"GOOSE_Received_Counter", "UINT", "0", "Decimal", "false", nullptr,
              "Number of times a GOOSE message was received with data change"},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_Poll",
         nullptr,
         {
             {"ZZZZZZZZZZKVX38D61850", "SINT", "0", "Decimal", "true", nullptr, nullptr},
             {"Auto_Poll", "BIT", "0", "Decimal", "false", "ZZZZZZZZZZKVX38D61850",
              "Auto poll diagnostics while value is ON according to Auto_Poll Interval"},
             {"Auto_Poll_Interval", "DINT", "0", "Decimal", "false", nullptr, "Auto Poll Interval (min 5000ms)"},
             {"ZZZZZZZZZZKVX38D61853", "SINT", "0", "Decimal", "true", nullptr, nullptr},
             {"Poll_Once", "BIT", "0", "Decimal", "false", "ZZZZZZZZZZKVX38D61853", "Single Poll for diagnostics update"},
         },
         {}},
        {"KVX38D61850Z_Diagnostics_PRP",
         "Parallel Redudancy Protocol (PRP) Diagnostics",
         {
             {"LAN_A_Status", "SINT", "0", "Decimal", "false", nullptr,
              "LAN A Status Code (-1 = LAN A Failure, 0 = PRP Disabled, 1 = LAN A OK)"},
             {"LAN_B_Status", "SINT", "0", "Decimal", "false", nullptr,
              "LAN B Status Code (-1 = LAN B Failure, 0 = PRP Disabled, 1 = LAN B OK)"},
             {"LAN_A_Fault_Count", "UDINT", "0", "Decimal", "false", nullptr, "Number of times LAN A failure was dectected"},
             {"LAN_B_Fault_Count", "UDINT", "0", "Decimal", "false", nullptr, "Number of times LAN B failure was dectected"},
             {"LAN_A_TX_Count", "ULINT", "0", "Decimal", "false", nullptr, "Number of frames transmitted to LAN A"},
             {"LAN_B_TX_Count", "ULINT", "0", "Decimal", "false", nullptr, "Number of frames transmitted to LAN B"},
             {"LAN_A_RX_Count", "ULINT", "0", "Decimal", "false", nullptr, "Number of frames received from LAN A"},
             {"LAN_B_RX_Count", "ULINT", "0", "Decimal", "false", nullptr, "Number of frames received from LAN B"},
             {"LAN_A_Unique_Entry_Count", "ULINT", "0", "Decimal", "false", nullptr,
              "Number of tagged frames received on LAN A but not received on LAN B"},
             {"LAN_B_Unique_Entry_Count", "ULINT", "0", "Decimal", "false", nullptr,
              "Number of tagged frames received on LAN B but not received on LAN A"},
             {"LAN_A_Duplicate_Entry_Count", "ULINT", "0", "Decimal", "false", nullptr,
              "Number of tagged frames received on LAN A. This number should increment during normal operation "
              "and it is not an indication of error."},
             {"LAN_B_Duplicate_Entry_Count", "ULINT", "0", "Decimal", "false", nullptr,
              "Number of tagged frames received on LAN B. This number should increment during normal operation "
              "and it is not an indication of error."},
         },
         {}},
        {"KVX38D61850Z_ModuleDef",
         "Main UDT for the module diagnostics",
         {
             {"Poll", "KVX38D61850Z_Diagnostics_Poll", "0", "NullType", "false", nullptr,
              "Controls the polling of the diagnostics data from the module"},
             {"IEC61850", "KVX38D61850Z_Diagnostics_IEC61850", "0", "NullType", "false", nullptr,
              "IEC 61850 diagnostics data"},
             {"IED", "KVX38D61850Z_Diagnostics_IED", "40", "NullType", "false", nullptr, "IED diagnostics data"},
             {"PRP", "KVX38D61850Z_Diagnostics_PRP", "0", "NullType", "false", nullptr, "PRP diagnostics data"},
             {"General", "KVX38D61850Z_Diagnostics_General", "0", "NullType", "false", nullptr,
              "General diagnostics concerning the overall module operation"},
             {"Backplane", "KVX38D61850Z_Diagnostics_Backplane", "0", "NullType", "false", nullptr,
              "Backplane diagnostics about the module operation"},
             {"Project_Signature", "KVX38D61850Z_Project_Signature", "0", "NullType", "false", nullptr,
              "Project signature for project synchronization monitoring"},
             {"Util", "KVX38D61850Z_UTIL", "0", "NullType", "false", nullptr,
              "Internal tags for ladder logic, should not be updated by the user"},
         },
         {"KVX38D61850Z_Diagnostics_Poll", "KVX38D61850Z_Diagnostics_IEC61850", "KVX38D61850Z_Diagnostics_IED",
          "KVX38D61850Z_Diagnostics_PRP", "KVX38D61850Z_Diagnostics_General", "KVX38D61850Z_Diagnostics_Backplane",
          "KVX38D61850Z_Project_Signature", "KVX38D61850Z_UTIL"}},
        {"KVX38D61850Z_Project_Signature",
         "Contains the project signature to confirm synchronization of the configuration signature and Studio 5000 "
         "program signature",
         {
             {"Studio5000_Program", "SINT", "36", "Decimal", "false", nullptr,
              "Project signature associated with the Studio 5000 program"},
             {"Module_Configuration", "SINT", "36", "Decimal", "false", nullptr,
              "Project signature associated with the module configuration"},
             {"Synchronization_Status", "SINT", "0", "Decimal", "false", nullptr,
              "Synchronization comparison result (1 = synchronized, -1 = not synchronized)"},
         },
         {}},
        {"KVX38D61850Z_UTIL",
         "Tags required for internal evaluation",
         {
             {"Response_Data_Buffer", "SINT", "300", "Decimal", "false", nullptr, "Message response as byte array"},
             {"Phase", "INT", "0", "Decimal", "false", nullptr, nullptr},
             {"IED_Index", "INT", "0", "Decimal", "false", nullptr, nullptr},
             {"Configured_Count_INT", "INT", "0", "Decimal", "false", nullptr,
              "Configured Count as INT subtracted by 1 for comparison"},
             {"IED_Buffer", "KVX38D61850Z_Diagnostics_IED", "0", "NullType", "false", nullptr, nullptr},
             {"ZZZZZZZZZZKVX38D61855", "SINT", "0", "Decimal", "true", nullptr, nullptr},
             {"Trigger_IEDs", "BIT", "0", "Decimal", "false", "ZZZZZZZZZZKVX38D61855", nullptr},
         },
         {"KVX38D61850Z_Diagnostics_IED"}},
    };
}

// Elements are listed by name, any other child (text, CDATA, comment) as "#other", so stray nodes
// show in the comparison.
std::vector<std::string> ChildNames(pugi::xml_node node)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        names.push_back(child.type() == pugi::node_element ? child.name() : "#other");
    return names;
}

// The description of node: its one Description child holding one CDATA section.
std::string DescriptionOf(pugi::xml_node node)
{
    pugi::xml_node description = node.child("Description");
    // Exactly one child: an empty Description or one with extra text nodes fails here.
    EXPECT_EQ(std::distance(description.children().begin(), description.children().end()), 1);
    EXPECT_EQ(description.first_child().type(), pugi::node_cdata);
    return description.first_child().value();
}

pugi::xml_node DataTypes(CXmlDocument& doc)
{
    // The DataTypes element under the document root, or a null node if the write produced none.
    return doc.GetDocumentElement().Node().child("DataTypes");
}

TEST(DiagnosticsTypes, NineTypesMatchTheirDefinitionAttributeByAttribute)
{
    CXmlDocument doc;
    L5xExportState state;
    FillCharacterCodeMap(state);
    // Only the data types are checked, so the signature given here makes no difference to them, as
    // TypesDoNotDependOnProjectSignatureOrModule checks.
    ASSERT_TRUE(WriteDiagnosticsFragments(doc, state, "0A1B2C3D-0000-4000-8000-00000000ABCD"));

    std::vector<ExpectedType> expected = Expected();
    std::vector<pugi::xml_node> written;
    for (pugi::xml_node child : DataTypes(doc).children())
        written.push_back(child);
    // ASSERT stops the test before written[t] could be indexed past its end when counts differ.
    ASSERT_EQ(written.size(), expected.size());

    for (std::size_t t = 0; t < expected.size(); ++t) {
        const ExpectedType& e = expected[t];
        pugi::xml_node type = written[t];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(type.name(), "DataType");
        // Type attributes are compared in order: Name, Family, Class.
        EXPECT_EQ(AttributesOf(type), (Attributes{{"Name", e.name}, {"Family", "NoFamily"}, {"Class", "User"}}));

        // Description comes first when present, Members always, Dependencies only for types with
        // nested types.
        std::vector<std::string> children;
        if (e.description)
            children.push_back("Description");
        children.push_back("Members");
        if (!e.dependencies.empty())
            children.push_back("Dependencies");
        EXPECT_EQ(ChildNames(type), children);
        if (e.description) {
            EXPECT_EQ(DescriptionOf(type), e.description);
        }

        std::vector<pugi::xml_node> members;
        for (pugi::xml_node m : type.child("Members").children())
            members.push_back(m);
        // ASSERT so that e.members[i] is never read past the end of the table.
        ASSERT_EQ(members.size(), e.members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Row& row = e.members[i];
            SCOPED_TRACE(row.name);
            EXPECT_STREQ(members[i].name(), "Member");
            Attributes attributes{{"Name", row.name}, {"DataType", row.dataType}, {"Dimension", row.dimension},
                                  {"Radix", row.radix}, {"Hidden", row.hidden}};
            // BIT rows insert Target and BitNumber between Hidden and ExternalAccess; all other
            // rows go straight to ExternalAccess.
            if (row.target) {
                attributes.emplace_back("Target", row.target);
                attributes.emplace_back("BitNumber", "0");
            }
            attributes.emplace_back("ExternalAccess", "Read/Write");
            EXPECT_EQ(AttributesOf(members[i]), attributes);
            if (row.description) {
                EXPECT_EQ(ChildNames(members[i]), std::vector<std::string>{"Description"});
                EXPECT_EQ(DescriptionOf(members[i]), row.description);
            } else {
                // A member without description has no child nodes at all, not even an empty
                // Description.
                EXPECT_TRUE(members[i].first_child().empty()) << "a member without description is empty";
            }
        }

        std::vector<Attributes> dependencies;
        // For a type with no Dependencies element child() gives a null node, the loop runs zero
        // times, and the empty list matches an empty table entry.
        for (pugi::xml_node d : type.child("Dependencies").children()) {
            EXPECT_STREQ(d.name(), "Dependency");
            EXPECT_TRUE(d.first_child().empty());
            dependencies.push_back(AttributesOf(d));
        }
        std::vector<Attributes> expectedDependencies;
        for (const char* name : e.dependencies)
            expectedDependencies.push_back({{"Type", "DataType"}, {"Name", name}});
        EXPECT_EQ(dependencies, expectedDependencies);
    }
}

TEST(DiagnosticsTypes, TypesDoNotDependOnProjectSignatureOrModule)
{
    L5xExportState first;
    FillCharacterCodeMap(first);
    // The copy keeps the filled character code map, so only ModuleName and the signature differ
    // between the two writes.
    L5xExportState second = first;
    second.ModuleName = "Other";
    CXmlDocument a, b;
    ASSERT_TRUE(WriteDiagnosticsFragments(a, first, "0A1B2C3D-0000-4000-8000-00000000ABCD"));
    ASSERT_TRUE(WriteDiagnosticsFragments(b, second, "FFFFFFFF-1111-4222-8333-444444444444"));
    std::ostringstream textA, textB;
    DataTypes(a).print(textA);
    DataTypes(b).print(textB);
    // Identical printed text means the signature and the module name affect only the tags, never
    // the data types.
    EXPECT_EQ(textA.str(), textB.str());
}

TEST(DiagnosticsTypes, EachWriterAppendsOneTypeAndTheHostsTakeTheirPosition)
{
    CXmlDocument doc;
    // Unlike the tests above, the two writers run alone under a bare DataTypes root, without
    // WriteDiagnosticsFragments.
    ASSERT_TRUE(doc.CreateRoot("DataTypes", ""));
    CXmlElement dataTypes = doc.GetDocumentElement();
    WriteDiagnosticsPollType(dataTypes, doc);
    WriteUtilType(dataTypes, doc);
    std::vector<std::string> names;
    for (pugi::xml_node type : dataTypes.Node().children())
        names.push_back(type.attribute("Name").value());
    // Each writer appends one type to the given parent in call order, with nothing written between
    // them.
    EXPECT_EQ(names, (std::vector<std::string>{"KVX38D61850Z_Diagnostics_Poll", "KVX38D61850Z_UTIL"}));
    // The host name for UTIL with 5 is the one Trigger_IEDs names as its Target in the table
    // above.
    EXPECT_EQ(BitHostName("KVX38D61850Z_UTIL", 5), "ZZZZZZZZZZKVX38D61855");
    // An unknown type name yields nullptr rather than a lookup error.
    EXPECT_EQ(FindFixedDiagnosticsType("KVX38D61850Z_Other"), nullptr);
}

} // namespace
