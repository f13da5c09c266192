/*
 * Passes each IControlTypeMap call unchanged to the referenced CMainDoc. Only a reference is held,
 * so the document must outlive this object.
 */
#include "DocumentControlTypes.h"

#include "CMainDoc.h"

void DocumentControlTypes::ClearControlTypes()
{
    document_.ClearControlTypes();
}

int DocumentControlTypes::GetControlType(const std::string& a, const std::string& b)
{
    return document_.GetControlType(a, b);
}

std::string DocumentControlTypes::GetControlTypeText(const std::string& key) const
{
    return document_.GetControlTypeText(key);
}

void DocumentControlTypes::SetControlType(const std::string& key, int value)
{
    document_.SetControlType(key, value);
}
