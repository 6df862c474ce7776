#include "engine/ui/CanvasCache.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

// Draws elements in order, switching clips only where they change; `around(k, draw)` runs the
// drawing of the k-th element (so it can be measured).
template <class Around>
void DrawWithClips(Graphics& graphics, const UiTree& tree, std::span<const int> elements,
                   Around&& around) {
  bool clipping = false;
  Rect current;
  for (size_t k = 0; k < elements.size(); ++k) {
    const UiElement& e = tree.elements[elements[k]];
    if (e.clipped != clipping || (e.clipped && !(e.clip == current))) {
      if (clipping) graphics.PopClip();
      clipping = e.clipped;
      current = e.clip;
      if (clipping) graphics.PushClip(current);
    }
    around(k, [&] {
      UiDrawContext context{graphics, e.toScreen, e.rect->LocalRect(),
                            e.alpha,  e.shadow,   e.outline};
      e.graphic->Draw(context);
    });
  }
  if (clipping) graphics.PopClip();
}

// What one element's drawing reads; false when it reads something no key can hold.
bool AddElementKey(const UiElement& e, UiDrawKey& key) {
  key.Add(e.toScreen);
  key.Add(e.rect->LocalRect());
  key.Add(e.alpha);
  key.Add(e.clipped);
  if (e.clipped) key.Add(e.clip);
  key.Add(e.graphic->color);
  key.Add(e.graphic->Tint());
  key.Add(e.shadow != nullptr);
  if (e.shadow != nullptr) {
    key.Add(e.shadow->effectColor);
    key.Add(e.shadow->effectDistance);
    key.Add(e.shadow->softness);
  }
  key.Add(e.outline != nullptr);
  if (e.outline != nullptr) {
    key.Add(e.outline->effectColor);
    key.Add(e.outline->effectDistance);
  }
  return e.graphic->AddDrawState(key);
}

}  // namespace

void DrawUiElements(Graphics& graphics, const UiTree& tree, std::span<const int> elements) {
  DrawWithClips(graphics, tree, elements, [](size_t, auto&& draw) { draw(); });
}

bool CanvasCache::OpaqueBackdrop(const UiTree& tree, std::span<const int> visible,
                                 glm::ivec2 target) {
  if (visible.empty()) return false;
  const UiElement& e = tree.elements[visible.front()];
  // A plain unrounded image shape is one opaque fill of its rectangle (Image::DrawShape).
  auto* image = dynamic_cast<const Image*>(e.graphic);
  if (image == nullptr || !image->sprite.empty() || image->type == Image::Type::Filled)
    return false;
  if (e.toScreen[0][1] != 0 || e.toScreen[1][0] != 0) return false;  // turned
  float radius = image->cornerRadius * std::abs(e.toScreen[0][0]);
  if (radius > 0.5f || image->DrawColor(e.alpha).a < 1.0f) return false;
  Rect covered = e.rect->ScreenRect();
  if (e.clipped) covered = covered.Intersect(e.clip);
  return covered.x <= 0 && covered.y <= 0 && covered.x + covered.w >= float(target.x) &&
         covered.y + covered.h >= float(target.y);
}

void CanvasCache::BuildRecords(const UiTree& tree, std::span<const int> visible,
                               glm::ivec2 target) {
  _key.Clear();
  _key.Add(target.x);
  _key.Add(target.y);
  _records.resize(visible.size());
  for (size_t k = 0; k < visible.size(); ++k) {
    const UiElement& e = tree.elements[visible[k]];
    Record& r = _records[k];
    r = Record{};
    r.graphic = e.graphic;
    r.index = visible[k];
    r.keyBegin = static_cast<uint32_t>(_key.Size());
    r.live = !AddElementKey(e, _key);
    r.keyEnd = static_cast<uint32_t>(_key.Size());
  }
}

bool CanvasCache::SameKey(const Record& now, const Record& before) const {
  uint32_t n = now.keyEnd - now.keyBegin;
  if (n != before.keyEnd - before.keyBegin) return false;
  auto a = _key.Words().subspan(now.keyBegin, n), b = _lastKey.Words().subspan(before.keyBegin, n);
  return std::equal(a.begin(), a.end(), b.begin());
}

