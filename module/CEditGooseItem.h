#pragma once
// The GOOSE object editor ("GOOSE Form (New)" / "GOOSE Form (Edit)"): its fields, the error
// markers that follow typing, and the checks of OK.
#include "GoosePublishingModel.h"

#include <set>
#include <string>
#include <vector>

class CEditGooseItem {
public:
    static constexpr std::size_t kNameLength = 32;
    static constexpr std::size_t kGooseIdLength = 129;

    CEditGooseItem(GoosePublishingModel& model, std::string title, _GOOSE_OBJECT_ROW object)
        : title(std::move(title)), object(std::move(object)), model_(model) {}

    void OnInitDialog();
    void ShowGooseObject();
    void OnEnChangeName();
    void OnEnChangeMinTime();
    void OnEnChangeTal();
    void OnEnChangeMacAddress();
    void OnEnChangeAppId();
    void OnEnChangeVlanId();
    // True when the object was taken and the dialog may close.
    bool OnBnClickedOk();

    std::string title;
    _GOOSE_OBJECT_ROW object;
    bool accepted = false;

    std::string name, description, dataset, gooseId, macAddress, appId, vlanId, priority, minTime, maxTime,
        configRev;
    std::vector<std::string> datasetChoices;
    std::vector<std::string> priorityChoices;
    bool minTimeMarker = false, maxTimeMarker = false, appIdMarker = false, vlanIdMarker = false;

private:
    GoosePublishingModel& model_;
    std::string openedName_;
    std::set<std::string> gooseNames_;
};
