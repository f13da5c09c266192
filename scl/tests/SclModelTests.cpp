/*
 * Unit tests for the in-memory SCL model, with objects built directly and no XML read. They cover
 * a type map whose lookups use exact, case-sensitive names, DO and DA type records, and data sets
 * whose FCDA entries compose their own keys. They also cover an LD/LN/DO tree whose leaves
 * FindMembers filters by FCDA fields. Registering a name twice replaces the mapped entry, while
 * pointers handed out earlier stay readable.
 */
#include "CDAType.h"
#include "CDOType.h"
#include "CDataSet.h"
#include "CIED.h"
#include "CLDMap.h"
#include "CLNodeType.h"
#include "CSclObjectMap.h"

#include <gtest/gtest.h>

// FindDoType walks the declared DOs in insertion order and returns the type of the first match.
// The duplicate "Pos" keeps both entries (size 4), yet "DPC_T" wins. An unknown name, or one
// differing only in case, gives an empty string rather than an error.
TEST(SclModel, FindDoTypeGivesTheFirstDeclarationOrNothing)
{
    CSclObjectMap types;
    CLNodeType* xcbr = types.CreateLNodeType("XCBR_T", "XCBR");
    xcbr->AddDo("Mod", "INC_T");
    xcbr->AddDo("Beh", "INS_T");
    xcbr->AddDo("Pos", "DPC_T");
    xcbr->AddDo("Pos", "DPC_OTHER");
    EXPECT_EQ(xcbr->FindDoType("Pos"), "DPC_T");
    EXPECT_EQ(xcbr->FindDoType("Health"), "");
    EXPECT_EQ(xcbr->FindDoType("pos"), "");
    ASSERT_EQ(xcbr->GetDos().size(), 4u);
    EXPECT_EQ(xcbr->GetDos()[2]->name, "Pos");
    // LookupAs gives nullptr when the stored object has another type, and Lookup compares names
    // case-sensitively.
    EXPECT_EQ(types.LookupAs<CLNodeType>("XCBR_T"), xcbr);
    EXPECT_EQ(types.LookupAs<CDOType>("XCBR_T"), nullptr);
    EXPECT_EQ(types.Lookup("xcbr_t"), nullptr);
}

// The kind is compared exactly with "DA". Only then are bType, fc and count stored, so "SDO" and
// lowercase "da" lose them. Name, type and kind are kept for every member, and controlModel starts
// at -1.
TEST(SclModel, DoTypeMembersKeepTextsOnlyForDa)
{
    CDOType type("DPC_T");
    CDO_DOTYPE_MEM* da = type.AddMember("DA", "stVal", "", "Dbpos", "ST", "0");
    CDO_DOTYPE_MEM* sdo = type.AddMember("SDO", "sub", "SUB_T", "INT32", "ST", "3");
    CDO_DOTYPE_MEM* lower = type.AddMember("da", "x", "X_T", "INT32", "MX", "2");
    EXPECT_EQ(da->bType, "Dbpos");
    EXPECT_EQ(da->fc, "ST");
    EXPECT_EQ(da->count, "0");
    for (const CDO_DOTYPE_MEM* member : {sdo, lower}) {
        EXPECT_EQ(member->bType, "");
        EXPECT_EQ(member->fc, "");
        EXPECT_EQ(member->count, "");
    }
    EXPECT_EQ(sdo->name, "sub");
    EXPECT_EQ(sdo->type, "SUB_T");
    EXPECT_EQ(sdo->kind, "SDO");
    for (const auto& member : type.GetMembers())
        EXPECT_EQ(member->controlModel, -1);

    CDAType origin("Originator");
    // Argument order is name, bType, type, and the type may be empty.
    origin.AddBda("orCat", "Enum", "orCategory");
    origin.AddBda("orIdent", "Octet64", "");
    ASSERT_EQ(origin.GetBdas().size(), 2u);
    EXPECT_EQ(origin.GetBdas()[0]->type, "orCategory");
    EXPECT_EQ(origin.GetBdas()[1]->bType, "Octet64");
}

