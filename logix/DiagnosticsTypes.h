#pragma once
// The nine fixed data types of the module's diagnostics that every Logix file declares, as one
// table each, and their writers.
#include "CXmlDocument.h"
#include "CXmlElement.h"

#include <string>
#include <vector>

struct FixedMember {
    // A boolean member: written as a BIT in a hidden SINT host of its own, right before it.
    enum Kind { Plain, Bit };

    std::string name;
    std::string dataType;      // elementary type, "STRING" or another fixed type; "BIT" for bits
    int dimension = 0;         // element count; 0 for a scalar
    std::string radix;
    std::string description;   // empty: none
    Kind kind = Plain;
};

struct FixedDataType {
    std::string name;
    std::string description;   // empty: none
    std::vector<FixedMember> members;
    std::vector<std::string> dependencies;
};

// The nine types in the order the Logix file lists them.
const std::vector<FixedDataType>& FixedDiagnosticsTypes();
// One of the nine by name; null for any other name.
const FixedDataType* FindFixedDiagnosticsType(const std::string& name);
// The name of the hidden host of a bit at zero-based member position (hosts counted).
std::string BitHostName(const std::string& typeName, std::size_t position);

// Appends the DataType element of type to dataTypes.
void WriteFixedDataType(CXmlElement dataTypes, CXmlDocument& doc, const FixedDataType& type);

void WriteDiagnosticsBackplaneType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteDiagnosticsGeneralType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteDiagnosticsIec61850Type(CXmlElement dataTypes, CXmlDocument& doc);
void WriteDiagnosticsIedType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteDiagnosticsPollType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteDiagnosticsPrpType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteModuleDefType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteProjectSignatureType(CXmlElement dataTypes, CXmlDocument& doc);
void WriteUtilType(CXmlElement dataTypes, CXmlDocument& doc);

// The nine writers in their order.
void WriteFixedDiagnosticsTypes(CXmlElement dataTypes, CXmlDocument& doc);
