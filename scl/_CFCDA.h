#pragma once
// An FCDA entry: one functionally constrained data reference of a dataset. The project archive
// stores the first six texts; the rest come from the FCDA element.
#include <string>

struct _CFCDA {
    std::string text1;
    std::string text2;
    std::string pathText;     // prefix+lnClass+lnInst$fc$doName[$daName], set by the GOOSE member pass
    std::string datasetText;  // the dataset's name, set by the same pass
    std::string text5;
    std::string text6;
    std::string ldInst;
    std::string prefix;
    std::string lnInst;
    std::string lnClass;
    std::string doName;
    std::string daName;
    std::string fc;
    std::string doKey;   // prefix + doName + lnInst
    std::string lnName;  // prefix + lnClass + lnInst
};