// doKey is prefix + doName + lnInst ("my" + "A" + "1" = "myA1"). lnName is prefix + lnClass +
// lnInst ("myMMXU1"). AddFcda leaves pathText empty.
TEST(SclModel, DataSetFcdaComposesItsKeys)
{
    CDataSet dataSet("LD0_LLN0_Meas", "measurements");
    _CFCDA* fcda = dataSet.AddFcda("A", "phsA.cVal", "MEAS", "my", "1", "MMXU", "MX");
    EXPECT_EQ(fcda->doName, "A");
    EXPECT_EQ(fcda->daName, "phsA.cVal");
    EXPECT_EQ(fcda->ldInst, "MEAS");
    EXPECT_EQ(fcda->prefix, "my");
    EXPECT_EQ(fcda->lnInst, "1");
    EXPECT_EQ(fcda->lnClass, "MMXU");
    EXPECT_EQ(fcda->fc, "MX");
    EXPECT_EQ(fcda->doKey, "myA1");
    EXPECT_EQ(fcda->lnName, "myMMXU1");
    EXPECT_EQ(fcda->pathText, "");
    EXPECT_EQ(dataSet.GetName(), "LD0_LLN0_Meas");
    EXPECT_EQ(dataSet.GetDesc(), "measurements");
}

// The count stays 1 after the second AddDataSet, but the test still reads through the first
// pointer. So a replaced object is not freed while its map lives.
TEST(SclModel, SecondRegistrationReplacesAndKeepsTheFirstAlive)
{
    // ASan checks that every object is freed exactly once.
    CSclObjectMap dataSets;
    CDataSet* first = dataSets.AddDataSet(std::make_unique<CDataSet>("LD0_LLN0_DS", "first"));
    first->AddFcda("Pos", "stVal", "LD0", "", "1", "XCBR", "ST");
    CDataSet* second = dataSets.AddDataSet(std::make_unique<CDataSet>("LD0_LLN0_DS", "second"));
    EXPECT_EQ(dataSets.LookupAs<CDataSet>("LD0_LLN0_DS"), second);
    EXPECT_EQ(dataSets.GetCount(), 1u);
    EXPECT_EQ(first->GetDesc(), "first");  // a record that took the pointer earlier still reads it

    CSclObjectMap ieds;
    ieds.CreateIed("IED1", "Maker", "T", "one");
    ieds.CreateIed("IED1", "Maker", "T", "two");
    ASSERT_NE(ieds.LookupAs<CIED>("IED1"), nullptr);
    EXPECT_EQ(ieds.LookupAs<CIED>("IED1")->desc, "two");

    CLDMap lds;
    // The chain creates LD0/LLN0/Mod with one leaf, so the next check can show it vanish.
    lds.CreateLD("LD0")->CreateLN("LLN0")->AddDo("Mod")->AddDa("IED1LD0", "LLN0$ST$Mod$stVal", "ST", "stVal", "Enum");
    // CreateLD with an existing name starts a fresh, empty LD, and the LLN0 made before is no
    // longer found there.
    CLD* again = lds.CreateLD("LD0");
    EXPECT_EQ(lds.Lookup("LD0"), again);
    EXPECT_EQ(again->Lookup("LLN0"), nullptr);
}

namespace {

// LD0/XCBR1 with DO Pos and LD0/MMXU1 with DO A, leaves as the tree fill records them.
void FillLeaves(CLDMap& map)
{
    map.SetIedName("IED1");
    CLD* ld = map.CreateLD("LD0");
    CLN* xcbr = ld->CreateLN("XCBR1");
    _DO_ENTRY* pos = xcbr->AddDo("Pos");
    // "q.validity" sits beside the near miss "qx", so a request for "q" can be seen to match whole
    // dotted segments only.
    for (const char* dotted : {"stVal", "q", "q.validity", "qx", "t"})
        pos->AddDa("IED1LD0", std::string("XCBR1$ST$Pos$") + dotted, "ST", dotted, "x");
    // This repeats the leaf "q" under lowercase fc "st", so an FC compare that ignored case would
    // pick it up.
    pos->AddDa("IED1LD0", "XCBR1$st$Pos$q", "st", "q", "x");
    pos->AddDa("IED1LD0", "XCBR1$CO$Pos$Oper$ctlVal", "CO", "Oper.ctlVal", "BOOLEAN");
    // "subx" and "xsub" are decoys for the DO path "Pos.sub". The cases below show which of them
    // it selects.
    for (const char* dotted : {"sub.stVal", "sub.q", "subx.stVal", "xsub.stVal"})
        pos->AddDa("IED1LD0", std::string("XCBR1$ST$Pos$") + dotted, "ST", dotted, "x");
    _DO_ENTRY* beh = xcbr->AddDo("Beh");
    beh->AddDa("IED1LD0", "XCBR1$ST$Beh$stVal", "ST", "stVal", "Enum");
    // The LN name carries prefix "my", so an FCDA must give prefix "my" to reach it. The case with
    // an empty prefix finds nothing.
    CLN* mmxu = ld->CreateLN("myMMXU1");
    _DO_ENTRY* a = mmxu->AddDo("A");
    for (const char* dotted : {"phsA.cVal.mag.f", "phsB.cVal.mag.f", "phsA.q"})
        a->AddDa("IED1LD0", std::string("myMMXU1$MX$A$") + dotted, "MX", dotted, "FLOAT32");
}

// Joins each leaf's dottedName with single spaces, so a whole result list, order included,
// compares as one string.
std::string Dotted(const std::vector<_DA_ENTRY>& leaves)
{
    std::string text;
    for (const auto& leaf : leaves)
        text += (text.empty() ? "" : " ") + leaf.dottedName;
    return text;
}

}  // namespace

