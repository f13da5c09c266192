#pragma once
// An Add-On Instruction of the Logix file as data, and the one writer of its element.
#include "CXmlDocument.h"
#include "CXmlElement.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

using AoiAttributes = std::vector<std::pair<std::string, std::string>>;

struct AoiParameter {
    AoiAttributes attributes;  // in the order written
    std::string description;   // empty: none
};

// A value of the decorated default data: a DataValue, or a DataValueMember of a Structure (an
// empty radix is left out).
struct AoiValue {
    std::string name;
    std::string dataType;
    std::string radix;
    std::string value;
};

struct AoiLocalTag {
    AoiAttributes attributes;
    std::string l5k;                  // the L5K default data
    std::string structure;            // the decorated data's Structure type; empty: one DataValue
    std::vector<AoiValue> values;     // the DataValue (one) or the Structure's members
};

struct AoiRung {
    std::string comment;  // empty: none
    std::string text;
};

struct AoiDefinition {
    // The instruction's attributes; a value of kAoiNow is the local time when it is written.
    AoiAttributes attributes;
    std::string description;   // empty: none
    std::string revisionNote;  // empty: none
    std::vector<AoiParameter> parameters;
    std::vector<AoiLocalTag> localTags;
    std::vector<AoiRung> rungs;  // of the routine "Logic"
    std::vector<std::string> dependencies;  // data types
};

inline constexpr const char* kAoiNow = "\x01now";

// "2026-01-31T14:05:09.000Z" for that local time: the suffix is fixed, no zone conversion.
std::string FormatAoiDate(std::time_t time);

// The parameters every instruction starts with: EnableIn and EnableOut.
std::vector<AoiParameter> SystemAoiParameters();

// Appends the AddOnInstructionDefinition element of definition to section.
void WriteAoiDefinition(CXmlElement section, CXmlDocument& doc, const AoiDefinition& definition);
