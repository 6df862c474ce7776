#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRegistration.h"

namespace engine {
namespace {

UiSystem* g_current = nullptr;

// The nearest node from `start` up that has an active, enabled component taking I.
template <class I>
Node* HandlerOf(Node* start) {
  for (Node* n = start; n != nullptr; n = n->Parent()) {
    if (!n->IsActiveInHierarchy()) continue;
    for (auto& c : n->Components())
      if (!c->IsDestroyed() && c->IsEnabled() && dynamic_cast<I*>(c.get())) return n;
  }
  return nullptr;
}

// Delivers to every component of `node` taking I, on a snapshot: a handler may add, remove or
// destroy components.
template <class I, class F>
bool Deliver(Node* node, F&& call) {
  if (node == nullptr || node->IsDestroyed()) return false;
  std::vector<Ref<Component>> components;
  for (auto& c : node->Components()) components.emplace_back(c.get());
  bool delivered = false;
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr || !c->IsEnabled()) continue;
    if (auto* handler = dynamic_cast<I*>(c)) {
      call(*handler);
      delivered = true;
    }
  }
  return delivered;
}

// Draw and hit order: world-placed canvases under overlays, then sorting order, then the
// order the canvases were enabled in.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  bool aOverlay = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
  bool bOverlay = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
  if (aOverlay != bOverlay) return !aOverlay;
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->EnableSerial() < b->EnableSerial();
}

}  // namespace

UiSystem::UiSystem() : _previous(g_current) {
  RegisterUiComponents();
  g_current = this;
  RegisterPasses();
}

UiSystem::~UiSystem() {
  RemovePasses();
  if (g_current == this) g_current = _previous;
}

UiSystem* UiSystem::Current() { return g_current; }

void UiSystem::RegisterPasses() {
  RenderContext* context = RenderContext::Current();
  if (context == _context) return;
  RemovePasses();
  _caches.clear();  // their pictures belong to the renderer that made them
  _context = context;
  if (context == nullptr) return;
  _passes[0] = context->AddPass(
      RenderOrder::WORLD_UI, [this](Graphics& g) { Draw(g, false); }, "world UI");
  _passes[1] = context->AddPass(
      RenderOrder::OVERLAY_UI, [this](Graphics& g) { Draw(g, true); }, "overlay UI");
}

void UiSystem::RemovePasses() {
  // Only from the context they were added to, and only while it is still the current one:
  // a context that went away took its passes with it.
  if (_context != nullptr && RenderContext::Current() == _context) {
    _context->RemovePass(_passes[0]);
    _context->RemovePass(_passes[1]);
  }
  _context = nullptr;
}

glm::vec2 UiSystem::ScreenSize() const {
  if (_screenOverride) return glm::vec2(*_screenOverride);
  if (auto* context = RenderContext::Current()) {
    glm::ivec2 size = context->OutputSize();
    if (size.x > 0 && size.y > 0) return glm::vec2(size);
  }
  return {1080, 1920};
}

void UiSystem::Layout() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::Enabled())
    if (c->IsActiveAndEnabled() && !c->IsDestroyed() && c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), DrawsBefore);
  // Canvases without a rectangle get one here, outside any lifecycle walk of their node.
  for (Canvas* c : roots)
    if (c->GetNode()->GetComponent<RectTransform>() == nullptr)
      c->GetNode()->AddComponent<RectTransform>();
  _trees.resize(roots.size());
  glm::vec2 screen = ScreenSize();
  for (size_t i = 0; i < roots.size(); ++i)
    UiLayout::Build(*roots[i], screen, _worldToScreen, _trees[i]);
  std::erase_if(_caches, [&](const auto& entry) {
    return std::find(roots.begin(), roots.end(), entry.first) == roots.end();
  });
  // An overlay that paints the whole output opaque spares the frame its clear, which costs as
  // much as the copy of a cached canvas in software. Decided on this layout: a backdrop made
  // translucent between here and the drawing would show the last frame under it (the frame
  // draws right after its layout).
  if (_context != nullptr && _passes[1] != 0)
    _context->SetPassCoversOutput(_passes[1], Caching() && OverlaysCoverOutput());
}

