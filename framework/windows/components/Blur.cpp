/*
 * Takes a picture of what lies behind the windows, blurs it in memory and shows it through a
 * RawImage. UpdateState starts a picture: TakeFromFrame asks the interface system for the pixels
 * of a coming frame, and if that is refused Bake draws the scene into a render texture and reads
 * it back. Both ways end in Filter, which fills the streaming texture. LateUpdate bakes when a
 * promised frame brought no pixels, and switches the texture between blending and copying.
 */
#include "framework/windows/components/Blur.h"

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/WindowsSettings.h"

namespace VARN {

const WindowsSettings* Blur::Settings() {
  // The windows service's settings come first; the asset is loaded directly when there is no
  // service or no window manager.
  if (VarnService* service = Varn::Service())
    if (service->Windows != nullptr) return service->Windows->Settings();
  return engine::Resources::Load<WindowsSettings>(WindowsSettings::RESOURCE_PATH);
}

void Blur::Awake() {
  const float f = offsetFactor;
  _offsets = {glm::vec2(-f, -f), glm::vec2(-f, f), glm::vec2(f, f), glm::vec2(f, -f)};
  // Component and image both start switched off, so nothing is drawn until UpdateState turns them
  // on.
  SetEnabled(false);
  if (auto* raw = image.Get()) raw->SetEnabled(false);
}

void Blur::OnEnable() {
  // Set up on the first enable, which is why UpdateState enables the component before it looks at
  // _initialized.
  if (!_initialized) InitializeBlur();
}

void Blur::LateUpdate(const engine::FrameTime&) {
  if (_bakeNextUpdate) {
    _bakeNextUpdate = false;
    Bake();
  }
  if (!_blurred) return;
  // Once the dimming layer has faded in, the picture is copied instead of blended: a
  // full-screen blend costs several times a copy in software, every frame a window is open.
  float alpha = 1;
  // Multiplies the group alphas from here up to the nearest canvas, including a group on the
  // canvas node itself. Groups of 0.5 and 0.8 give 0.4, so the picture is still blended.
  for (engine::Node* n = GetNode(); n != nullptr; n = n->Parent()) {
    if (auto* group = n->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    if (n->GetComponent<engine::Canvas>() != nullptr) break;
  }
  const engine::RawImage* raw = image.Get();
  // The small tolerance lets a fade that ends a rounding error short of 1 count as finished.
  const bool opaque = alpha >= 0.999f && raw != nullptr && raw->color.a >= 0.999f;
  if (opaque == _opaque) return;
  _opaque = opaque;
  _blurred->SetOpaque(opaque);
}

void Blur::OnDestroy() {
  _renderTexture.reset();
  _blurred.reset();
}

void Blur::InitializeBlur() {
  glm::ivec2 size = glm::ivec2(VARNUtilities::GetGameSize());
  _renderTexture = engine::RenderTexture::Create(size.x, size.y, "blur");
  _camera = engine::Camera::Main();
  // The project setting replaces the component's own factor unless the inspector flag keeps it.
  if (!useInspectorFactorBlur)
    if (const WindowsSettings* settings = Settings()) factor = settings->blurFactor;
  _initialized = true;
}

void Blur::UpdateState(bool isEnabled) {
  SetEnabled(isEnabled);
  if (auto* raw = image.Get()) raw->SetEnabled(isEnabled);
  // Cancels what an earlier switch asked for: a frame callback that arrives while _waitingForFrame
  // is false does nothing.
  _waitingForFrame = false;
  _bakeNextUpdate = false;
  if (isEnabled && _initialized && !TakeFromFrame()) Bake();
}

engine::Canvas* Blur::OwnCanvas() const {
  // Nested canvases are passed over, because the picture is cut off at the root canvas that holds
  // the windows.
  for (engine::Node* n = GetNode(); n != nullptr; n = n->Parent())
    if (auto* canvas = n->GetComponent<engine::Canvas>();
        canvas != nullptr && canvas->IsRootCanvas())
      return canvas;
  return nullptr;
}

bool Blur::TakeFromFrame() {
  if (!pictureFromFrame) return false;
  engine::RenderContext* context = engine::RenderContext::Current();
  engine::UiSystem* ui = engine::UiSystem::Current();
  engine::Canvas* own = OwnCanvas();
  if (context == nullptr || ui == nullptr || own == nullptr || image.Get() == nullptr) return false;
  if (!_camera) _camera = engine::Camera::Main();
  engine::Camera* camera = _camera.Get();
  // The frame shows the camera's own layers on the screen, cleared to its background.
  if (camera == nullptr || camera->TargetTexture() != nullptr || !camera->IsEnabled()) return false;
  const WindowsSettings* settings = Settings();
  const uint32_t mask =
      (settings != nullptr ? settings->layerMask : 0xFFFFFFFFu) | additionalLayers;
  // The frame was drawn with the camera's own mask; a different set of layers would give a
  // different picture, so Bake has to draw it.
  if (mask != camera->cullingMask) return false;
  if (glm::ivec2(VARNUtilities::GetGameSize()) != context->OutputSize()) return false;
  // The callback runs later, when this component may be gone, so it holds a reference it can test
  // and not a bare pointer.
  engine::Ref<Blur> self = this;
  const bool asked = ui->TakeBelow(own, [self](const uint32_t* pixels, int pitch, glm::ivec2 size) {
    Blur* blur = self.Get();
    if (blur == nullptr || !blur->_waitingForFrame) return;
    blur->_waitingForFrame = false;
    if (pixels != nullptr) {
      blur->Filter(pixels, pitch, size);
      ++blur->_framePictures;
    } else {
      // No pixels came, so the picture is left to the next LateUpdate instead of being drawn
      // inside the callback.
      blur->_bakeNextUpdate = true;
    }
  });
  _waitingForFrame = asked;
  return asked;
}

void Blur::Bake() {
  engine::RenderContext* context = engine::RenderContext::Current();
  engine::RawImage* raw = image.Get();
  if (context == nullptr || raw == nullptr) return;
  glm::ivec2 size = glm::ivec2(VARNUtilities::GetGameSize());
  if (size.x <= 0 || size.y <= 0) return;
  // The screen may have turned or been resized since the last picture.
  if (!_renderTexture || _renderTexture->Size() != size)
    _renderTexture = engine::RenderTexture::Create(size.x, size.y, "blur");
  if (!_renderTexture) return;
  if (!_camera) _camera = engine::Camera::Main();

  engine::Graphics& g = context->GetGraphics();
  g.PushTarget(_renderTexture.get());
  engine::Camera* camera = _camera.Get();
  g.Clear(camera != nullptr ? camera->background : engine::Color::Hex(0x1E3350));
  if (camera != nullptr) {
    const WindowsSettings* settings = Settings();
    const uint32_t mask = camera->cullingMask;
    // The mask is swapped for this one render and put back right after, or the camera would go on
    // showing the blur's layers on the screen.
    camera->cullingMask =
        (settings != nullptr ? settings->layerMask : 0xFFFFFFFFu) | additionalLayers;
    camera->Render(g);
    camera->cullingMask = mask;
  }
  // The interface under the windows (the heads-up display) belongs to the picture too; the
  // windows' own canvas and what lies over it do not.
  if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->DrawBelow(g, OwnCanvas());
  g.PopTarget();
  // On failure the texture keeps the picture it had.
  if (!_renderTexture->ReadPixels(_pixels)) {
    engine::Log::Warning("blur: the picture behind the windows cannot be read back");
    return;
  }
  Filter(_pixels.data(), size.x, size);
}

void Blur::Filter(const uint32_t* pixels, int pitch, glm::ivec2 size) {
  engine::RawImage* raw = image.Get();
  if (raw == nullptr || size.x <= 0 || size.y <= 0) return;
  if (!_blurred || _blurred->Size() != size) {
    _blurred = engine::Texture::CreateStreaming(size.x, size.y, "blurred");
    // Blended until the layer has faded in (a texture without alpha would start copied).
    if (_blurred) _blurred->SetOpaque(false);
    _opaque = false;
  }
  if (!_blurred) return;
  uint32_t* out = nullptr;
  int outPitch = 0;
  if (!_blurred->Lock(out, outPitch)) return;
  BlurFilter::Params params;
  // A negative factor counts as zero passes, for which the filter copies the picture unblurred.
  params.passes = std::max(0, factor);
  params.offset = offsetFactor;
  params.downsample = downsample;
  _filter.Apply(pixels, pitch, size, out, outPitch, params);
  // Faded in over the scene, it is blended whole every frame: from memory, much faster than SDL.
  _blurred->UpdateMemoryCopy(out, outPitch, {0, 0}, size);
  // The memory copy above reads from the locked pixels, so it has to come before this call.
  _blurred->Unlock();
  raw->SetTexture(_blurred);
  // Counts pictures from both ways, since Bake and the frame callback each end here.
  ++_bakes;
}

}  // namespace VARN
