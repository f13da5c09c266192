#pragma once
// One functionally constrained data reference (FCDA) of a dataset, as the document's FCDA list and
// the SCL datasets keep it.
#include <string>

struct _CFCDA {
    std::string text1;
    std::string text2;
    std::string pathText;     // prefix + lnClass + lnInst + "$" + fc + "$" + doName [+ "$" + daName]
    std::string datasetText;  // name of the dataset
    std::string text5;
    std::string text6;
    std::string ldInst;
    std::string prefix;
    std::string lnInst;
    std::string lnClass;
    std::string doName;
    std::string daName;
    std::string fc;
    std::string doKey;        // prefix + doName + lnInst
    std::string lnName;       // prefix + lnClass + lnInst
};
