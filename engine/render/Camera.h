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
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class RenderTexture;
class RenderContext;
class GroundTiles;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  std::string TypeName() const override { return "Camera"; }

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
  // Ground tiles rasterised since the ground was last drawn afresh, under a software renderer
  // (tests, diagnostics).
  uint64_t GroundTilesDrawn() const;
  // Rasterise the ground's tiles again every frame instead of keeping them (tests compare the
  // two ways; the frames must be the same).
  bool redrawGroundEveryFrame = false;

  // Past this zoom change the ground is rasterised again; within it the last one is scaled,
  // and it is rasterised again once the zoom holds still.
  static constexpr float ZOOM_STEP = 0.1f;
  // Frames a newly seen or moved ground renderer holds still before it joins the picture.
  static constexpr int STILL_FRAMES = 30;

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
  // Brings the tiled ground up to date with the renderers and the view (software); fills
  // `_liveGround` with the ground renderers drawn over it this frame.
  void UpdateGround(const CameraView& view);
  // Whether the ground renderers differ from the last frame's (hardware ground image).
  bool GroundChanged();
  std::shared_ptr<RenderTexture> _target;
  int _passId = 0;
  RenderContext* _passContext = nullptr;  // pass ids belong to the context that gave them
  WorldDrawList _list;
  size_t _lastDrawn = 0;
  // The ground, drawn once per view: redrawing hundreds of thousands of ground pixels every
  // frame in software costs more than the rest of the world together.
  std::shared_ptr<RenderTexture> _groundImage;
  glm::mat4 _groundView{0.0f};
  std::vector<std::pair<const WorldRenderer*, uint64_t>> _groundSeen;
  std::shared_ptr<Texture> _frame;
  // Software: the still ground in tiles at one zoom step, and what each ground renderer was.
  struct GroundRecord {
    uint64_t revision = 0;
    glm::mat4 matrix{0.0f};
    int stillFrames = 0;
    bool baked = false;     // in the tiles
    bool boxStale = false;  // baked anew or changed in place: its tiles are drawn again
    bool seen = false;
    glm::ivec2 min{0}, max{0};  // lattice pixels it covers in the tiles
  };
  std::unique_ptr<GroundTiles> _tiles;
  std::unordered_map<const WorldRenderer*, GroundRecord> _ground;
  std::vector<WorldRenderer*> _liveGround;
  glm::mat3 _groundBasis{0.0f};
  Color _groundBackground;
  float _rasterZoom = 0;  // pixels per unit of the tiles
  float _lastZoom = 0;
};

}  // namespace engine
