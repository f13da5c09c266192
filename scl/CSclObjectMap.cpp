/*
 * Creates each SCL object, registers it in the one owning map under its name or id, and returns a
 * typed pointer to it. IEDs, type ids and dataset keys share a single key space, so equal names
 * replace each other.
 */
#include "CSclObjectMap.h"

#include "CDAType.h"
#include "CDOType.h"
#include "CDataSet.h"
#include "CIED.h"
#include "CLNodeType.h"

namespace {

// The raw pointer is taken before ownership moves into the map, so the caller gets the derived
// type without a cast.
template <class T>
T* RegisterNew(SclOwningMap<CSclObject>& map, const std::string& name, std::unique_ptr<T> object)
{
    T* raw = object.get();
    map.Register(name, std::move(object));
    return raw;
}

}  // namespace

CIED* CSclObjectMap::CreateIed(const std::string& name, const std::string& manufacturer, const std::string& type,
                               const std::string& desc)
{
    return RegisterNew(objects_, name, std::make_unique<CIED>(name, manufacturer, type, desc));
}

CLNodeType* CSclObjectMap::CreateLNodeType(const std::string& id, const std::string& lnClass)
{
    return RegisterNew(objects_, id, std::make_unique<CLNodeType>(id, lnClass));
}

CDOType* CSclObjectMap::CreateDOType(const std::string& id)
{
    return RegisterNew(objects_, id, std::make_unique<CDOType>(id));
}

CDAType* CSclObjectMap::CreateDAType(const std::string& id)
{
    return RegisterNew(objects_, id, std::make_unique<CDAType>(id));
}

CDataSet* CSclObjectMap::AddDataSet(std::unique_ptr<CDataSet> dataSet)
{
    // A null dataset registers nothing and yields null.
    if (!dataSet)
        return nullptr;
    // The key is copied before the move, because dataSet is empty afterwards.
    std::string name = dataSet->GetName();
    return RegisterNew(objects_, name, std::move(dataSet));
}
