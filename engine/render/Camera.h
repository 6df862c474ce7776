#pragma once
// An orthographic camera. It looks along its node's forward (+Z turned by the node's rotation)
// with its node's up (+Y) at the top of the picture; orthographicSize is half the height of
// the view in world units, so a larger size shows more of the world.
//   auto* cam = node->AddComponent<Camera>();
//   node->localRotation = glm::quat(glm::radians(glm::vec3(55, 20, 0)));  // look down
//   glm::vec3 ground = cam->ScreenToWorldOnPlane(Input::PointerPosition(), 0.0f);
// It draws in a pass at RenderOrder::WORLD + depth: into the window, or with a target texture
// into that texture. Renderers on layers outside the culling mask are not drawn.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class RenderTexture;
class RenderContext;

class Camera : public Component {
 public:
  std::string TypeName() const override { return "Camera"; }
  // A scene torn down with its engine skips OnDisable: the camera list must not keep it.
  ~Camera() override;

  float orthographicSize = 10.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;
  Color background = Color::Hex(0x8ED36A);
  int depth = 0;  // cameras with lower depth draw first

  template <class V>
  void Fields(V& v) {
    v("orthographicSize", orthographicSize);
    v("cullingMask", cullingMask);
    v("depth", depth);
    v("background", background);
  }

  // Draws into `texture` instead of the window (null: the window again).
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }

  // Pixels of what it draws into.
  glm::ivec2 PixelSize() const;
  CameraView View() const;
  // Target pixels (origin top-left) of a world point; z is the depth along the view.
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  // The world point on the camera's near plane under a target pixel, and the view direction:
  // together a ray through the scene.
  glm::vec3 ScreenToWorld(const glm::vec2& screen) const;
  glm::vec3 Forward() const;
  // Where the ray under a pixel meets the horizontal plane at `height`; nothing when the camera
  // looks parallel to it.
  std::optional<glm::vec3> ScreenToWorldOnPlane(const glm::vec2& screen, float height) const;

  // The enabled camera with the tag "MainCamera", else the enabled one with the lowest depth.
  static Camera* Main();

  // Draws the world as this camera sees it with `g` (its draw pass calls this).
  void Render(Graphics& g);
  // Renderers drawn in the last Render (tests, diagnostics).
  size_t LastDrawnCount() const { return _lastDrawn; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Joins the frame's drawing if the window appeared after this camera woke (a scene loaded
  // before the platform opened it).
  void LateUpdate(const FrameTime&) override;

 private:
  void AddPass();
  void DrawGround(Graphics& g, const CameraView& view);
  // Under the software renderer: the whole view drawn in memory, then copied out once.
  bool RenderInMemory(Graphics& g, const CameraView& view);
  void CollectGround(const CameraView& view);
  std::shared_ptr<RenderTexture> _target;
  int _passId = 0;
  RenderContext* _passContext = nullptr;  // pass ids belong to the context that gave them
  WorldDrawList _list;
  size_t _lastDrawn = 0;
  // The ground, drawn once per view: redrawing hundreds of thousands of ground pixels every
  // frame in software costs more than the rest of the world together.
  std::shared_ptr<RenderTexture> _groundImage;
  uint64_t _groundVersion = 0;
  glm::mat4 _groundView{0.0f};
  std::vector<uint32_t> _groundPixels;
  glm::ivec2 _groundPixelsSize{0};
  std::shared_ptr<Texture> _frame;
};

}  // namespace engine
