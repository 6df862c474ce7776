#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

// Operations of component types that content can call by name: animation events and the
// click listeners written in templates. A type registers each operation once:
//   Operations::Register<AnimStopAction>("AnimationStop", &AnimStopAction::AnimationStop);
//   Operations::Register<Slider, float>("SetValue", &Slider::SetValue);
// An operation registered on a base type is offered by every derived type.
class Operations {
 public:
  using Arg = std::variant<std::monostate, bool, int, float, std::string>;

  template <class T>
  static void Register(const std::string& name, void (T::*method)()) {
    Add(name, [method](Component& c, const Arg&) {
      auto* t = dynamic_cast<T*>(&c);
      if (t == nullptr) return false;
      (t->*method)();
      return true;
    });
  }

  // The argument is converted when it has another numeric type (an int key calls a float
  // operation); a call without a fitting argument passes the type's zero.
  template <class T, class A>
  static void Register(const std::string& name, void (T::*method)(A)) {
    Add(name, [method](Component& c, const Arg& arg) {
      auto* t = dynamic_cast<T*>(&c);
      if (t == nullptr) return false;
      (t->*method)(Convert<std::decay_t<A>>(arg));
      return true;
    });
  }

  // Calls `name` on every component of `node` that offers it (only those whose TypeName() is
  // `componentType` when that is not empty), inactive ones included: a listener may be there
  // to wake its node. Returns how many ran.
  static int Invoke(Node& node, const std::string& name, const Arg& arg = {},
                    const std::string& componentType = "");
  static bool Exists(const std::string& name);

  // An operation on the node itself ("SetActive" is built in); tried when no component of the
  // node offers the name and no component type was asked for.
  static void RegisterNodeOperation(const std::string& name,
                                    std::function<void(Node&, const Arg&)> operation);

 private:
  using Call = std::function<bool(Component&, const Arg&)>;
  static void Add(const std::string& name, Call call);
  static std::map<std::string, std::vector<Call>>& Table();
  static std::map<std::string, std::function<void(Node&, const Arg&)>>& NodeTable();

  template <class A>
  static A Convert(const Arg& arg) {
    if constexpr (std::is_same_v<A, std::string>) {
      if (auto* s = std::get_if<std::string>(&arg)) return *s;
      return {};
    } else {
      if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
      if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
      if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
      return A{};
    }
  }
};

}  // namespace engine
