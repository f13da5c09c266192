/*
 * Helpers that each write one self-closing Member element through CQorXml (Reserved writes a whole
 * Members block). Attributes are passed as one flat list: the element name, then name/value pairs.
 * Pads are hidden SINT or DINT members named Pad<n> or DintPad<n>, so callers keep their own
 * counters to keep names distinct. A BIT has no storage of its own: Bit aims its Target at bit 0
 * of a hidden SINT host, which BitHost writes under the same number, so the two are called in
 * pairs with matching numbers.
 */
#pragma once
// The "Member" forms of the add-on profile's tag definitions.
#include "CQorXml.h"

#include <string>

namespace AopTagMembers {

using Dravken::Formats::CQorXml;

inline void Plain(CQorXml& xml, const std::string& type, const std::string& name,
                  const std::string& radix = "Decimal")
{
    xml.WriteEmptyElementAttributes({"Member", "DataType", type, "Name", name, "Radix", radix});
}

inline void PadByte(CQorXml& xml, int number)
{
    xml.WriteEmptyElementAttributes(
        {"Member", "DataType", "SINT", "Name", "Pad" + std::to_string(number), "Radix", "Decimal", "Hidden", "true"});
}

inline void PadWord(CQorXml& xml, int number)
{
    xml.WriteEmptyElementAttributes(
        {"Member", "DataType", "DINT", "Name", "DintPad" + std::to_string(number), "Radix", "Decimal", "Hidden", "true"});
}

// BitHost and Bit both take the host name from here, so host 3 gives ZZZZZZZZZZDI3 on both sides.
inline std::string HostName(int number)
{
    return "ZZZZZZZZZZDI" + std::to_string(number);
}

// A hidden byte that holds one bit; hidden is "true", or "True" among publication members.
inline void BitHost(CQorXml& xml, int number, const char* hidden = "true")
{
    xml.WriteEmptyElementAttributes(
        {"Member", "DataType", "SINT", "Name", HostName(number), "Radix", "Decimal", "Hidden", hidden});
}

inline void Bit(CQorXml& xml, const std::string& name, int host, const std::string& radix = "Decimal",
                const std::string& type = "BIT")
{
    xml.WriteEmptyElementAttributes(
        {"Member", "DataType", type, "Name", name, "Radix", radix, "Target", HostName(host), "BitNumber", "0"});
}

inline void ByteArray(CQorXml& xml, const std::string& name, const std::string& dimension = "64",
                      const std::string& radix = "Decimal")
{
    xml.WriteEmptyElementAttributes(
        {"Member", "DataType", "USINT", "Name", name, "Dimension", dimension, "Radix", radix});
}

// An output tag's single member, a SINT named Reserved; unlike the pads it is not hidden.
inline void Reserved(CQorXml& xml)
{
    xml.WriteStartElement("Members");
    xml.WriteEmptyElementAttributes({"Member", "DataType", "SINT", "Name", "Reserved", "Radix", "Decimal"});
    xml.WriteFullEndElement();
}

// The 500-element SINT array used where an input tag gets no laid-out members.
inline void InputData(CQorXml& xml)
{
    xml.WriteEmptyElementAttributes({"Member", "DataType", "SINT", "Dimension", "500", "Name", "Data", "Radix", "Decimal"});
}

}  // namespace AopTagMembers
