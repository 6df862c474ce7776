#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/root/VARNBehaviour.h"

namespace MyGame::Hub {

// A box on the map that the player can tap (a building's click zone). The camera turns a tap
// that was neither a drag nor a zoom into a ray and clicks the nearest box the ray meets.
class ClickableCollider : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ClickableCollider"; }
  // A scene torn down with its engine skips OnDisable: the registry must not keep it.
  ~ClickableCollider() override;

  // Shared by every collider: false blocks taps, panning, new-press tracking and the
  // spring-back. Set true when the camera controller is created.
  static inline bool ControlsAllowed = true;

  // The box in the node's own units: its centre and full size.
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  engine::Event<> OnClick;

  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }

  // What a tap on it does: raises OnClick while controls are allowed.
  void OnPointerClick();

  struct Hit {
    ClickableCollider* collider = nullptr;
    float distance = 0;  // along the ray, in units of `direction`
  };
  // The nearest active collider that the ray from `origin` along `direction` meets within
  // `maxDistance`; nothing when it meets none.
  static std::optional<Hit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance);
  // Where the ray meets this box, if it does (distance along the ray).
  std::optional<float> Intersect(glm::vec3 origin, glm::vec3 direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static std::vector<ClickableCollider*>& Active();
};

}  // namespace MyGame::Hub
