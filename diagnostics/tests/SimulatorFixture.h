#pragma once
// A test against the module simulator on a loopback address of its own and a free port, with a
// scripted UI, an in-memory profile and the disconnect requests counted.
#include "CModuleConnection.h"
#include "CSettings.h"
#include "DisconnectRequest.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "PerRequestTransport.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error();
        SetModulePort(sim.Port());
        SetDisconnectScheduler([this] { ++disconnectRequests; });
        GetSettings().SetTimeOut(5);
        GetSettings().SetPollRate(1000);
    }
    void TearDown() override
    {
        if (CModuleConnection* record = FindModuleConnection())
            record->Release();
        SetDisconnectScheduler(nullptr);
        SetModulePort(8000);
        SetPerRequestLimitMs(0);
        sim.Stop();
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ModuleSimulator sim{UniqueLoopbackAddress()};
    int disconnectRequests = 0;
};
