#pragma once
// Field visiting: a record or component lists its fields once, in declaration order,
//   template <class V> void Fields(V& v) { v("ID", ID); v("Time", Time); }
// and that list serves the save JSON writer, the save reader and the strict asset reader.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

template <class T, class V>
concept HasFields = requires(T& t, V& v) { t.Fields(v); };

// A visitor that only collects names, to detect records and list their fields.
struct FieldNameCollector {
  std::vector<std::string> names;
  template <class F>
  void operator()(const char* name, F&) {
    names.emplace_back(name);
  }
};

template <class T>
concept Record = HasFields<T, FieldNameCollector>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

}  // namespace engine
