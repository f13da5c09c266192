/*
 * Keeps the single connection record behind a function-local static pointer. GetModuleConnection
 * creates the record on demand, while FindModuleConnection and IsModuleConnected only look at it.
 * Connecting takes SetAddress, AcquireInstanceMutex and TestConnection in that order. Release ends
 * the claim and deletes the record.
 */
#include "CModuleConnection.h"

#include "GaugewickTexts.h"
#include "PerRequestTransport.h"
#include "DisconnectRequest.h"
#include "UiServices.h"

#include <memory>

namespace {
std::unique_ptr<CModuleConnection>& Record()
{
    static std::unique_ptr<CModuleConnection> record;
    return record;
}
} // namespace

CModuleConnection& GetModuleConnection()
{
    if (!Record())
        Record() = std::make_unique<CModuleConnection>();
    return *Record();
}

CModuleConnection* FindModuleConnection()
{
    return Record().get();
}

bool IsModuleConnected()
{
    return Record() && Record()->IsConnected();
}

bool CModuleConnection::AcquireInstanceMutex()
{
    // The lock name includes the address, so another copy of the program is kept away only from
    // the same module.
    if (mutex_.Acquire("Gaugewick_" + address_))
        return true;
    Ui().MessageBox("Dravken KVX38D-61850Z Diagnostics Tool is already running at this computer!",
                    kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
    return false;
}

bool CModuleConnection::TestConnection()
{
    std::string reply;
    if (Transact("trn=testconnection", reply, "<?xml version=\"1.0\"?>")) {
        connected_ = true;
        return true;
    }
    mutex_.Release();
    return false;
}

bool CModuleConnection::Transact(const std::string& request, std::string& reply,
                                 const std::string& endMarker)
{
    PerRequestResult result = PerRequestTransact(address_, request, reply, endMarker);
    // The failure is reported only while connected, so a failing TestConnection is left to its
    // caller instead of scheduling a disconnect.
    if (result.connectFailed && IsModuleConnected()) {
        Ui().MessageBox(kConnectionFailed, kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
        ScheduleDisconnect();
    }
    return result.answered;
}

void CModuleConnection::Release()
{
    mutex_.Release();
    connected_ = false;
    // The reset destroys this object, so no member may be used after this line.
    if (Record().get() == this)
        Record().reset();
}
