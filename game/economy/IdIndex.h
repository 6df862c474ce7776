#pragma once
// Finds records in a vector by a string key (their Id, a manager's ObjectId) without walking
// the vector: a refresh that asks for every one of N objects then costs N look-ups, not N².
// Positions are made again when the vector was replaced, grew or shrank, and every hit is
// checked against the record it names, so an index never answers with another record; the
// first record with a key wins, as a walk from the front would find it.
//
// The index is one flat table of hashes and positions, the keys staying in the records: over
// a thousand objects, a look-up then touches the table and its record, not a node, a key
// copy and its characters scattered over the heap, so it stays as cheap as over fifty.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace FENK {

template <class T, std::string T::*Key = &T::Id>
class IdIndex {
 public:
  static constexpr size_t NONE = static_cast<size_t>(-1);

  IdIndex() = default;
  // A copy belongs to other vectors: it starts empty.
  IdIndex(const IdIndex&) {}
  IdIndex& operator=(const IdIndex&) {
    _data = nullptr;
    return *this;
  }

  template <class Vector>
  auto* Find(Vector& records, const std::string& key) const {
    using Pointer = decltype(records.data());
    size_t at = Position(records, key);
    return at == NONE ? static_cast<Pointer>(nullptr) : static_cast<Pointer>(&records[at]);
  }

  // Where the record with `key` stands in `records`, or NONE.
  template <class Vector>
  size_t Position(Vector& records, const std::string& key) const {
    if (records.data() != _data || records.size() != _size) Rebuild(records);
    const size_t hash = Hash(key);
    bool stale = false;
    size_t at = Probe(records, key, hash, stale);
    if (at == NONE && stale) {
      // A slot of this hash names a record with another key now: changed in place since.
      Rebuild(records);
      at = Probe(records, key, hash, stale);
    }
    return at;
  }

  // Rises each time positions are made again: a position found before may name another
  // record from then on, so whatever is kept by position must be sorted out again.
  uint64_t Epoch() const { return _epoch; }

 private:
  struct Slot {
    size_t hash = 0;
    uint32_t position = 0;  // 0: empty; else the record's position + 1
  };
  static size_t Hash(const std::string& key) { return std::hash<std::string_view>{}(key); }

  template <class Vector>
  size_t Probe(Vector& records, const std::string& key, size_t hash, bool& stale) const {
    if (_slots.empty()) return NONE;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = _slots[i];
      if (slot.position == 0) return NONE;
      if (slot.hash != hash) continue;
      size_t at = slot.position - 1;
      if (at < records.size() && records[at].*Key == key) return at;
      stale = true;
    }
  }

  template <class Vector>
  void Rebuild(Vector& records) const {
    ++_epoch;
    size_t capacity = 8;
    while (capacity < records.size() * 2) capacity *= 2;
    _slots.assign(capacity, Slot{});
    const size_t mask = capacity - 1;
    for (size_t at = 0; at < records.size(); ++at) {
      const std::string& key = records[at].*Key;
      const size_t hash = Hash(key);
      for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.position == 0) {
          slot = {hash, static_cast<uint32_t>(at + 1)};
          break;
        }
        // A later record with a key already held is never found.
        if (slot.hash == hash && records[slot.position - 1].*Key == key) break;
      }
    }
    _data = records.data();
    _size = records.size();
  }

  mutable std::vector<Slot> _slots;
  mutable const void* _data = nullptr;
  mutable size_t _size = 0;
  mutable uint64_t _epoch = 0;
};

}  // namespace FENK
