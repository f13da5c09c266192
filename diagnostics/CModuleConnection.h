#pragma once
// The record of the module the program is connected (or connecting) to: its address, the claim
// that keeps other copies of the program away from the same module, and the connected flag.
// One record at a time; created on first use, freed at each disconnection.
#include "InstanceLock.h"

#include <string>

class CModuleConnection {
public:
    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& address) { address_ = address; }
    bool IsConnected() const { return connected_; }

    // Claims "Gaugewick_<address>" (a lock file in the runtime folder); on failure tells the user
    // the program is already running and returns false.
    bool AcquireInstanceMutex();
    // "trn=testconnection"; sets the connected flag when the module answered, otherwise ends the
    // claim.
    bool TestConnection();
    // Sends the request over a fresh connection and appends the reply; true when any reply text
    // arrived. A connection that cannot be opened while connected is reported and the disconnect
    // sequence is scheduled.
    bool Transact(const std::string& request, std::string& reply, const std::string& endMarker);
    // Ends the claim, clears the flag and frees the record: the object is gone afterwards.
    void Release();

private:
    std::string address_;
    SingleInstanceLock mutex_;
    bool connected_ = false;
};

// The record, created when there is none.
CModuleConnection& GetModuleConnection();
// The record when one exists, else null (creates nothing).
CModuleConnection* FindModuleConnection();
// True when a record exists and is connected.
bool IsModuleConnected();
