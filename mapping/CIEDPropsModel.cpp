/*
 * Backs the "61850 Properties" dialog of one IED slot. The constructor finds the slot by control
 * id and copies its values into the General page's texts. Empty scan delay and ping values are
 * shown as their defaults. OK runs CheckValues first and then SavePages, which writes the texts
 * back through ApplyChanges. The network addresses can also be committed on their own through the
 * network button.
 */
#include "CIEDPropsModel.h"

#include "IedNameRules.h"
#include "TextEncoding.h"
#include "UiServices.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

CIEDPropsModel::CIEDPropsModel(CMainDoc& document, int controlId) : doc_(document)
{
    for (const auto& slot : doc_.m_iedSlots) {
        if (slot->controlId == controlId) {
            slot_ = slot.get();
            break;
        }
    }
    // Without a slot the fields stay empty and HasSlot reports false.
    if (!slot_)
        return;
    openedName_ = slot_->deviceName;
    general.deviceName = slot_->deviceName;
    general.ipAddress = slot_->ipAddress;
    general.subnetMask = slot_->subnetMask;
    general.gateway = slot_->gateway;
    general.comment = slot_->comment;
    general.iscanDly = slot_->iscanDly.empty() ? kScanDelayShownWhenEmpty : slot_->iscanDly;
    general.mmsPing = slot_->mmsPing.empty() ? kPingShownWhenEmpty : slot_->mmsPing;
}

std::string CIEDPropsModel::DeviceFile() const
{
    return slot_ ? slot_->sclFilePath : std::string();
}

void CIEDPropsModel::ToggleNetworkEditing()
{
    // The first press only warns and unlocks the fields. The second press stores the three
    // addresses, without waiting for OK.
    if (!networkEditing_) {
        ShowMessage(kNetworkWarning);
        networkEditing_ = true;
        return;
    }
    networkEditing_ = false;
    if (!slot_)
        return;
    slot_->ipAddress = general.ipAddress;
    slot_->subnetMask = general.subnetMask;
    slot_->gateway = general.gateway;
    doc_.SetModifiedAndUpdate();
}

long CIEDPropsModel::ReadNumber(const std::string& text)
{
    errno = 0;
    // Text that is not a number reads as 0, and leading digits count: "12ab" gives 12.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return value < 0 ? LONG_MIN : LONG_MAX;
    return value;
}

const char* CIEDPropsModel::NameRefusal() const
{
    const std::string& name = general.deviceName;
    // An unchanged name is never refused, even if another slot holds it too.
    if (!slot_ || name == slot_->deviceName)
        return "";
    if (const char* refusal = IedNameRefusal(name); *refusal)
        return refusal;
    // Two slots with one name would share and overwrite each other's database rows.
    for (const auto& other : doc_.m_iedSlots) {
        if (other.get() != slot_ && other->deviceName == name)
            return IedNameTexts::kInUse;
    }
    return "";
}

bool CIEDPropsModel::CheckValues() const
{
    const long scanDelay = ReadNumber(general.iscanDly);
    // Scan delay accepts 0 and 2 to 10000, and refuses 1. Ping accepts 0 to 600.
    if (scanDelay == 1 || scanDelay < 0 || scanDelay > 10000) {
        ShowMessage(kScanDelayOutOfRange);
        return false;
    }
    const long ping = ReadNumber(general.mmsPing);
    if (ping < 0 || ping > 600) {
        ShowMessage(kPingOutOfRange);
        return false;
    }
    if (const char* refusal = NameRefusal(); *refusal) {
        // Compared by pointer; this works because NameRefusal returns that very constant for a
        // name in use.
        if (refusal == IedNameTexts::kInUse)
            ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        else
            ShowMessage(refusal);
        return false;
    }
    return true;
}

bool CIEDPropsModel::ApplyChanges()
{
    if (!slot_)
        return false;
    bool changed = false;
    // Writes a field only when it differs, so the document is marked modified only on a real
    // change.
    const auto store = [&changed](std::string& field, const std::string& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(slot_->deviceName, general.deviceName);
    store(slot_->ipAddress, general.ipAddress);
    store(slot_->subnetMask, general.subnetMask);
    store(slot_->gateway, general.gateway);
    store(slot_->comment, Utf8Left(general.comment, kCommentLimit));
    store(slot_->iscanDly, general.iscanDly);
    store(slot_->mmsPing, general.mmsPing);
    if (changed)
        doc_.SetModifiedAndUpdate();
    return changed;
}

PageApplyResult CIEDPropsModel::SavePages(const std::function<PageApplyResult()>& applySecurity)
{
    WaitCursor wait;
    ApplyChanges();
    // The General page's result is not looked at, so the Security page's result alone decides
    // whether the dialog stays open.
    return applySecurity ? applySecurity() : PageApplyResult::Unchanged;
}
