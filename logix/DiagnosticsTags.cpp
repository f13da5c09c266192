/*
 * Writes the controller tags the diagnostics instruction works on: its instance, five CIP Generic
 * message tags addressed through state.ModuleName, and the module definition tag with its initial
 * data. DiagnosticsDataWalker walks the fixed type tree of KVX38D61850Z_ModuleDef once. In that
 * pass it appends decorated elements and the matching L5K text, looking up each leaf by a dotted
 * path such as "Poll.Auto_Poll" and defaulting to 0. Signature characters become codes through
 * state.CharacterCodeMap, which FillCharacterCodeMap fills; with an empty map every signature
 * element stays 0.
 */
#include "DiagnosticsTags.h"

#include "DiagnosticsTypes.h"

#include <map>

namespace {

const char* const kModuleDef = "KVX38D61850Z_ModuleDef";
const char* const kInstruction = "AOI_KVX38D61850Z_Diagnostics";

// Writes the initial data of the diagnostics tag twice from the one member tree: as decorated
// elements and as L5K text.
class DiagnosticsDataWalker {
public:
    // Seeds the non-zero initial values: Auto_Poll on, an interval of 5000, and one code for each
    // signature position 0 to 35. A position past the end of signature, or a character missing
    // from the map, stays "0". With the map from FillCharacterCodeMap, a signature starting "A"
    // puts "65" into Studio5000_Program[0].
    DiagnosticsDataWalker(CXmlDocument& doc, const std::string& signature, const L5xExportState& state)
        : doc_(doc)
    {
        values_["Poll.Auto_Poll"] = "1";
        values_["Poll.Auto_Poll_Interval"] = "5000";
        for (std::size_t i = 0; i < 36; ++i) {
            std::string code = "0";
            if (i < signature.size()) {
                auto found = state.CharacterCodeMap.find(signature.substr(i, 1));
                if (found != state.CharacterCodeMap.end())
                    code = found->second;
            }
            values_["Project_Signature.Studio5000_Program[" + std::to_string(i) + "]"] = code;
        }
        // Only the decorated data starts Synchronization_Status at -1. The L5K text finds no entry
        // in values_ and writes 0.
        decoratedValues_["Project_Signature.Synchronization_Status"] = "-1";
    }

    // The members of type below structure, and their L5K text.
    void Structure(const FixedDataType& type, const std::string& prefix, CXmlElement structure)
    {
        // Each structure becomes "[v1,v2,...]" in the L5K text, members in declaration order, with
        // nested structures and arrays adding their own brackets. At the top level prefix is
        // empty, so paths start with the bare member name, as in "Poll" and then "Poll.Auto_Poll".
        l5k_ += '[';
        bool first = true;
        for (const FixedMember& m : type.members) {
            if (!first)
                l5k_ += ',';
            first = false;
            Member(m, prefix.empty() ? m.name : prefix + "." + m.name, structure);
        }
        l5k_ += ']';
    }

    // Complete only once Structure has returned for the top-level type.
    const std::string& L5kText() const { return l5k_; }

private:
    // Picks the form in this order: bit, STRING, single structure, single atomic value, array.
    // Bits are written as BOOL in the decorated data, whatever type the member declares.
    void Member(const FixedMember& m, const std::string& path, CXmlElement parent)
    {
        if (m.kind == FixedMember::Bit) {
            CXmlElement value = parent.AddElement("DataValueMember", "");
            value.SetAttribute("Name", m.name);
            value.SetAttribute("DataType", "BOOL");
            value.SetAttribute("Value", Value(path, true));
            l5k_ += Value(path, false);
            return;
        }
        if (m.dataType == "STRING") {
            String(m.name, path, parent);
            return;
        }
        // Null for atomic types such as DINT, because the lookup only knows the fixed structure
        // types.
        const FixedDataType* type = FindFixedDiagnosticsType(m.dataType);
        if (type && m.dimension == 0) {
            CXmlElement member = parent.AddElement("StructureMember", "");
            member.SetAttribute("Name", m.name);
            member.SetAttribute("DataType", m.dataType);
            Structure(*type, path, member);
            return;
        }
        if (m.dimension == 0) {
            CXmlElement value = parent.AddElement("DataValueMember", "");
            value.SetAttribute("Name", m.name);
            value.SetAttribute("DataType", m.dataType);
            value.SetAttribute("Radix", m.radix);
            value.SetAttribute("Value", Value(path, true));
            l5k_ += Value(path, false);
            return;
        }
        // An array: of structures, or of atomic values with the radix of the member.
        CXmlElement array = ArrayMember(m, type == nullptr, parent);
        l5k_ += '[';
        // Each element's path gets "[i]" appended, so the Name of the fourth IED is looked up as
        // "IED[3].Name". Structure elements recurse with that path as their prefix.
        for (int i = 0; i < m.dimension; ++i) {
            if (i > 0)
                l5k_ += ',';
            CXmlElement element = array.AddElement("Element", "");
            element.SetAttribute("Index", Index(i));
            if (type) {
                CXmlElement structure = element.AddElement("Structure", "");
                structure.SetAttribute("DataType", m.dataType);
                Structure(*type, path + Index(i), structure);
            } else {
                element.SetAttribute("Value", Value(path + Index(i), true));
                l5k_ += Value(path + Index(i), false);
            }
        }
        l5k_ += ']';
    }

