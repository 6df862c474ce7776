#pragma once
// Finds records in a vector by a string key (their Id, a manager's ObjectId) without walking
// the vector: a refresh that asks for every one of N objects then costs N look-ups, not N².
// Positions are made again when the vector was replaced, grew or shrank, and every hit is
// checked against the record it names, so an index never answers with another record; the
// first record with a key wins, as a walk from the front would find it.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace FENK {

template <class T, std::string T::*Key = &T::Id>
class IdIndex {
 public:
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
    if (records.data() != _data || records.size() != _size) Rebuild(records);
    auto it = _at.find(key);
    if (it != _at.end()) {
      if (it->second < records.size() && records[it->second].*Key == key)
        return static_cast<Pointer>(&records[it->second]);
      // Changed in place since: walk it once more.
      Rebuild(records);
      it = _at.find(key);
      if (it != _at.end()) return static_cast<Pointer>(&records[it->second]);
    }
    return static_cast<Pointer>(nullptr);
  }

 private:
  template <class Vector>
  void Rebuild(Vector& records) const {
    _at.clear();
    _at.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) _at.emplace(records[i].*Key, i);
    _data = records.data();
    _size = records.size();
  }
  mutable std::unordered_map<std::string, size_t> _at;
  mutable const void* _data = nullptr;
  mutable size_t _size = 0;
};

}  // namespace FENK
