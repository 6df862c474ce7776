#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/windows/components/BlurFilter.h"

namespace engine {
class Camera;
class Canvas;
class RenderTexture;
class Texture;
}  // namespace engine

namespace VARN {

class WindowsSettings;

// The blurred picture of the scene behind the windows, in the dimming layer. Each time it is
// switched on it takes one picture (the main camera's layers from the window settings plus
// `additionalLayers`, with the interface canvases drawn under its own canvas) and blurs it
// in memory; the picture then stays as it is while windows come and go over it. Under a
// software renderer, when those layers are what the camera shows anyway, the picture is the
// next frame's own pixels read just before its canvas draws, instead of the scene drawn a
// second time: the same picture at a fraction of the cost, in the frame of the tap.
class Blur : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "Blur"; }

  engine::Ref<engine::RawImage> image;
  int32_t factor = 3;
  bool useInspectorFactorBlur = false;
  uint32_t additionalLayers = 0;
  float offsetFactor = 0.5f;
  // How much smaller the picture is blurred than it is shown (see BlurFilter).
  int32_t downsample = 4;

  template <class V>
  void Fields(V& v) {
    v("image", image);
    v("factor", factor);
    v("useInspectorFactorBlur", useInspectorFactorBlur);
    v("additionalLayers", additionalLayers);
    v("offsetFactor", offsetFactor);
    v("downsample", downsample);
  }

  void UpdateState(bool isEnabled);
  // Draws the scene into a picture and blurs it now (UpdateState does when switching on and
  // the frame's own pixels cannot serve).
  void Bake();
  bool IsInitialized() const { return _initialized; }
  // The four tap offsets, in texels.
  const std::array<glm::vec2, 4>& Offsets() const { return _offsets; }
  // Pictures taken since creation, and how many of them were read from a frame.
  int BakeCount() const { return _bakes; }
  int FramePictures() const { return _framePictures; }
  // Off: every picture is drawn on its own, as Bake does (tests compare the two ways).
  bool pictureFromFrame = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void InitializeBlur();
  static const WindowsSettings* Settings();
  // Asks for the next frame's pixels under this canvas; false when they would not be the
  // picture Bake draws (other layers, another size, no software output).
  bool TakeFromFrame();
  // Blurs `size` pixels into the shown texture.
  void Filter(const uint32_t* pixels, int pitch, glm::ivec2 size);
  engine::Canvas* OwnCanvas() const;

  bool _initialized = false;
  engine::Ref<engine::Camera> _camera;
  std::shared_ptr<engine::RenderTexture> _renderTexture;
  std::shared_ptr<engine::Texture> _blurred;
  std::array<glm::vec2, 4> _offsets{};
  std::vector<uint32_t> _pixels;
  BlurFilter _filter;
  int _bakes = 0;
  int _framePictures = 0;
  bool _opaque = false;
  // A picture was asked of the next frame; a frame that did not draw this canvas leaves it
  // to Bake.
  bool _waitingForFrame = false;
  bool _bakeNextUpdate = false;
};

}  // namespace VARN