void CanvasCache::Measure(Graphics& graphics, const UiTree& tree, Record& record, bool draw) {
  int index = record.index;
  auto measured = [&](size_t, auto&& drawIt) {
    graphics.BeginMeasure(draw);
    drawIt();
    Graphics::Measure m = graphics.EndMeasure();
    record.bounds = {m.min, m.max};
    if (m.Empty()) record.bounds = {};
    record.clipSensitive = m.clipSensitive;
  };
  DrawWithClips(graphics, tree, std::span<const int>(&index, 1), measured);
}

void CanvasCache::AddDirty(const Box& box) {
  Box clipped{glm::max(box.min, glm::ivec2(0)), glm::min(box.max, _target)};
  if (!clipped.Empty()) _dirty.push_back(clipped);
}

bool CanvasCache::FindDirty(Graphics& graphics, const UiTree& tree) {
  _dirty.clear();
  bool sameOrder = _records.size() == _lastRecords.size();
  for (size_t i = 0; sameOrder && i < _records.size(); ++i)
    sameOrder = _records[i].graphic == _lastRecords[i].graphic;
  if (!sameOrder) {
    _lastIndex.clear();
    for (size_t j = 0; j < _lastRecords.size(); ++j)
      _lastIndex[_lastRecords[j].graphic] = static_cast<int>(j);
  }
  std::vector<bool> matched(_lastRecords.size(), false);
  int previous = -1;
  for (size_t i = 0; i < _records.size(); ++i) {
    Record& now = _records[i];
    int j = static_cast<int>(i);
    if (!sameOrder) {
      auto it = _lastIndex.find(now.graphic);
      j = it == _lastIndex.end() ? -1 : it->second;
    }
    if (j < 0) {
      Measure(graphics, tree, now, false);
      AddDirty(now.bounds);
      continue;
    }
    // Elements that swapped places draw over each other the other way round now.
    if (j < previous) return false;
    previous = j;
    matched[j] = true;
    const Record& before = _lastRecords[j];
    if (now.live || before.live || !SameKey(now, before)) {
      Measure(graphics, tree, now, false);
      AddDirty(before.bounds);
      AddDirty(now.bounds);
    } else {
      now.bounds = before.bounds;
      now.clipSensitive = before.clipSensitive;
    }
  }
  for (size_t j = 0; j < _lastRecords.size(); ++j)
    if (!matched[j]) AddDirty(_lastRecords[j].bounds);
  return true;
}

void CanvasCache::SettleDirty() {
  constexpr size_t MAX_RECTS = 24;
  auto merge = [&] {
    // Overlapping rects become their union until none overlap: each pixel is then cleared,
    // drawn and straightened once.
    for (bool merged = true; merged;) {
      merged = false;
      if (_dirty.size() > MAX_RECTS) {
        Box all;
        for (const Box& b : _dirty) all = all.Union(b);
        _dirty.assign(1, all);
        return;
      }
      for (size_t i = 0; i < _dirty.size() && !merged; ++i)
        for (size_t j = i + 1; j < _dirty.size(); ++j)
          if (_dirty[i].Overlaps(_dirty[j]) || _dirty[i].Contains(_dirty[j])) {
            _dirty[i] = _dirty[i].Union(_dirty[j]);
            _dirty.erase(_dirty.begin() + static_cast<ptrdiff_t>(j));
            merged = true;
            break;
          }
    }
  };
  merge();
  for (bool widened = true; widened && !_dirty.empty();) {
    widened = false;
    for (const Record& r : _records) {
      if (!r.clipSensitive || r.bounds.Empty()) continue;
      for (const Box& d : _dirty)
        if (d.Overlaps(r.bounds) && !d.Contains(r.bounds)) {
          AddDirty(r.bounds);
          widened = true;
          break;
        }
    }
    if (widened) merge();
  }
}

void CanvasCache::RedrawDirty(Graphics& graphics, const UiTree& tree, bool opaque, bool onOutput) {
  if (!onOutput) graphics.PushTarget(_texture.get());
  for (const Box& d : _dirty) {
    Rect area{float(d.min.x), float(d.min.y), float(d.max.x - d.min.x), float(d.max.y - d.min.y)};
    graphics.PushClip(area);
    // On the output the opaque backdrop, drawn first, covers whatever was there.
    if (!onOutput) graphics.ClearRect(area);
    _scratch.clear();
    for (const Record& r : _records)
      if (r.bounds.Overlaps(d)) _scratch.push_back(r.index);
    DrawUiElements(graphics, tree, _scratch);
    graphics.PopClip();
    if (!opaque && !onOutput) _texture->StraightenAlpha(d.min, d.max);
  }
  if (!onOutput) graphics.PopTarget();
}

