#pragma once
// The GOOSE address map of a document as it stood when an access point was read. Every access
// point of a load shares one append-only log; a snapshot sees the log's first entries only.
#include <map>
#include <memory>
#include <string>
#include <deque>
#include <unordered_map>

// IED name -> (GOOSE control block name -> MAC address text).
using GseAddressMap = std::map<std::string, std::map<std::string, std::string>>;

class GseAddressSnapshot;

// The document's map in reading order. An IED name already in the log keeps its entry.
class GseAddressLog {
public:
    using Blocks = std::map<std::string, std::string>;

    // Adds the IED's blocks unless the IED is there already.
    void Add(const std::string& iedName, Blocks blocks);
    size_t Size() const { return entries_.size(); }
    // The entry's blocks when its position is below visible; null otherwise.
    const Blocks* Find(const std::string& iedName, size_t visible) const;

private:
    friend class GseAddressSnapshot;
    std::deque<std::pair<std::string, Blocks>> entries_;  // stable references while it grows
    std::unordered_map<std::string, size_t> positions_;
};

class GseAddressSnapshot {
public:
    using Blocks = GseAddressLog::Blocks;

    GseAddressSnapshot() = default;
    // A snapshot of its own holding the map's entries.
    explicit GseAddressSnapshot(const GseAddressMap& map);
    // The log as it stands now; later additions to the log stay unseen.
    static GseAddressSnapshot Of(std::shared_ptr<const GseAddressLog> log);

    size_t size() const { return visible_; }
    size_t count(const std::string& iedName) const { return Find(iedName) ? 1 : 0; }
    // Throws std::out_of_range for an IED the snapshot does not see, as a map would.
    const Blocks& at(const std::string& iedName) const;
    const Blocks* Find(const std::string& iedName) const;
    GseAddressMap ToMap() const;

    bool operator==(const GseAddressSnapshot& other) const { return ToMap() == other.ToMap(); }

private:
    std::shared_ptr<const GseAddressLog> log_;
    size_t visible_ = 0;
};
