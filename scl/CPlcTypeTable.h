#pragma once
// Register lengths and default PLC types of IEC 61850 basic types, and the PLC type names offered
// by the mapping tool. Built complete on construction; users keep one for one operation.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPlcTypeTable {
public:
    struct _PLC_TYPE_ROW {
        std::string basicType;
        std::vector<std::string> plcTypes;
        int32_t registerLength = 0;
        int32_t secondLength = 0;
        int32_t thirdLength = 0;
        std::string defaultPlcType;
    };

    CPlcTypeTable();

    // The register length of the basic type's row and its default PLC type; 0 and "" when the
    // table has no row for the name (no message). Names are compared exactly.
    int32_t GetModbusLength(const std::string& basicType, std::string& defaultPlcType) const;

    // The PLC type choice of the mapping tool, a fresh list on each call.
    static std::vector<std::string> GetPlcTypeNames();

    // Every row, by basic type name.
    const std::map<std::string, _PLC_TYPE_ROW>& Rows() const { return rows_; }

private:
    std::map<std::string, _PLC_TYPE_ROW> rows_;
};
