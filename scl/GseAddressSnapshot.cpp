/*
 * An append-only log keeps one block map per IED name. A snapshot pairs a shared pointer to that
 * log with the entry count at the moment it was taken, so Find, at and ToMap ignore anything
 * appended later.
 */
#include "GseAddressSnapshot.h"

#include <stdexcept>

void GseAddressLog::Add(const std::string& iedName, Blocks blocks)
{
    // emplace fails for a name already present, so the first blocks added for an IED stay and
    // entries_ grows only for new names.
    if (positions_.emplace(iedName, entries_.size()).second)
        entries_.emplace_back(iedName, std::move(blocks));
}

const GseAddressLog::Blocks* GseAddressLog::Find(const std::string& iedName, size_t visible) const
{
    auto found = positions_.find(iedName);
    // For example, with visible 2, an entry at position 2 (added after the snapshot) yields null.
    if (found == positions_.end() || found->second >= visible)
        return nullptr;
    return &entries_[found->second].second;
}

GseAddressSnapshot::GseAddressSnapshot(const GseAddressMap& map)
{
    auto log = std::make_shared<GseAddressLog>();
    for (const auto& [iedName, blocks] : map)
        log->Add(iedName, blocks);
    *this = Of(std::move(log));
}

GseAddressSnapshot GseAddressSnapshot::Of(std::shared_ptr<const GseAddressLog> log)
{
    GseAddressSnapshot snapshot;
    // A null log gives visible 0, so Find returns null and ToMap returns an empty map.
    snapshot.visible_ = log ? log->Size() : 0;
    snapshot.log_ = std::move(log);
    return snapshot;
}

const GseAddressSnapshot::Blocks* GseAddressSnapshot::Find(const std::string& iedName) const
{
    return log_ ? log_->Find(iedName, visible_) : nullptr;
}

const GseAddressSnapshot::Blocks& GseAddressSnapshot::at(const std::string& iedName) const
{
    if (const Blocks* blocks = Find(iedName))
        return *blocks;
    throw std::out_of_range("no GOOSE addresses for IED " + iedName);
}

GseAddressMap GseAddressSnapshot::ToMap() const
{
    GseAddressMap map;
    // No null check is needed: visible_ is 0 whenever log_ is null, so the loop does not run.
    for (size_t i = 0; i < visible_; ++i)
        map.insert(log_->entries_[i]);
    return map;
}
