/*
 * Tests ConnectionPacker, which places a module's GOOSE inputs, commands, tags and reports either
 * into fixed-size connections or into the explicit data list. It uses the type sizes and
 * alignments held in a ModuleConfigState. The helpers fill a state with basic types and typed
 * rows, and each test counts connections in one mode. The checks cover the count, its rounding,
 * the limit errors thrown as ErrorCode, and the list written back into the state. The path helpers
 * GetPathFc and PathSegmentPosition are checked at the end.
 */
#include "ConnectionPacker.h"
#include "ProjectCodes.h"

#include <gtest/gtest.h>

namespace {

// A state whose basic types are those of the module.
ModuleConfigState BasicState()
{
    ModuleConfigState state;
    for (auto [type, size, alignment] : std::initializer_list<std::tuple<const char*, int, int>>{
             {"BOOL", 1, 1}, {"INT", 2, 2}, {"REAL", 4, 4}, {"DINT", 4, 4}, {"DREAL", 8, 8}}) {
        // For these basic types, size and raw size are equal and the alignment equals the size.
        state.TypeSizes[type] = state.TypeRawSizes[type] = size;
        state.TypeAlignments[type] = alignment;
    }
    return state;
}

void AddGoose(ModuleConfigState& state, const std::string& type, int count)
{
    for (int i = 0; i < count; ++i) {
        // Names such as GINT0 are unique per type and index, so rows of different types never
        // collide in TagTypes.
        const std::string name = "G" + type + std::to_string(i);
        state.GooseRows.push_back({});
        state.GooseRows.back().tagName = name;
        state.TagTypes[name] = type;
    }
}

void AddCommands(ModuleConfigState& state, const std::string& type, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = "C" + type + std::to_string(i);
        state.CommandParents.push_back({name, "", type});
        state.TagTypes[name] = type;
    }
}

TEST(ConnectionPackerTests, ImageCapacities)
{
    struct Case {
        const char* type;
        bool input;
        int capacity;
    };
    // INT and REAL fill 496 bytes in both directions. The input side holds 61 DREALs and 254
    // BOOLs, where the output side holds 62 and 256.
    for (const Case& c : {Case{"INT", true, 248}, Case{"REAL", true, 124}, Case{"DREAL", true, 61},
                          Case{"BOOL", true, 254}, Case{"INT", false, 248}, Case{"REAL", false, 124},
                          Case{"DREAL", false, 62}, Case{"BOOL", false, 256}}) {
        for (int extra : {0, 1}) {
            SCOPED_TRACE(std::string(c.type) + (c.input ? " input " : " output ") + std::to_string(extra));
            ModuleConfigState state = BasicState();
            (c.input ? AddGoose : AddCommands)(state, c.type, c.capacity + extra);
            IPackingSink sink;
            // At capacity the count is 2; one item more needs a third connection.
            EXPECT_EQ(ConnectionPacker(state).CountInputConnections(1, "conf", sink), 2 + extra);
        }
    }
}

TEST(ConnectionPackerTests, LimitsAndRounding)
{
    auto count = [](int highPriority, int normal) {
        ModuleConfigState state = BasicState();
        // Each normal row is a command tag of the 300-byte BIG type.
        state.TypeRawSizes["BIG"] = 300;
        // 61 DREAL GOOSE rows fill one connection, so highPriority counts full high-priority
        // connections.
        AddGoose(state, "DREAL", 61 * highPriority);
        for (int i = 0; i < normal; ++i) {
            state.TagRows.push_back({});
            state.TagRows.back().tagName = "N" + std::to_string(i);
            state.TagRows.back().doType = "BIG";
            state.TagRows.back().isCmdTag = 1;
        }
        IPackingSink sink;
        return ConnectionPacker(state).ComputeConnectionCount(sink);
    };
    EXPECT_EQ(count(0, 0), 1);
    // 55 high-priority connections round to 100, and adding 170 BIG command rows gives 225.
    EXPECT_EQ(count(55, 0), 100);
    EXPECT_EQ(count(55, 170), 225);
    // One step past either limit throws the matching ErrorCode instead of returning a count.
    try {
        count(56, 0);
        ADD_FAILURE();
    } catch (ErrorCode code) {
        EXPECT_EQ(code, ErrorCode::HighPriorityConnectionLimit);
    }
    try {
        count(55, 171);
        ADD_FAILURE();
    } catch (ErrorCode code) {
        EXPECT_EQ(code, ErrorCode::ConnectionLimit);
    }
    // 2 to 5 become 5, while 26 rounds up to 50, 101 to 125 and 201 to 225.
    const std::pair<int, int> rounding[] = {{0, 1}, {1, 1}, {2, 5}, {5, 5}, {26, 50}, {101, 125}, {201, 225}};
    for (auto [total, rounded] : rounding)
        EXPECT_EQ(ConnectionPacker::RoundConnectionCount(total), rounded) << total;
}

