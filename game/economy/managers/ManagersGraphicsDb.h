#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "game/economy/managers/ManagerCardBackgroung.h"
#include "game/economy/managers/ManagerGraphics.h"

namespace FENK {

class InfrastructureDb;

// The managers' pictures, from "Databases/ManagersGraphics". Lookups take the first match in
// array order and give an empty path (or null) when there is none.
class ManagersGraphicsDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/ManagersGraphics";

  std::vector<ManagerCardBackgroung> ManagerCardBacgrounds;
  std::vector<::FENK::ManagerGraphics> ManagerGraphics;

  const std::string& GetManagerCardBackground(ManagerRarity rarity) const;
  const ::FENK::ManagerGraphics* GetManagerGraphics(const std::string& managerId) const;
  const std::string& GetManagerIcon(const std::string& managerId) const;
  const std::string& GetManagerTemplate(const std::string& managerId) const;

  // What does not fit the managers of `infrastructure`: a manager without pictures, pictures of
  // a manager that does not exist, a rarity without a card background, a sprite that is neither
  // drawn art nor an image file. One line per problem, naming the record and the field.
  std::vector<std::string> CheckAgainst(const InfrastructureDb& infrastructure) const;

  template <class V>
  void Fields(V& v) {
    v("ManagerCardBacgrounds", ManagerCardBacgrounds);
    v("ManagerGraphics", ManagerGraphics);
  }
};

}  // namespace FENK