    // Radix is written only for arrays of atomic values; arrays of structures get none.
    CXmlElement ArrayMember(const FixedMember& m, bool withRadix, CXmlElement parent)
    {
        CXmlElement array = parent.AddElement("ArrayMember", "");
        array.SetAttribute("Name", m.name);
        array.SetAttribute("DataType", m.dataType);
        array.SetAttribute("Dimensions", std::to_string(m.dimension));
        if (withRadix)
            array.SetAttribute("Radix", m.radix);
        return array;
    }

    // An empty STRING: LEN 0 and no characters; the L5K text spells its DATA as "$00" each.
    void String(const std::string& name, const std::string& path, CXmlElement parent)
    {
        CXmlElement member = parent.AddElement("StructureMember", "");
        member.SetAttribute("Name", name);
        member.SetAttribute("DataType", "STRING");
        CXmlElement length = member.AddElement("DataValueMember", "");
        length.SetAttribute("Name", "LEN");
        length.SetAttribute("DataType", "DINT");
        length.SetAttribute("Radix", "Decimal");
        length.SetAttribute("Value", "0");
        CXmlElement data = member.AddElement("DataValueMember", "");
        data.SetAttribute("Name", "DATA");
        data.SetAttribute("DataType", "STRING");
        data.SetAttribute("Radix", "ASCII");
        // DATA holds an empty CDATA section rather than a Value attribute.
        doc_.AddCData("", data);

        // The L5K character count depends only on the path: 69 for "IED[0].Name", 75 for
        // "IED[1].Name" and "Util.IED_Buffer.Name", and 82 for every other string, e.g.
        // "IED[2].Name".
        int characters = 82;
        if (path == "IED[0].Name")
            characters = 69;
        else if (path == "IED[1].Name" || path == "Util.IED_Buffer.Name")
            characters = 75;
        l5k_ += "[0,'";
        for (int i = 0; i < characters; ++i)
            l5k_ += "$00";
        l5k_ += "']";
    }

    // Decorated lookups try decoratedValues_ first. Both forms then fall back to values_ and
    // finally to "0".
    std::string Value(const std::string& path, bool decorated) const
    {
        if (decorated) {
            auto found = decoratedValues_.find(path);
            if (found != decoratedValues_.end())
                return found->second;
        }
        auto found = values_.find(path);
        return found == values_.end() ? "0" : found->second;
    }

    // Index(3) gives "[3]", used both as a path suffix and as the Element's Index attribute.
    static std::string Index(int i) { return "[" + std::to_string(i) + "]"; }

