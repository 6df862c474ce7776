/*
 * Draws the world for each enabled camera through a pass added to the current RenderContext, and
 * converts between world points and target pixels. A frame enters at Render, which takes one
 * CameraView and picks a path: under a software renderer the ground comes from tiles and the rest
 * is rasterised over it in memory; otherwise, or when that fails, the ground comes from a cached
 * image. Both paths gather faces in the shared `_list` and leave it empty. The pass holds a raw
 * pointer to the camera, so OnDisable has to take it away before the camera dies.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/render/GroundTiles.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled; Main depends on that order for ties.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() = default;
// A scene torn down with its engine skips OnDisable: the camera list must not keep it.
Camera::~Camera() { OnDisable(); }

uint64_t Camera::GroundTilesDrawn() const { return _tiles ? _tiles->TilesDrawn() : 0; }

void Camera::OnEnable() {
  Cameras().push_back(this);
  AddPass();
}

// Does nothing when the pass already belongs to the current context, so LateUpdate can call it
// each frame. With a new context the old id means nothing there, and a fresh pass is added.
void Camera::AddPass() {
  auto* context = RenderContext::Current();
  if (context == nullptr || (_passId != 0 && _passContext == context)) return;
  _passContext = context;
  _passId = context->AddPass(
      RenderOrder::WORLD + depth, [this](Graphics& g) { Render(g); }, "world");
  context->SetPassCoversOutput(_passId, !_target);
}

void Camera::LateUpdate(const FrameTime&) { AddPass(); }

// Runs again from the destructor: the erase then finds nothing and the zero id skips RemovePass. A
// pass is removed only from the context that gave its id.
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

// The first tagged camera wins at once; otherwise the strict comparison keeps the earlier enabled
// one when depths are equal.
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
  // Half the height spans orthographicSize units: 960 pixels and size 10 give 48 pixels per unit.
  // The lower bound avoids dividing by zero.
  v.pixelsPerUnit = size.y * 0.5f / std::max(orthographicSize, 1e-4f);
  v.screenCenter = glm::vec2(size) * 0.5f;
  return v;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const { return View().Project(world); }

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen) const {
  CameraView v = View();
  glm::vec2 d = (screen - v.screenCenter) / v.pixelsPerUnit;
  // Pixel rows grow downwards, so up is subtracted: at 48 pixels per unit, 48 pixels below the
  // centre is one unit down.
  return v.position + v.right * d.x - v.up * d.y;
}

glm::vec3 Camera::Forward() const { return View().forward; }

std::optional<glm::vec3> Camera::ScreenToWorldOnPlane(const glm::vec2& screen, float height) const {
  glm::vec3 origin = ScreenToWorld(screen);
  glm::vec3 dir = Forward();
  if (std::abs(dir.y) < 1e-6f) return std::nullopt;
  // From y 10 with dir.y -0.5, height 0 gives t = 20. A plane behind the origin gives a negative
  // t, which is accepted.
  float t = (height - origin.y) / dir.y;
  return origin + dir * t;
}

namespace {
// Packs the view and the target size into one matrix, so a single comparison notices a moved,
// turned, zoomed or resized view.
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

// Hashes the revision and the raw matrix bits of each visible ground renderer, then sorts by
// pointer, so the order of All() makes no difference. A renderer that appears or goes changes the
// list too.
bool Camera::GroundChanged() {
  // Each ground renderer by its revision and where it stands: a global counter would redraw
  // the ground for any change anywhere.
  thread_local std::vector<std::pair<const WorldRenderer*, uint64_t>> now;
  now.clear();
  for (WorldRenderer* r : WorldRenderer::All()) {
    if (!r->IsGround() || !(cullingMask >> (r->layer & 31) & 1u)) continue;
    glm::mat4 m = r->GetNode()->WorldMatrix();
    uint64_t h = r->GroundRevision();
    const float* f = &m[0][0];
    for (int i = 0; i < 16; ++i) {
      uint32_t bits;
      std::memcpy(&bits, f + i, sizeof bits);
      h = h * 1099511628211ull ^ bits;
    }
    now.emplace_back(r, h);
  }
  std::sort(now.begin(), now.end());
  if (now == _groundSeen) return false;
  _groundSeen = now;
  return true;
}

// Compares each visible ground renderer with its record, sorts it into the tiles (baked) or the
// live list, and hands the tiles new faces only when something in them changed. A restart draws
// the tiles afresh; moving the camera alone does not cause one.
void Camera::UpdateGround(const CameraView& view) {
  glm::mat3 basis(view.right, view.up, view.forward);
  float zoom = view.pixelsPerUnit;
  bool restart = !_tiles || basis != _groundBasis || !(background == _groundBackground);
  if (!restart) {
    // With tiles at 48 pixels per unit, a zoom of 53 is a ratio of 1.10 and restarts at once; 50
    // waits until two frames in a row ask for it. `_lastZoom` must be updated after this test.
    float ratio = zoom / _rasterZoom;
    // Past a step, or held still between steps after a pinch: rasterised at this zoom.
    restart = std::abs(ratio - 1.0f) > ZOOM_STEP || (zoom != _rasterZoom && zoom == _lastZoom);
  }
  _lastZoom = zoom;
  if (restart) {
    if (!_tiles) _tiles = std::make_unique<GroundTiles>();
    _groundBasis = basis;
    _groundBackground = background;
    _rasterZoom = zoom;
  }
  // The lattice: the view plane at the tiles' zoom, wherever the camera stands.
  CameraView lattice = view;
  // With the view fixed at the origin, lattice pixels stay put as the camera pans, and tiles
  // already drawn remain valid.
  lattice.position = glm::vec3(0.0f);
  lattice.screenCenter = glm::vec2(0.0f);
  lattice.pixelsPerUnit = _rasterZoom;

  bool facesChanged = restart;
  thread_local std::vector<std::pair<glm::ivec2, glm::ivec2>> changed;
  changed.clear();
  _liveGround.clear();
  for (auto& [r, record] : _ground) record.seen = false;
  for (WorldRenderer* r : WorldRenderer::All()) {
    if (!r->IsGround() || !(cullingMask >> (r->layer & 31) & 1u)) continue;
    glm::mat4 m = r->GetNode()->WorldMatrix();
    auto [it, added] = _ground.try_emplace(r);
    GroundRecord& record = it->second;
    record.seen = true;
    if (added) {
      // What is there when the ground is first drawn is the map; what comes later may move.
      record.revision = r->GroundRevision();
      record.matrix = m;
      record.baked = restart;
    } else if (record.revision != r->GroundRevision() || record.matrix != m) {
      if (record.baked) {
        changed.emplace_back(record.min, record.max);
        facesChanged = true;
        // A renderer that moves is drawn live from now on; one that changed in place stays.
        record.baked = record.matrix == m;
        record.boxStale = record.baked;
      }
      record.revision = r->GroundRevision();
      // Overwritten last, since the comparison above needs the old matrix.
      record.matrix = m;
      record.stillFrames = 0;
    } else if (!record.baked && ++record.stillFrames >= STILL_FRAMES) {
      record.baked = true;
      record.boxStale = true;
      facesChanged = true;
    }
    if (!record.baked) _liveGround.push_back(r);
  }
  // Renderers not seen this frame are gone or masked out. The key may point to a destroyed one, so
  // only the record is read.
  for (auto it = _ground.begin(); it != _ground.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    if (it->second.baked) {
      changed.emplace_back(it->second.min, it->second.max);
      facesChanged = true;
    }
    it = _ground.erase(it);
  }
  if (facesChanged) {
    _list.Clear();
    for (WorldRenderer* r : WorldRenderer::All()) {
      auto it = _ground.find(r);
      if (it == _ground.end() || !it->second.baked) continue;
      size_t from = _list.PointCount();
      r->Collect(lattice, _list);
      Rect box = _list.PointBounds(from);
      // Rounded outwards and padded by 2: 10.3 to 20.6 becomes 8 to 23.
      glm::ivec2 min(static_cast<int>(std::floor(box.x)) - 2,
                     static_cast<int>(std::floor(box.y)) - 2);
      glm::ivec2 max(static_cast<int>(std::ceil(box.x + box.w)) + 2,
                     static_cast<int>(std::ceil(box.y + box.h)) + 2);
      GroundRecord& record = it->second;
      // Newly in the tiles, or changed in place: its new pixels too.
      if (record.boxStale) changed.emplace_back(min, max);
      record.boxStale = false;
      record.min = min;
      record.max = max;
    }
    std::vector<glm::ivec2> points;
    std::vector<WorldDrawList::FixedFace> faces;
    _list.ExportFaces(points, faces);
    _list.Clear();
    // On a restart the old boxes in `changed` may have been measured on another lattice; SetFaces
    // takes none.
    if (restart)
      _tiles->SetFaces(std::move(points), std::move(faces), background);
    else
      _tiles->UpdateFaces(std::move(points), std::move(faces), changed);
  }
  if (redrawGroundEveryFrame) _tiles->DropTiles();
}

// Returns false when no frame texture can be made or locked, and Render then takes the DrawGround
// path. An empty target counts as done.
bool Camera::RenderInMemory(Graphics& g, const CameraView& view) {
  glm::ivec2 size = g.TargetSize();
  if (size.x <= 0 || size.y <= 0) return true;
  UpdateGround(view);
  // Screen pixel centres on the lattice at the current zoom, scaled to the tiles' zoom.
  glm::dvec3 position(view.position), right(view.right), up(view.up);
  double zoom = view.pixelsPerUnit;
  // Where the camera's centre falls on the lattice: 10 units along `right` at zoom 48 is 480
  // pixels. Doubles keep the fraction of a pixel far from the origin.
  glm::dvec2 centre(glm::dot(position, right) * zoom, -glm::dot(position, up) * zoom);
  _tiles->Prepare(centre - glm::dvec2(view.screenCenter), double(_rasterZoom) / zoom, size);

  size_t drawn = 0;
  for (WorldRenderer* r : WorldRenderer::All()) {
    if (r->IsGround() || !(cullingMask >> (r->layer & 31) & 1u)) continue;
    r->Collect(view, _list);
    ++drawn;
  }
  for (WorldRenderer* r : _liveGround) r->Collect(view, _list);
  auto under = [this](SoftwareCanvas& c, int y0, int y1) { _tiles->Fill(c, y0, y1); };
  _lastDrawn = drawn;

  // Straight into the output when it is in memory: a frame texture would cost one more copy
  // of every pixel.
  auto* context = RenderContext::Current();
  uint32_t* pixels = nullptr;
  int pitch = 0;
  if (!_target && context != nullptr && context->LockOutput(pixels, pitch)) {
    SoftwareCanvas canvas(pixels, pitch, size);
    _list.Rasterise(canvas, under);
    _list.Clear();
    context->UnlockOutput();
    return true;
  }
  // One pixel wider than the view, so no row of it is a multiple of 16 bytes long: SDL then
  // copies it with plain stores instead of cache-bypassing ones, which here are slower.
  int width = size.x % 4 == 0 ? size.x + 1 : size.x;
  if (!_frame || _frame->Size() != glm::ivec2(width, size.y)) {
    _frame = Texture::CreateStreaming(width, size.y, "world");
    if (!_frame) {
      // Emptied on the failing exits too: the next call may collect into it without clearing
      // first.
      _list.Clear();
      return false;
    }
    _frame->SetOpaque(true);
  }
  if (!_frame->Lock(pixels, pitch)) {
    _list.Clear();
    return false;
  }
  SoftwareCanvas canvas(pixels, pitch, size);
  _list.Rasterise(canvas, under);
  _list.Clear();
  _frame->Unlock();
  Rect source{0, 0, float(size.x), float(size.y)};
  g.DrawTexture(_frame.get(), &source, source);
  return true;
}

void Camera::DrawGround(Graphics& g, const CameraView& view) {
  glm::ivec2 size = g.TargetSize();
  glm::mat4 key = ViewKey(view, size);
  // Called on its own line: inside the || chain it could be skipped, and an outdated `_groundSeen`
  // would cause another redraw next frame.
  bool changed = GroundChanged();
  bool stale = !_groundImage || _groundImage->Size() != size || changed || key != _groundView;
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
    _groundView = key;
  }
  g.DrawTexture(_groundImage.get(), nullptr, {0, 0, float(size.x), float(size.y)});
}

void Camera::Render(Graphics& g) {
  if (_target) g.PushTarget(_target.get());
  CameraView view = View();
  auto* context = RenderContext::Current();
  // RenderInMemory has dealt with the whole view when it returns true. Both ways out must pop the
  // target pushed above.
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