bool CanvasCache::RedrawWhole(Graphics& graphics, const UiTree& tree, glm::ivec2 target,
                              bool opaque) {
  if (!_texture || _texture->Handle() == nullptr || _texture->Size() != target)
    _texture = RenderTexture::Create(target.x, target.y, "canvas picture");
  if (!_texture) return false;
  // A translucent picture is blended over the output every frame: from memory where it can.
  if (opaque)
    _texture->DropMemoryCopy();
  else
    _texture->KeepMemoryCopy();
  graphics.PushTarget(_texture.get());
  graphics.Clear(Color::Clear());
  for (Record& r : _records) Measure(graphics, tree, r, true);
  bool straight = opaque || _texture->StraightenAlpha();
  graphics.PopTarget();
  if (!straight) _texture.reset();
  return straight;
}

void CanvasCache::Show(Graphics& graphics, bool opaque) {
  // An opaque picture is copied rather than blended: about a third cheaper in software. A
  // translucent one is copied where something is drawn only (a bar over the map).
  _texture->SetOpaque(opaque);
  Box content{{0, 0}, _target};
  if (!opaque) {
    content = {};
    for (const Record& r : _records) content = content.Union(r.bounds);
    if (content.Empty()) return;
  }
  Rect area{float(content.min.x), float(content.min.y), float(content.max.x - content.min.x),
            float(content.max.y - content.min.y)};
  if (opaque && area.w > 1) {
    // SDL copies rows that start 16-byte aligned with stores that bypass the cache, several
    // times slower here than plain ones: the first column goes on its own, so the rest starts
    // one pixel in.
    Rect column{area.x, area.y, 1, area.h};
    graphics.DrawTexture(_texture.get(), &column, column);
    area.x += 1, area.w -= 1;
  }
  graphics.DrawTexture(_texture.get(), &area, area);
}

CanvasCache::Outcome CanvasCache::Draw(Graphics& graphics, const UiTree& tree,
                                       std::span<const int> visible, bool whole,
                                       const OnOutput* onOutput) {
  glm::ivec2 target = graphics.TargetSize();
  BuildRecords(tree, visible, target);
  bool opaque = OpaqueBackdrop(tree, visible, target);
  bool inPlace = onOutput != nullptr && onOutput->allowed && opaque;
  bool comparable = _hasLast && target == _target && tree.scale == _scale && opaque == _opaque &&
                    inPlace == _onOutput;
  _target = target;
  Outcome outcome = Outcome::Direct;
  bool small = false;
  if (comparable && FindDirty(graphics, tree)) {
    if (inPlace) AddDirty(onOutput->drawnOver);
    SettleDirty();
    int64_t area = 0;
    for (const Box& d : _dirty) area += d.Area();
    small = area <= static_cast<int64_t>(WHOLE_REDRAW_SHARE * float(target.x) * float(target.y));
    bool held =
        _holdsLast &&
        (inPlace || (_texture && _texture->Handle() != nullptr && _texture->Size() == target));
    if (!whole && small && held) {
      if (area > 0) RedrawDirty(graphics, tree, opaque, inPlace);
      if (!inPlace) Show(graphics, opaque);
      outcome = area > 0 ? Outcome::Partial : Outcome::Reused;
    }
  }
  if (outcome == Outcome::Direct) {
    // A wholesale change is drawn directly, and the picture taken once the canvas holds
    // still: into the picture it would cost a clear, a copy and, when translucent, a read-back
    // more, in the very frame that already draws everything (a window's dimming layer coming
    // up, a canvas appearing), and a canvas that keeps changing would pay it for nothing.
    bool capture = whole || small;
    if (inPlace) {
      for (Record& r : _records) Measure(graphics, tree, r, true);
      outcome = Outcome::Redrawn;
      _holdsLast = true;
    } else if (capture && RedrawWhole(graphics, tree, target, opaque)) {
      Show(graphics, opaque);
      outcome = Outcome::Redrawn;
      _holdsLast = true;
    } else {
      for (Record& r : _records) Measure(graphics, tree, r, true);
      _holdsLast = false;
    }
  }
  _lastBounds = {};
  for (const Record& r : _records) _lastBounds = _lastBounds.Union(r.bounds);
  std::swap(_records, _lastRecords);
  std::swap(_key, _lastKey);
  _lastIndex.clear();
  _scale = tree.scale;
  _opaque = opaque;
  _onOutput = inPlace;
  _hasLast = true;
  return outcome;
}

}  // namespace engine