bool UiSystem::Caching() const {
  return cacheCanvases && _context != nullptr && _context->IsSoftware();
}

bool UiSystem::OverlaysCoverOutput() const {
  glm::ivec2 output = _context->OutputSize();
  for (const UiTree& tree : _trees) {
    if (tree.canvas == nullptr || tree.canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay)
      continue;
    for (int i = 0; i < static_cast<int>(tree.elements.size()); ++i) {
      const UiElement& e = tree.elements[i];
      if (e.graphic == nullptr || e.alpha <= 0.001f || (e.clipped && e.clip.Empty())) continue;
      if (CanvasCache::OpaqueBackdrop(tree, std::span<const int>(&i, 1), output)) return true;
      break;  // only the first graphic drawn can be the backdrop
    }
  }
  return false;
}

void UiSystem::Draw(Graphics& graphics, bool overlays) {
  glm::vec2 target = glm::vec2(graphics.TargetSize());
  Rect screen{0, 0, target.x, target.y};
  bool caching = Caching();
  // Pictures made while nothing was kept would not match what the screen shows now.
  if (!caching) _caches.clear();
  auto inPass = [&](const UiTree& tree) {
    if (tree.canvas == nullptr || tree.elements.empty()) return false;
    bool overlay = tree.canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    return overlay == overlays;
  };
  bool first = true;
  for (size_t k = 0; k < _trees.size(); ++k) {
    const UiTree& tree = _trees[k];
    if (overlays && _belowTaker && tree.canvas == _belowCanvas) GiveBelow(true);
    if (!inPass(tree)) continue;
    _visible.clear();
    for (int i = 0; i < static_cast<int>(tree.elements.size()); ++i) {
      const UiElement& e = tree.elements[i];
      if (e.graphic == nullptr || e.alpha <= 0.001f) continue;
      if (e.clipped && e.clip.Empty()) continue;
      // Long lists are mostly outside their mask: skip what cannot touch the visible area.
      Rect bounds = e.rect->ScreenRect();
      float margin = e.shadow ? 96.0f : 8.0f;
      bounds = {bounds.x - margin, bounds.y - margin, bounds.w + 2 * margin, bounds.h + 2 * margin};
      if (bounds.Intersect(e.clipped ? e.clip : screen).Empty()) continue;
      _visible.push_back(i);
    }
    if (!caching) {
      DrawTree(graphics, tree, _visible);
      ++_counts.direct;
      continue;
    }
    // The first overlay drawn onto an output that still holds the last frame may keep its
    // picture there: it repaints what was drawn over it since.
    CanvasCache::OnOutput onOutput;
    if (first && overlays && _context != nullptr && _context->OutputHoldsLastFrame() &&
        _context->DrawnThisFrame().Empty()) {
      onOutput.allowed = true;
      RenderContext::PixelBox after = _context->DrawnLastFrameAfter(_passes[1]);
      onOutput.drawnOver = {after.min, after.max};
      for (size_t later = k + 1; later < _trees.size(); ++later) {
        if (!inPass(_trees[later])) continue;
        auto it = _caches.find(_trees[later].canvas);
        // A canvas not drawn with a picture last frame: its pixels are not known.
        onOutput.drawnOver = it == _caches.end()
                                 ? CanvasCache::Box{{0, 0}, glm::ivec2(target)}
                                 : onOutput.drawnOver.Union(it->second->LastBounds());
      }
    }
    first = false;
    auto& cache = _caches[tree.canvas];
    if (!cache) cache = std::make_unique<CanvasCache>();
    switch (cache->Draw(graphics, tree, _visible, redrawWholeCanvases, &onOutput)) {
      case CanvasCache::Outcome::Direct:
        ++_counts.direct;
        break;
      case CanvasCache::Outcome::Redrawn:
        ++_counts.redrawn;
        break;
      case CanvasCache::Outcome::Partial:
        ++_counts.partial;
        break;
      case CanvasCache::Outcome::Reused:
        ++_counts.reused;
        break;
    }
  }
  if (overlays && _belowTaker) GiveBelow(false);
}