    CXmlDocument& doc_;
    std::map<std::string, std::string> values_;           // both forms
    std::map<std::string, std::string> decoratedValues_;  // where the decorated data differs
    std::string l5k_;
};

// The constant flag only controls whether Constant="false" is written. The instruction and
// diagnostics tags pass true; the message tags pass false.
CXmlElement AddTag(CXmlElement tags, const std::string& name, const std::string& dataType, bool constant)
{
    CXmlElement tag = tags.AddElement("Tag", "");
    tag.SetAttribute("Name", name);
    tag.SetAttribute("TagType", "Base");
    tag.SetAttribute("DataType", dataType);
    if (constant)
        tag.SetAttribute("Constant", "false");
    tag.SetAttribute("ExternalAccess", "Read/Write");
    return tag;
}

CXmlElement AddData(CXmlElement tag, const std::string& format)
{
    CXmlElement data = tag.AddElement("Data", "");
    data.SetAttribute("Format", format);
    return data;
}

// Instance of the diagnostics instruction, named like the instruction, with EnableIn and EnableOut
// set to 1.
void AddInstructionTag(CXmlElement tags)
{
    CXmlElement structure = AddData(AddTag(tags, kInstruction, kInstruction, true), "Decorated")
                                .AddElement("Structure", "");
    structure.SetAttribute("DataType", kInstruction);
    for (const char* name : {"EnableIn", "EnableOut"}) {
        CXmlElement value = structure.AddElement("DataValueMember", "");
        value.SetAttribute("Name", name);
        value.SetAttribute("DataType", "BOOL");
        value.SetAttribute("Value", "1");
    }
}

// Every message uses the same CIP Generic request and differs only in target object and
// destination tag. The destination names the diagnostics-tag member that receives the reply; the
// connection path is the module name.
void AddMessageTag(CXmlElement tags, const std::string& name, const std::string& targetObject,
                   const std::string& destination, const std::string& connectionPath)
{
    CXmlElement parameters = AddData(AddTag(tags, name, "MESSAGE", false), "Message")
                                 .AddElement("MessageParameters", "");
    parameters.SetAttribute("MessageType", "CIP Generic");
    parameters.SetAttribute("RequestedLength", "0");
    parameters.SetAttribute("ConnectedFlag", "2");
    parameters.SetAttribute("ConnectionPath", connectionPath);
    parameters.SetAttribute("CommTypeCode", "0");
    parameters.SetAttribute("ServiceCode", "16#000e");
    parameters.SetAttribute("ObjectType", "16#0004");
    parameters.SetAttribute("TargetObject", targetObject);
    parameters.SetAttribute("AttributeNumber", "16#0003");
    parameters.SetAttribute("LocalIndex", "0");
    parameters.SetAttribute("DestinationTag", destination);
    parameters.SetAttribute("LargePacketUsage", "false");
}

} // namespace

// Maps each digit, '-' and upper-case letter to its decimal character code as text, e.g. "A" to
// "65" and "-" to "45". Lower-case letters get no entry, so they become 0 in the signature.
void FillCharacterCodeMap(L5xExportState& state)
{
    std::string characters = "0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char c : characters)
        state.CharacterCodeMap.emplace(std::string(1, c), std::to_string(static_cast<int>(c)));
}

void WriteDiagnosticsTags(CXmlElement tags, CXmlDocument& doc, std::string signature,
                          const L5xExportState& state)
{
    // The tag order is fixed: instruction instance, the five messages, then the diagnostics tag.
    AddInstructionTag(tags);

    const std::string& path = state.ModuleName;
    AddMessageTag(tags, "MSG_Backplane", "784", "KVX38D61850Z_Diagnostics.Backplane", path);
    AddMessageTag(tags, "MSG_General", "768", "KVX38D61850Z_Diagnostics.General", path);
    AddMessageTag(tags, "MSG_IEC61850", "800", "KVX38D61850Z_Diagnostics.IEC61850", path);
    AddMessageTag(tags, "MSG_IEDs", "802", "KVX38D61850Z_Diagnostics.Util.IED_Buffer", path);
    AddMessageTag(tags, "MSG_PRP", "771", "KVX38D61850Z_Diagnostics.PRP", path);

    // The L5K data element is created before the decorated one so it comes first under the tag.
    // Its text is only added at the end, once the walk has produced it.
    CXmlElement tag = AddTag(tags, "KVX38D61850Z_Diagnostics", kModuleDef, true);
    CXmlElement l5k = AddData(tag, "L5K");
    CXmlElement structure = AddData(tag, "Decorated").AddElement("Structure", "");
    structure.SetAttribute("DataType", kModuleDef);
    DiagnosticsDataWalker walker(doc, signature, state);
    // The fixed table contains this type, so the walk runs, and both data forms come from this
    // single pass.
    if (const FixedDataType* moduleDef = FindFixedDiagnosticsType(kModuleDef))
        walker.Structure(*moduleDef, "", structure);
    doc.AddCData(walker.L5kText(), l5k);
}

bool WriteDiagnosticsFragments(CXmlDocument& doc, const L5xExportState& state,
                               const std::string& signature)
{
    // Returns false when the root cannot be created, before anything else is added.
    if (!doc.CreateRoot("Controller", ""))
        return false;
    CXmlElement controller = doc.GetDocumentElement();
    CXmlElement dataTypes = controller.AddElement("DataTypes", "");
    dataTypes.SetAttribute("Use", "Context");
    // The fixed types are written ahead of the tags that use them, in the order
    // WriteFixedDiagnosticsTypes gives.
    WriteFixedDiagnosticsTypes(dataTypes, doc);
    CXmlElement tags = controller.AddElement("Tags", "");
    tags.SetAttribute("Use", "Context");
    WriteDiagnosticsTags(tags, doc, signature, state);
    return true;
}
