/*
 * Edits one GOOSE publish object. OnInitDialog builds the dataset and priority choices, then fills
 * the fields from the object or, when the object has no name, from fixed defaults. Change handlers
 * mark out-of-range times, App ID and VLAN ID, and keep the MAC address prefix in place. OK checks
 * the fields in a fixed order and stops at the first failure.
 */
#include "CEditGooseItem.h"

#include "MacAddressMask.h"
#include "PublishingLimits.h"
#include "TextNumbers.h"
#include "UiServices.h"

#include <algorithm>

namespace {

long long Value(const std::string& text)
{
    return LeadingInt64(text);
}

}  // namespace

void CEditGooseItem::OnInitDialog()
{
    datasetChoices.clear();
    for (const auto& d : model_.datasets)
        if (d.fcdaObjectCount > 0)
            datasetChoices.push_back(d.name);
    std::sort(datasetChoices.begin(), datasetChoices.end());
    priorityChoices.clear();
    // The priorities offered are the texts "0" to "7".
    for (int p = 0; p <= 7; ++p)
        priorityChoices.push_back(std::to_string(p));
    ShowGooseObject();
}

void CEditGooseItem::ShowGooseObject()
{
    // Kept so that OK lets the object keep its own name.
    openedName_ = object.gooseName;
    gooseNames_.clear();
    // The names of every existing object are collected for the duplicate check.
    for (const auto& o : model_.gooseObjects)
        gooseNames_.insert(o.gooseName);
    // An object without a name is treated as new and gets the default values.
    if (openedName_.empty()) {
        name.clear();
        description.clear();
        gooseId = "GseId1";
        minTime = "10";
        maxTime = "1000";
        configRev = "1";
        macAddress = "01-0C-CD-01-00-01";
        appId = "0001";
        vlanId = "001";
        priority = priorityChoices.empty() ? "" : priorityChoices.front();
        dataset = datasetChoices.empty() ? "" : datasetChoices.front();
        return;
    }
    name = object.gooseName;
    description = object.description;
    gooseId = object.gooseId;
    minTime = object.minTime;
    maxTime = object.maxTime;
    configRev = object.configRev;
    macAddress = object.macAddress;
    appId = object.appId;
    vlanId = object.VlanIdText();
    // A stored dataset or priority that is not among the choices shows as empty, which OK then
    // refuses.
    const auto offered = [](const std::vector<std::string>& choices, const std::string& value) {
        return std::find(choices.begin(), choices.end(), value) != choices.end() ? value : std::string();
    };
    dataset = offered(datasetChoices, object.datasetName);
    priority = offered(priorityChoices, object.VlanPriorityText());
}

void CEditGooseItem::OnEnChangeName()
{
    if (GoosePublishingModel::StartsBadly(name)) {
        ShowMessage("Goose Name can only be start with an alphabet!");
        name.clear();
    }
}

void CEditGooseItem::OnEnChangeMinTime()
{
    const long long m = Value(minTime);
    const long long t = Value(maxTime);
    // Marked when outside kMinMinTime to kMaxMinTime, or when above a nonzero max time: with a max
    // of 500, a min of 600 is marked, while a max of 0 does not mark it.
    minTimeMarker = m < kMinMinTime || m > kMaxMinTime || (t != 0 && t < m);
}

void CEditGooseItem::OnEnChangeTal()
{
    const long long t = Value(maxTime);
    // Unlike the min check, a max below the min is marked even when the max is 0.
    maxTimeMarker = t > kMaxMaxTime || t < kMinMaxTime || t < Value(minTime);
}

void CEditGooseItem::OnEnChangeMacAddress()
{
    // Text whose first 12 characters differ from the mask prefix is replaced by the prefix alone.
    if (macAddress.compare(0, 12, MacAddressMask::kPrefix) != 0)
        macAddress = MacAddressMask::kPrefix;
}

void CEditGooseItem::OnEnChangeAppId()
{
    const long long v = Value(appId);
    appIdMarker = v < 0 || v > kMaxAppId;
}

void CEditGooseItem::OnEnChangeVlanId()
{
    const long long v = Value(vlanId);
    vlanIdMarker = v < 0 || v > kMaxVlanId;
}

bool CEditGooseItem::OnBnClickedOk()
{
    const auto refuse = [](const std::string& text) {
        ShowMessage(text);
        return false;
    };
    if (name.empty())
        return refuse("Goose Publish name can not be empty!");
    if (!GoosePublishingModel::CheckName(name, kNameLength, "Goose Name can only be start with an alphabet!"))
        return false;
    // Another object's name is refused; the opened object's own name is not.
    if (name != openedName_ && gooseNames_.count(name))
        return refuse(Format("Goose Publish name \"%s\" already present. Please rename the Goose!", name.c_str()));
    if (dataset.empty())
        return refuse("Please select a Dataset.");
    // These three are stored before the remaining checks, so a later refusal still leaves them
    // changed in the object.
    object.description = description;
    object.gooseName = name;
    object.datasetName = dataset;
    const long long m = Value(minTime);
    const long long t = Value(maxTime);
    const long long app = Value(appId);
    const long long vlan = Value(vlanId);
    if (gooseId.empty())
        return refuse("GooseID can not be empty!");
    if (m < kMinMinTime || m > kMaxMinTime)
        return refuse("Minimum Time is out of allowed range ( 1 ms to 1000 ms)");
    // With a min of 10 and a max of 5, this fires before the max range check.
    if (t < m)
        return refuse("Minimum Time can not be set greater than Time Allowed To Live ");
    if (t > kMaxMaxTime || t < kMinMaxTime)
        return refuse("Time Allowed To Live is out of allowed range ( 100 ms to 60,000 ms)");
    if (configRev.empty())
        return refuse("ConfigRev can not be empty!");
    // Only a complete address passes; the change handler keeps just the prefix.
    if (!MacAddressMask::IsComplete(macAddress))
        return refuse("MAC Address is not in correct format ");
    if (appId.empty())
        return refuse("App ID can not be empty!");
    if (app < 0 || app > kMaxAppId)
        return refuse("App ID is out of permissible range (0 - 65535)");
    if (vlanId.empty())
        return refuse("VLAN ID can not be empty!");
    if (vlan < 0 || vlan > kMaxVlanId)
        return refuse("VLAN ID is out of permissible range (0 - 4095)");
    if (priority.empty())
        return refuse("Please select a VLAN Priority.");
    // The remaining fields, and accepted, are set only after every check has passed.
    object.gooseId = gooseId;
    object.minTime = minTime;
    object.maxTime = maxTime;
    object.configRev = configRev;
    object.macAddress = macAddress;
    object.appId = appId;
    // VLAN ID and priority go through the object's setters rather than being assigned directly.
    object.SetVlanId(vlanId);
    object.SetVlanPriority(priority);
    accepted = true;
    return true;
}
