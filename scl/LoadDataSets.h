#pragma once
// The datasets of one logical node (LN0 or LN) of an SCL document.
#include "CSclObjectMap.h"

#include <pugixml.hpp>

#include <string>

// The key of a dataset, and of a control block's dataset: ldInst_lnName_dsName.
std::string DataSetKey(const std::string& ldInst, const std::string& lnName, const std::string& dsName);

// Registers one CDataSet per "DataSet" child of the node, keyed ldInst_lnName_name, with one FCDA
// record per "FCDA" child in document order. A later dataset of the same key replaces the earlier.
void LoadDataSets(const pugi::xml_node& lnNode, CSclObjectMap& datasets, const std::string& lnName,
                  const std::string& ldInst);
