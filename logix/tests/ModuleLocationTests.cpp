// The module location from the add-on profile's module extension, and what the diagnostics
// messages make of it.
#include "DiagnosticsTags.h"
#include "LogixTestSupport.h"
#include "ModuleLocation.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with no registered extension and no profile folder, and the registration and
// variable are put back at the end; state collects what the lookups find.
class ModuleLocation : public ::testing::Test {
protected:
    // The ConnectionPath of the five messages written from state.
    std::vector<std::string> ConnectionPaths()
    {
        FillCharacterCodeMap(state);
        // Each call writes a fresh document from the current state, so the paths reflect the
        // latest lookup.
        CXmlDocument doc;
        EXPECT_TRUE(WriteDiagnosticsFragments(doc, state, "0A1B2C3D-0000-4000-8000-00000000ABCD"));
        std::vector<std::string> paths;
        for (pugi::xpath_node p : doc.GetDocumentElement().Node().select_nodes("//MessageParameters"))
            paths.push_back(p.node().attribute("ConnectionPath").value());
        return paths;
    }
    void ExpectTexts(const std::string& location, const std::string& slot, const std::string& name)
    {
        EXPECT_EQ(state.ModuleLocation, location);
        EXPECT_EQ(state.ModuleSlot, slot);
        EXPECT_EQ(state.ModuleName, name);
    }

    // Declared before state, so state, and its reference to any extension, goes first at teardown
    // and the registration is cleared after it.
    ScopedNoModuleExtension noExtension;
    L5xExportState state;
};

TEST_F(ModuleLocation, DefaultsWithoutExtensionAndTheProfileTextsWithOne)
{
    // With nothing registered, attaching fails but reading still succeeds with the default texts.
    EXPECT_FALSE(AttachModuleExtension(state));
    EXPECT_TRUE(ReadModuleLocation(state));
    EXPECT_FALSE(state.ModuleExtension);
    ExpectTexts("Local", "1", "KVX38D61850Z");
    EXPECT_EQ(ConnectionPaths(), std::vector<std::string>(5, "KVX38D61850Z"));

    // Once an extension is registered, the next read asks it once and every message's connection
    // path becomes the reported name.
    auto fake = std::make_shared<FakeModuleExtension>("Rack2", "3", "MyMod");
    RegisterModuleExtension(fake);
    EXPECT_TRUE(ReadModuleLocation(state));
    EXPECT_EQ(state.ModuleExtension, fake);
    EXPECT_EQ(fake->calls, 1);
    ExpectTexts("Rack2", "3", "MyMod");
    EXPECT_EQ(ConnectionPaths(), std::vector<std::string>(5, "MyMod"));

    // The profile closed: the next lookup finds nothing and the defaults stand again.
    RegisterModuleExtension(nullptr);
    EXPECT_TRUE(ReadModuleLocation(state));
    EXPECT_FALSE(state.ModuleExtension);
    // The state dropped its reference as well as the registry; only the test still holds one.
    EXPECT_EQ(fake.use_count(), 1);
    ExpectTexts("Local", "1", "KVX38D61850Z");
    EXPECT_EQ(ConnectionPaths(), std::vector<std::string>(5, "KVX38D61850Z"));
}

TEST_F(ModuleLocation, TwoLookupsHoldOneReference)
{
    std::weak_ptr<FakeModuleExtension> watch;
    {
        // The inner scope drops the test's own pointer, so only the registry and the state can
        // keep the extension alive.
        auto fake = std::make_shared<FakeModuleExtension>("Local", "1", "KVX38D61850Z");
        watch = fake;
        RegisterModuleExtension(fake);
    }
    // A second attach takes no further reference, so once it is unregistered the state alone holds
    // it; the failed attach then releases that reference as well.
    EXPECT_TRUE(AttachModuleExtension(state));
    EXPECT_TRUE(AttachModuleExtension(state));
    RegisterModuleExtension(nullptr);
    EXPECT_EQ(watch.use_count(), 1) << "only the working state holds it";
    EXPECT_FALSE(AttachModuleExtension(state));
    EXPECT_TRUE(watch.expired());
}

TEST_F(ModuleLocation, UnusableAnswersAreRefused)
{
    struct Case {
        std::string location, slot, name;
        bool answers;
        bool accepted;
    };
    const std::string forty(40, 'M');
    // A 40-character name and a three-digit slot pass, while 41 characters and four digits fail;
    // so do empty texts, separators, spaces, a location that starts with a digit, and a failing
    // call.
    const std::vector<Case> cases = {
        {"Rack2", "3", "MyMod", true, true},
        {"_Rack", "123", forty, true, true},
        {"", "1", "MyMod", true, false},
        {"Rack2", "", "MyMod", true, false},
        {"Rack2", "1", "", true, false},
        {"Rack2", "1;", "MyMod", true, false},
        {"Rack2", "1234", "MyMod", true, false},
        {"Rack2", "-1", "MyMod", true, false},
        {"Rack2", "3", std::string(60, 'M'), true, false},
        {"Rack2", "3", forty + "M", true, false},
        {"2Rack", "3", "MyMod", true, false},
        {"Rack 2", "3", "MyMod", true, false},
        {"Rack2", "3", "My:Mod", true, false},
        {"Rack2", "3", "My\nMod", true, false},
        {"Rack2", "3", "MyMod", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location + "|" + c.slot + "|" + c.name + (c.answers ? "" : " (call fails)"));
        RegisterModuleExtension(std::make_shared<FakeModuleExtension>(c.location, c.slot, c.name, c.answers));
        EXPECT_EQ(ReadModuleLocation(state), c.accepted);
        // A refused answer still leaves the extension attached.
        EXPECT_TRUE(state.ModuleExtension);
    }

    RegisterModuleExtension(std::make_shared<FakeModuleExtension>("Rack2", "1;", "MyMod"));
    EXPECT_FALSE(ReadModuleLocation(state));
    // The message quotes the three texts exactly as the profile reported them.
    EXPECT_EQ(InvalidModuleLocationMessage(state),
              "The Logix file was not written: the add-on profile reported an invalid module location "
              "('Rack2', '1;', 'MyMod').");
}

TEST_F(ModuleLocation, FolderBackedProfile)
{
    TempDir dir;
    // The folder named by the variable stands for the profile: answers written there are read
    // without any registration, a bad slot is refused, and without the variable the defaults come
    // back.
    setenv("ORVANTA_ADDON_PROFILE_DIR", dir.Path().c_str(), 1);
    FolderModuleExtension::State answers;
    answers.location = "Rack2";
    answers.slot = "3";
    answers.moduleName = "MyMod";
    ASSERT_TRUE(FolderModuleExtension::WriteState(dir.Path(), answers));
    EXPECT_TRUE(ReadModuleLocation(state));
    EXPECT_TRUE(state.ModuleExtension);
    ExpectTexts("Rack2", "3", "MyMod");
    EXPECT_EQ(ConnectionPaths(), std::vector<std::string>(5, "MyMod"));

    answers.slot = "1;";
    ASSERT_TRUE(FolderModuleExtension::WriteState(dir.Path(), answers));
    EXPECT_FALSE(ReadModuleLocation(state));

    unsetenv("ORVANTA_ADDON_PROFILE_DIR");
    EXPECT_TRUE(ReadModuleLocation(state));
    EXPECT_FALSE(state.ModuleExtension);
    ExpectTexts("Local", "1", "KVX38D61850Z");
}

} // namespace
