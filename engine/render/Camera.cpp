#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  Cameras().push_back(this);
  AddPass();
}

void Camera::AddPass() {
  auto* context = RenderContext::Current();
  if (context == nullptr || (_passId != 0 && _passContext == context)) return;
  _passContext = context;
  _passId = context->AddPass(
      RenderOrder::WORLD + depth, [this](Graphics& g) { Render(g); }, "world");
  context->SetPassCoversOutput(_passId, !_target);
}

void Camera::LateUpdate(const FrameTime&) { AddPass(); }

void Camera::OnDisable() {
  std::erase(Cameras(), this);
  auto* context = RenderContext::Current();
  if (_passId != 0 && context != nullptr && context == _passContext) context->RemovePass(_passId);
  _passId = 0;
  _passContext = nullptr;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
  _target = std::move(texture);
  _groundImage.reset();
  if (_passId != 0 && _passContext == RenderContext::Current() && _passContext != nullptr)
    _passContext->SetPassCoversOutput(_passId, !_target);
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras()) {
    if (c->GetNode() && c->GetNode()->Tag() == "MainCamera") return c;
    if (best == nullptr || c->depth < best->depth) best = c;
  }
  return best;
}

glm::ivec2 Camera::PixelSize() const {
  if (_target) return _target->Size();
  if (auto* context = RenderContext::Current()) return context->OutputSize();
  return {540, 960};
}

CameraView Camera::View() const {
  CameraView v;
  Node* node = GetNode();
  glm::quat rotation = node ? node->WorldRotation() : glm::quat(1, 0, 0, 0);
  v.position = node ? node->WorldPosition() : glm::vec3(0.0f);
  v.right = rotation * glm::vec3(1, 0, 0);
  v.up = rotation * glm::vec3(0, 1, 0);
  v.forward = rotation * glm::vec3(0, 0, 1);
  glm::ivec2 size = PixelSize();
  v.pixelsPerUnit = size.y * 0.5f / std::max(orthographicSize, 1e-4f);
  v.screenCenter = glm::vec2(size) * 0.5f;
  return v;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const { return View().Project(world); }

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen) const {
  CameraView v = View();
  glm::vec2 d = (screen - v.screenCenter) / v.pixelsPerUnit;
  return v.position + v.right * d.x - v.up * d.y;
}

glm::vec3 Camera::Forward() const { return View().forward; }

std::optional<glm::vec3> Camera::ScreenToWorldOnPlane(const glm::vec2& screen, float height) const {
  glm::vec3 origin = ScreenToWorld(screen);
  glm::vec3 dir = Forward();
  if (std::abs(dir.y) < 1e-6f) return std::nullopt;
  float t = (height - origin.y) / dir.y;
  return origin + dir * t;
}

namespace {
glm::mat4 ViewKey(const CameraView& view, glm::ivec2 size) {
  return glm::mat4(glm::vec4(view.position, view.pixelsPerUnit),
                   glm::vec4(view.right, float(size.x)), glm::vec4(view.up, float(size.y)),
                   glm::vec4(view.forward, 0));
}
}  // namespace

void Camera::CollectGround(const CameraView& view) {
  _list.Clear();
  for (WorldRenderer* r : WorldRenderer::All())
    if (r->IsGround() && (cullingMask >> (r->layer & 31) & 1u)) r->Collect(view, _list);
}

bool Camera::RenderInMemory(Graphics& g, const CameraView& view) {
  glm::ivec2 size = g.TargetSize();
  if (size.x <= 0 || size.y <= 0) return true;
  // One pixel wider than the view, so no row of it is a multiple of 16 bytes long: SDL then
  // copies it with plain stores instead of cache-bypassing ones, which here are slower.
  int width = size.x % 4 == 0 ? size.x + 1 : size.x;
  if (!_frame || _frame->Size() != glm::ivec2(width, size.y)) {
    _frame = Texture::CreateStreaming(width, size.y, "world");
    if (!_frame) return false;
    _frame->SetOpaque(true);
  }
  glm::mat4 key = ViewKey(view, size);
  if (_groundPixelsSize != size || _groundVersion != WorldRenderer::GroundVersion() ||
      key != _groundView) {
    _groundPixels.assign(static_cast<size_t>(size.x) * size.y, 0);
    _groundPixelsSize = size;
    SoftwareCanvas ground(_groundPixels.data(), size.x, size);
    ground.Fill(background);
    CollectGround(view);
    _list.Rasterise(ground);
    _list.Clear();
    _groundVersion = WorldRenderer::GroundVersion();
    _groundView = key;
  }
  uint32_t* pixels = nullptr;
  int pitch = 0;
  if (!_frame->Lock(pixels, pitch)) return false;
  SoftwareCanvas canvas(pixels, pitch, size);
  size_t drawn = 0;
  for (WorldRenderer* r : WorldRenderer::All()) {
    if (r->IsGround() || !(cullingMask >> (r->layer & 31) & 1u)) continue;
    r->Collect(view, _list);
    ++drawn;
  }
  _list.Rasterise(canvas, _groundPixels.data(), size.x);
  _list.Clear();
  _frame->Unlock();
  Rect source{0, 0, float(size.x), float(size.y)};
  g.DrawTexture(_frame.get(), &source, source);
  _lastDrawn = drawn;
  return true;
}

void Camera::DrawGround(Graphics& g, const CameraView& view) {
  glm::ivec2 size = g.TargetSize();
  glm::mat4 key = ViewKey(view, size);
  bool stale = !_groundImage || _groundImage->Size() != size ||
               _groundVersion != WorldRenderer::GroundVersion() || key != _groundView;
  if (stale) {
    if (!_groundImage || _groundImage->Size() != size)
      _groundImage = RenderTexture::Create(size.x, size.y, "ground");
    // Opaque: copied over the frame without blending, the fastest blit there is.
    if (_groundImage) _groundImage->SetOpaque(true);
    if (!_groundImage) {
      // No render targets: draw the ground directly every frame.
      g.Clear(background);
      CollectGround(view);
      _list.Draw(g);
      _list.Clear();
      return;
    }
    g.PushTarget(_groundImage.get());
    g.Clear(background);
    CollectGround(view);
    _list.Draw(g);
    _list.Clear();
    g.PopTarget();
    _groundVersion = WorldRenderer::GroundVersion();
    _groundView = key;
  }
  g.DrawTexture(_groundImage.get(), nullptr, {0, 0, float(size.x), float(size.y)});
}

void Camera::Render(Graphics& g) {
  if (_target) g.PushTarget(_target.get());
  CameraView view = View();
  auto* context = RenderContext::Current();
  if (context && context->IsSoftware() && RenderInMemory(g, view)) {
    if (_target) g.PopTarget();
    return;
  }
  DrawGround(g, view);
  _list.Clear();
  size_t drawn = 0;
  for (WorldRenderer* r : WorldRenderer::All()) {
    if (r->IsGround() || !(cullingMask >> (r->layer & 31) & 1u)) continue;
    r->Collect(view, _list);
    ++drawn;
  }
  _list.Draw(g);
  _list.Clear();
  _lastDrawn = drawn;
  if (_target) g.PopTarget();
}

}  // namespace engine