TEST(ConnectionPackerTests, ExplicitDataListOrderAndUnfittableItem)
{
    ModuleConfigState state = BasicState();
    state.TypeSizes["STRING32"] = state.TypeRawSizes["STRING32"] = 32;
    state.TypeSizes["WithText"] = state.TypeRawSizes["WithText"] = 36;
    state.TypeMemberTypes["WithText"] = {"v_REAL", "d_STRING32"};
    state.TypeMemberNames["WithText"] = {"v", "d"};
    state.TypeSizes["Huge"] = state.TypeRawSizes["Huge"] = 498;
    state.TypeAlignments["Huge"] = state.TypeAlignments["WithText"] = 4;
    state.TypeMemberNames["Huge"] = {"a"};
    // The STRING32 and Huge GOOSE tags, the text-bearing command tag T and the STRING32 report go
    // to the explicit list. The REAL GOOSE tag and the DC path stay out of it.
    AddGoose(state, "STRING32", 1);
    AddGoose(state, "Huge", 1);
    AddGoose(state, "REAL", 1);
    state.GooseRows.push_back({});
    state.GooseRows.back().tagName = "IED1$LD0$LLN0$DC$NamPlt$vendor";
    state.TagTypes[state.GooseRows.back().tagName] = "REAL";
    state.TagRows.push_back({});
    state.TagRows.back().tagName = "T";
    state.TagRows.back().doType = "WithText";
    state.TagRows.back().isCmdTag = 1;
    state.ReportRows.push_back({});
    state.ReportRows.back().tagName = "R";
    state.ReportRows.back().doType = "STRING32";

    IPackingSink sink;
    ConnectionPacker packer(state);
    EXPECT_EQ(packer.ComputeConnectionCount(sink), 1);
    EXPECT_TRUE(state.HasInputConnections);
    EXPECT_FALSE(state.HasCommandConnections);
    // GOOSE entries come first, then tags, then reports. Structured types appear as their member
    // paths taken from TypeMemberNames, so T becomes T.v and T.d.
    EXPECT_EQ(state.ExplicitDataList,
              (std::vector<std::string>{"GSTRING320", "GHuge0.a", "T.v", "T.d", "R"}));

    // Another mode counts the same and leaves the list as it is.
    state.ExplicitDataList = {"kept"};
    // Counting in another mode leaves the explicit list alone, which is why the placeholder value
    // survives.
    EXPECT_EQ(packer.CountInputConnections(1, "", sink), 2);
    EXPECT_EQ(packer.CountOutputConnections(2, "", sink), 1);
    EXPECT_EQ(state.ExplicitDataList, std::vector<std::string>{"kept"});
}

TEST(ConnectionPackerTests, PathFcAndControlSegments)
{
    // The FC is the fourth segment, and it is returned only when more segments follow it.
    EXPECT_EQ(GetPathFc("IED1$LD0$LLN0$DC$NamPlt$vendor"), "DC");
    EXPECT_EQ(GetPathFc("IED1$LD0$LLN0$DC"), "");
    // The result is the character offset of the first whole-segment match that has a $ on both
    // sides: "A$Oper$ctlVal" gives 2 and "A$B$Oper$Oper$c" gives 4. A match at either end, or a
    // longer segment such as OperX, gives -1.
    const std::pair<const char*, int> segments[] = {
        {"A$Oper$ctlVal", 2}, {"A$OperX$ctlVal", -1}, {"Oper$x$y", -1}, {"A$B$Oper", -1}, {"A$B$Oper$Oper$c", 4}};
    for (auto [path, position] : segments) {
        EXPECT_EQ(PathSegmentPosition(path, "Oper"), position) << path;
        EXPECT_EQ(FindPathSegment(path, "Oper"), position >= 0) << path;
    }
}

}  // namespace
