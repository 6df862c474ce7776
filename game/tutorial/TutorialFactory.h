#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FENK {

class BaseTutorial;

// Tutorial classes by full name ("MyGame.Tutorial.UI." + the record's id). Each class
// registers itself once at start-up; a name without a class creates nothing.
class TutorialFactory {
 public:
  static constexpr const char* NAMESPACE = "MyGame.Tutorial.UI.";
  using Create = std::function<std::unique_ptr<BaseTutorial>()>;

  static void Register(const std::string& fullName, Create create);
  template <class T>
  static void Register(const std::string& id) {
    Register(NAMESPACE + id, [] { return std::make_unique<T>(); });
  }
  // Null when no class has the name.
  static std::unique_ptr<BaseTutorial> CreateByName(const std::string& fullName);
  static std::unique_ptr<BaseTutorial> CreateForRecord(const std::string& id) {
    return CreateByName(NAMESPACE + id);
  }
  static bool Has(const std::string& fullName);
  static std::vector<std::string> Names();
  // For tests: forgets a name.
  static void Unregister(const std::string& fullName);
};

}  // namespace FENK