bool UiSystem::TakeBelow(const Canvas* canvas, BelowTaker take) {
  if (canvas == nullptr || !take || _context == nullptr || !_context->IsSoftware() ||
      canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay)
    return false;
  _belowCanvas = canvas;
  _belowTaker = std::move(take);
  return true;
}

void UiSystem::GiveBelow(bool drawn) {
  BelowTaker take = std::move(_belowTaker);
  _belowTaker = nullptr;
  _belowCanvas = nullptr;
  uint32_t* pixels = nullptr;
  int pitch = 0;
  // Read only: nothing is drawn, so the frame's record of drawn pixels stays as it is.
  if (drawn && _context != nullptr && _context->LockOutput(pixels, pitch, true)) {
    take(pixels, pitch, _context->OutputSize());
    _context->UnlockOutput();
    return;
  }
  take(nullptr, 0, glm::ivec2(0));
}

void UiSystem::DrawBelow(Graphics& graphics, const Canvas* stop) {
  std::vector<int> visible;
  for (bool overlays : {false, true}) {
    for (const UiTree& tree : _trees) {
      if (tree.canvas == nullptr) continue;
      bool overlay = tree.canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
      if (overlay != overlays) continue;
      if (tree.canvas == stop) return;
      visible.clear();
      for (int i = 0; i < static_cast<int>(tree.elements.size()); ++i) {
        const UiElement& e = tree.elements[i];
        if (e.graphic == nullptr || e.alpha <= 0.001f || (e.clipped && e.clip.Empty())) continue;
        visible.push_back(i);
      }
      DrawTree(graphics, tree, visible);
    }
  }
}

void UiSystem::DrawTree(Graphics& graphics, const UiTree& tree, std::span<const int> visible) {
  DrawUiElements(graphics, tree, visible);
}

Node* UiSystem::Raycast(glm::vec2 screen) const {
  for (auto tree = _trees.rbegin(); tree != _trees.rend(); ++tree) {
    const auto& els = tree->elements;
    for (auto e = els.rbegin(); e != els.rend(); ++e) {
      if (e->graphic == nullptr || !e->graphic->raycastTarget || !e->raycastable) continue;
      if (e->clipped && !e->clip.Contains(screen)) continue;
      if (e->node->IsDestroyed()) continue;
      if (e->rect->ContainsScreenPoint(screen)) return e->node;
    }
  }
  return nullptr;
}

Node* UiSystem::HitAnything(glm::vec2 screen, bool& overWorld) const {
  overWorld = false;
  if (Node* hit = Raycast(screen)) return hit;
  if (!_worldRaycaster) return nullptr;
  Node* hit = _worldRaycaster(screen);
  overWorld = hit != nullptr;
  return hit;
}