TEST(SclModel, FindMembersSelectsTheLeavesOfAnFcda)
{
    CLDMap map;
    FillLeaves(map);
    struct Case {
        const char* ldInst;
        const char* prefix;
        const char* lnClass;
        const char* lnInst;
        const char* doName;
        const char* daName;
        const char* fc;
        const char* expected;
    };
    // FC is matched exactly, and an empty daName takes every leaf of the DO under that FC. An
    // empty doName reaches both Pos and Beh ("stVal stVal"). A wrong LD, LN instance or DO gives
    // nothing.
    const Case cases[] = {
        {"LD0", "", "XCBR", "1", "Pos", "q", "ST", "q q.validity"},
        {"LD0", "", "XCBR", "1", "Pos", "", "ST", "stVal q q.validity qx t sub.stVal sub.q subx.stVal xsub.stVal"},
        {"LD0", "", "XCBR", "1", "Pos", "q", "st", "q"},
        {"LD0", "", "XCBR", "1", "Pos", "Q", "ST", ""},
        {"LD0", "", "XCBR", "1", "Pos.sub", "", "ST", "sub.stVal sub.q xsub.stVal"},
        {"LD0", "", "XCBR", "1", "Pos.sub", "stVal", "ST", "sub.stVal xsub.stVal"},
        {"LD0", "", "XCBR", "1", "Pos", "Oper.ctlVal", "CO", "Oper.ctlVal"},
        {"LD0", "", "XCBR", "1", "Pos", "Oper", "CO", "Oper.ctlVal"},
        {"LD0", "", "XCBR", "1", "", "stVal", "ST", "stVal stVal"},
        {"LD0", "my", "MMXU", "1", "A", "phsA", "MX", "phsA.cVal.mag.f phsA.q"},
        {"LD0", "my", "MMXU", "1", "A", "cVal.mag", "MX", "phsA.cVal.mag.f phsB.cVal.mag.f"},
        {"LD0", "", "MMXU", "1", "A", "", "MX", ""},
        {"LD1", "", "XCBR", "1", "Pos", "", "ST", ""},
        {"LD0", "", "XCBR", "2", "Pos", "", "ST", ""},
        {"LD0", "", "XCBR", "1", "Health", "", "ST", ""},
    };
    for (const auto& c : cases) {
        // Labels any failure with the DO, DA and FC of the case.
        SCOPED_TRACE(std::string(c.doName) + " / " + c.daName + " / " + c.fc);
        std::vector<_DA_ENTRY> out;
        map.FindMembers(out, c.ldInst, c.prefix, c.lnClass, c.lnInst, c.doName, c.daName, c.fc);
        EXPECT_EQ(Dotted(out), c.expected);
    }

    // Appends by value, after what the list held.
    std::vector<_DA_ENTRY> out(1);
    // The list starts with one default entry, and the match lands at index 1. So FindMembers
    // appends by copying domain, referencePath and bType, without clearing what was there.
    map.FindMembers(out, "LD0", "", "XCBR", "1", "Pos", "stVal", "ST");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].referencePath, "XCBR1$ST$Pos$stVal");
    EXPECT_EQ(out[1].domain, "IED1LD0");
    EXPECT_EQ(out[1].bType, "x");
}

// An empty request matches everything. Otherwise the request must equal the dotted name or be
// followed in it by a '.'. So "q" matches "q" and "q.validity" but not "qx", "x.q", "Q" or "". A
// request longer than the name never matches.
TEST(SclModel, MatchDaPath)
{
    struct Case {
        const char* requested;
        const char* dotted;
        bool match;
    };
    const Case cases[] = {
        {"", "anything.at.all", true}, {"q", "q", true},           {"q", "q.validity", true},
        {"q", "qx", false},            {"q", "x.q", false},        {"mag", "mag.f", true},
        {"mag.f", "mag", false},       {"cVal", "cVal.mag.f", true}, {"q", "Q", false},
        {"q", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLDMap::MatchDaPath(c.requested, c.dotted), c.match) << c.requested << " / " << c.dotted;
}
