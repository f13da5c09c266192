/*
 * Builds a dataset and appends FCDA members it owns, in call order.
 */
#include "CDataSet.h"

CDataSet::CDataSet(std::string name, std::string desc) : name_(std::move(name)), desc_(std::move(desc)) {}

_CFCDA* CDataSet::AddFcda(const std::string& doName, const std::string& daName, const std::string& ldInst,
                          const std::string& prefix, const std::string& lnInst, const std::string& lnClass,
                          const std::string& fc)
{
    auto fcda = std::make_unique<_CFCDA>();
    fcda->ldInst = ldInst;
    fcda->prefix = prefix;
    fcda->lnInst = lnInst;
    fcda->lnClass = lnClass;
    fcda->doName = doName;
    fcda->daName = daName;
    fcda->fc = fc;
    // The derived keys join the parts without separators. For example, prefix "", lnClass "XCBR",
    // lnInst "1" gives lnName "XCBR1", the same form FindMembers uses to look up an LN in its LD.
    fcda->doKey = prefix + doName + lnInst;
    fcda->lnName = prefix + lnClass + lnInst;
    members_.push_back(std::move(fcda));
    return members_.back().get();
}