void UiSystem::PollInput(Engine&, const FrameTime&) {
  RegisterPasses();
  Layout();
  int touches = Input::TouchCount();
  std::vector<int> seen;
  for (int i = 0; i < touches; ++i) {
    Touch t = Input::GetTouch(i);
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger that went down and up within one frame arrives as ended only: still a tap.
    bool known = _pointers.count(t.fingerId) && _pointers[t.fingerId].pressed;
    bool began = t.phase == TouchPhase::Began || (ended && !known);
    ProcessPointer(t.fingerId, t.position, began, !ended, ended);
    seen.push_back(t.fingerId);
  }
  // A touch that vanished without an end (focus lost) is released where it was last seen.
  for (auto& [id, state] : _pointers) {
    if (id < 0 || !state.pressed || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    ProcessPointer(id, state.lastPosition, false, false, true);
  }
  // The mouse counts while no finger is down, so a touch screen's mirrored mouse is ignored.
  glm::vec2 mouse = Input::PointerPosition();
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  bool held = Input::GetMouseButton(0);
  if (touches == 0 || _mouseActive) {
    bool pressed = _pointers.count(-1) && _pointers[-1].pressed;
    if (down || pressed || up)
      ProcessPointer(-1, mouse, down && !pressed, held, up && (pressed || down));
    _mouseActive = _pointers.count(-1) && _pointers[-1].pressed;
  }
  if (float wheel = Input::MouseWheel(); wheel != 0) ProcessScroll(mouse, wheel);
  std::erase_if(_pointers, [](const auto& p) { return !p.second.pressed; });
}

void UiSystem::Render(Engine&, const FrameTime&) {
  // Late changes of the frame (updates, tweens, animators) are in the layout that is drawn.
  RegisterPasses();
  Layout();
}

void UiSystem::ProcessPointer(int pointerId, glm::vec2 position, bool wentDown, bool held,
                              bool wentUp) {
  PointerState& state = _pointers[pointerId];
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.delta = state.pressed ? position - state.lastPosition : glm::vec2(0.0f);
  if (wentDown && !state.pressed) Press(state, data);
  if (state.pressed && position != state.lastPosition) Move(state, data);
  if (wentUp && state.pressed) Release(state, data);
  state.lastPosition = position;
  (void)held;
}

void UiSystem::Press(PointerState& state, PointerEventData& data) {
  bool overWorld = false;
  Node* hit = HitAnything(data.position, overWorld);
  state.pressed = true;
  state.dragging = false;
  state.eligibleForClick = true;
  state.pressPosition = data.position;
  state.lastPosition = data.position;
  state.overWorld = overWorld;
  data.pressPosition = data.position;
  data.hit = hit;
  data.overWorld = overWorld;

  Node* press = HandlerOf<IPointerDownHandler>(hit);
  if (press) {
    data.pointerPress = press;
    Deliver<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    press = HandlerOf<IPointerClickHandler>(hit);
  }
  state.press = press;
  Node* drag = HandlerOf<IDragHandler>(hit);
  state.drag = drag;
  if (drag) {
    data.pointerDrag = drag;
    Deliver<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void UiSystem::Move(PointerState& state, PointerEventData& data) {
  data.pressPosition = state.pressPosition;
  data.pointerPress = state.press.Get();
  data.pointerDrag = state.drag.Get();
  data.overWorld = state.overWorld;
  Node* drag = state.drag.Get();
  if (drag == nullptr) return;
  if (!state.dragging && glm::length(data.position - state.pressPosition) >= dragThreshold) {
    state.dragging = true;
    data.dragging = true;
    // The drag starts from the press, so the first move past the threshold is not lost.
    PointerEventData begin = data;
    begin.position = state.pressPosition;
    begin.delta = glm::vec2(0.0f);
    Deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    data.delta = data.position - state.pressPosition;
    // A drag that another element takes ends the press: no click for it.
    if (Node* press = state.press.Get(); press != nullptr && press != drag) {
      Deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      state.press.Reset();
    }
    state.eligibleForClick = false;
    data.pointerPress = nullptr;
  }
  if (state.dragging) {
    data.dragging = true;
    Deliver<IDragHandler>(state.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void UiSystem::Release(PointerState& state, PointerEventData& data) {
  bool overWorld = false;
  Node* hit = HitAnything(data.position, overWorld);
  data.hit = hit;
  data.pressPosition = state.pressPosition;
  data.pointerPress = state.press.Get();
  data.pointerDrag = state.drag.Get();
  data.dragging = state.dragging;
  data.overWorld = state.overWorld;
  if (Node* press = state.press.Get()) {
    Deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (state.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press)
      Deliver<IPointerClickHandler>(press,
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (state.dragging) {
    if (Node* drag = state.drag.Get())
      Deliver<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  state.pressed = false;
  state.dragging = false;
  state.press.Reset();
  state.drag.Reset();
}

void UiSystem::ProcessScroll(glm::vec2 position, float steps) {
  bool overWorld = false;
  Node* hit = HitAnything(position, overWorld);
  Node* target = HandlerOf<IScrollHandler>(hit);
  if (target == nullptr) return;
  PointerEventData data;
  data.position = position;
  data.scrollDelta = {0, steps};
  data.hit = hit;
  data.overWorld = overWorld;
  Deliver<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
