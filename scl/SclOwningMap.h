#pragma once
// An owning map from an exact (case-sensitive) name to an object. Registering a second object
// under a name replaces the entry; the displaced object stays alive, unreachable by name, until
// the map is destroyed, so plain pointers taken to it earlier stay valid.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

template <class T>
class SclOwningMap {
public:
    SclOwningMap() = default;
    SclOwningMap(const SclOwningMap&) = delete;
    SclOwningMap& operator=(const SclOwningMap&) = delete;

    T* Register(const std::string& name, std::unique_ptr<T> object)
    {
        T* raw = object.get();
        std::unique_ptr<T>& slot = entries_[name];
        if (slot)
            displaced_.push_back(std::move(slot));
        slot = std::move(object);
        return raw;
    }

    T* Lookup(const std::string& name) const
    {
        auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : found->second.get();
    }

    size_t GetCount() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<T>> entries_;
    std::vector<std::unique_ptr<T>> displaced_;
};
