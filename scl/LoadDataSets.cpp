/*
 * Builds the CDataSet objects of one logical node from its DataSet and FCDA children and hands
 * each one to the CSclObjectMap under its key.
 */
#include "LoadDataSets.h"

#include "CDataSet.h"
#include "SclXml.h"

std::string DataSetKey(const std::string& ldInst, const std::string& lnName, const std::string& dsName)
{
    // The parts are joined with underscores. For example, ldInst "LD0", lnName "LLN0" and dsName
    // "Meas" give "LD0_LLN0_Meas".
    return ldInst + "_" + lnName + "_" + dsName;
}

void LoadDataSets(const pugi::xml_node& lnNode, CSclObjectMap& datasets, const std::string& lnName,
                  const std::string& ldInst)
{
    for (pugi::xml_node dataSet : lnNode.children("DataSet")) {
        // The dataset's own name gets the device instance and LN name in front, so same-named
        // datasets of different nodes get different keys.
        auto created = std::make_unique<CDataSet>(DataSetKey(ldInst, lnName, GetXmlAttribute(dataSet, "name")),
                                                  GetXmlAttribute(dataSet, "desc"));
        for (pugi::xml_node fcda : dataSet.children("FCDA")) {
            // Each FCDA is appended in document order. Its ldInst comes from the FCDA itself, not
            // from the ldInst of the enclosing device.
            created->AddFcda(GetXmlAttribute(fcda, "doName"), GetXmlAttribute(fcda, "daName"),
                             GetXmlAttribute(fcda, "ldInst"), GetXmlAttribute(fcda, "prefix"),
                             GetXmlAttribute(fcda, "lnInst"), GetXmlAttribute(fcda, "lnClass"),
                             GetXmlAttribute(fcda, "fc"));
        }
        // Ownership moves to the map, and created is empty afterwards.
        datasets.AddDataSet(std::move(created));
    }
}
