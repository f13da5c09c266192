/*
 * Turns an AoiDefinition into a nested AddOnInstructionDefinition element through CXmlElement and
 * CXmlDocument calls, in this order: attributes, optional Description and RevisionNote,
 * Parameters, LocalTags, one Routines/Routine named Logic with numbered rungs, then Dependencies.
 * Free text is added as CDATA, which needs the document as well as the element, so the document is
 * passed alongside every element. Attribute values equal to kAoiNow become the current local time
 * when they are written, so two writes of the same definition can differ. WriteAoiDefinition
 * writes parameters only as given, so EnableIn and EnableOut from SystemAoiParameters appear only
 * if the caller puts them in the list.
 */
#include "AoiDefinition.h"

#include <cstdio>

namespace {

// Pairs are written in vector order. The kAoiNow match compares string contents, and each match
// reads the clock on its own, so two such attributes can differ if a second passes between them.
void SetAttributes(CXmlElement element, const AoiAttributes& attributes)
{
    for (const auto& [name, value] : attributes)
        element.SetAttribute(name, value == kAoiNow ? FormatAoiDate(std::time(nullptr)) : value);
}

// Creates an empty element and hands its text to the document as a CDATA child. It returns the
// element so the caller can add attributes, as the L5K DefaultData does.
CXmlElement AddWithCData(CXmlElement parent, CXmlDocument& doc, const char* name, const std::string& text)
{
    CXmlElement element = parent.AddElement(name, "");
    doc.AddCData(text, element);
    return element;
}

// Attributes go in the order Name, DataType, Radix, Value. Name is written only for named
// Structure members, and Radix only when it is non-empty.
void AddValue(CXmlElement parent, const char* element, const AoiValue& value, bool named)
{
    CXmlElement added = parent.AddElement(element, "");
    if (named)
        added.SetAttribute("Name", value.name);
    added.SetAttribute("DataType", value.dataType);
    if (!value.radix.empty())
        added.SetAttribute("Radix", value.radix);
    added.SetAttribute("Value", value.value);
}

// Every system parameter is a hidden, optional, read-only BOOL; only the name, usage and
// description differ.
AoiParameter SystemParameter(const char* name, const char* usage, const char* description)
{
    return {{{"Name", name},
             {"TagType", "Base"},
             {"DataType", "BOOL"},
             {"Usage", usage},
             {"Radix", "Decimal"},
             {"Required", "false"},
             {"Visible", "false"},
             {"ExternalAccess", "Read Only"}},
            description};
}

} // namespace

// tm_year counts from 1900 and tm_mon from 0, hence the additions; e.g. tm_mon 0 prints as 01.
// Milliseconds are always written as 000.
std::string FormatAoiDate(std::time_t time)
{
    std::tm local {};
    localtime_r(&time, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::vector<AoiParameter> SystemAoiParameters()
{
    return {SystemParameter("EnableIn", "Input", "Enable Input - System Defined Parameter"),
            SystemParameter("EnableOut", "Output", "Enable Output - System Defined Parameter")};
}

void WriteAoiDefinition(CXmlElement section, CXmlDocument& doc, const AoiDefinition& definition)
{
    CXmlElement aoi = section.AddElement("AddOnInstructionDefinition", "");
    SetAttributes(aoi, definition.attributes);
    if (!definition.description.empty())
        AddWithCData(aoi, doc, "Description", definition.description);
    if (!definition.revisionNote.empty())
        AddWithCData(aoi, doc, "RevisionNote", definition.revisionNote);

    // Parameters, LocalTags, Routines and Dependencies are each added even when their lists are
    // empty.
    CXmlElement parameters = aoi.AddElement("Parameters", "");
    for (const AoiParameter& p : definition.parameters) {
        CXmlElement parameter = parameters.AddElement("Parameter", "");
        SetAttributes(parameter, p.attributes);
        if (!p.description.empty())
            AddWithCData(parameter, doc, "Description", p.description);
    }

    CXmlElement localTags = aoi.AddElement("LocalTags", "");
    for (const AoiLocalTag& t : definition.localTags) {
        CXmlElement tag = localTags.AddElement("LocalTag", "");
        SetAttributes(tag, t.attributes);
        // Each local tag gets two DefaultData children: first the L5K text as CDATA, then the
        // Decorated form. Format is set on the element that AddWithCData returns.
        AddWithCData(tag, doc, "DefaultData", t.l5k).SetAttribute("Format", "L5K");
        CXmlElement decorated = tag.AddElement("DefaultData", "");
        decorated.SetAttribute("Format", "Decorated");
        // Without a structure type, the values go straight under DefaultData as unnamed DataValue
        // elements. With one, they become named DataValueMember elements inside a Structure.
        if (t.structure.empty()) {
            for (const AoiValue& v : t.values)
                AddValue(decorated, "DataValue", v, false);
        } else {
            CXmlElement structure = decorated.AddElement("Structure", "");
            structure.SetAttribute("DataType", t.structure);
            for (const AoiValue& v : t.values)
                AddValue(structure, "DataValueMember", v, true);
        }
    }

    CXmlElement routine = aoi.AddElement("Routines", "").AddElement("Routine", "");
    routine.SetAttribute("Name", "Logic");
    routine.SetAttribute("Type", "RLL");
    CXmlElement content = routine.AddElement("RLLContent", "");
    // Rungs are numbered from 0 in list order, and every rung gets Type N.
    int number = 0;
    for (const AoiRung& r : definition.rungs) {
        CXmlElement rung = content.AddElement("Rung", "");
        rung.SetAttribute("Number", std::to_string(number++));
        rung.SetAttribute("Type", "N");
        if (!r.comment.empty())
            AddWithCData(rung, doc, "Comment", r.comment);
        // Text is always written, even when empty, unlike Comment.
        AddWithCData(rung, doc, "Text", r.text);
    }

    CXmlElement dependencies = aoi.AddElement("Dependencies", "");
    for (const std::string& name : definition.dependencies) {
        CXmlElement dependency = dependencies.AddElement("Dependency", "");
        dependency.SetAttribute("Type", "DataType");
        dependency.SetAttribute("Name", name);
    }
}
