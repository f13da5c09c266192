#pragma once
// An owning map from an exact name (an id, an IED name or a dataset key) to an SCL object. A
// second registration under a name replaces the entry (see SclOwningMap).
#include "CSclObject.h"
#include "SclOwningMap.h"

#include <memory>
#include <string>

class CIED;
class CLNodeType;
class CDOType;
class CDAType;
class CDataSet;

class CSclObjectMap {
public:
    CIED* CreateIed(const std::string& name, const std::string& manufacturer, const std::string& type,
                    const std::string& desc);
    CLNodeType* CreateLNodeType(const std::string& id, const std::string& lnClass);
    CDOType* CreateDOType(const std::string& id);
    CDAType* CreateDAType(const std::string& id);
    // Registers the dataset under its name key.
    CDataSet* AddDataSet(std::unique_ptr<CDataSet> dataSet);

    CSclObject* Lookup(const std::string& name) const { return objects_.Lookup(name); }
    // The object under the name when it is a T; null otherwise.
    template <class T>
    T* LookupAs(const std::string& name) const
    {
        return dynamic_cast<T*>(objects_.Lookup(name));
    }
    size_t GetCount() const { return objects_.GetCount(); }

private:
    SclOwningMap<CSclObject> objects_;
};
