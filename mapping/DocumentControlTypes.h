#pragma once
// The project document's control-type map as the IED loader asks it: what the loader reads goes
// into the document and is saved with the project.
#include "IControlTypeMap.h"

class CMainDoc;

class DocumentControlTypes : public IControlTypeMap {
public:
    explicit DocumentControlTypes(CMainDoc& document) : document_(document) {}
    void ClearControlTypes() override;
    int GetControlType(const std::string& a, const std::string& b) override;
    std::string GetControlTypeText(const std::string& key) const override;
    void SetControlType(const std::string& key, int value) override;

private:
    CMainDoc& document_;
};
