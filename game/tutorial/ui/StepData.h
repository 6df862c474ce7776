#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace FENK::Tutorial::UI {

enum class ArrowType : int32_t {
  ArrowBottom = 0,
  HandTap = 1,
  HandSwipeShort = 2,
  HandSwipeLong = 3,
  HandSwipeDiagonal = 4,
  ArrowTop = 5,
  ArrowRight = 6,
  HandSwipeBottom = 7,
  HandSwipeTop = 8,
  HandBottom = 9,
};

// Also the shape of the interaction zone.
enum class FlashLightType : int32_t { Quad = 0, Circle = 1 };

// Draw type of a flash light's image: simple 0, sliced 1, tiled 2, filled 3.
enum class ImageDrawType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// The cut-out over the target. Positions are screen pixels when `Reposition` is set (turned
// into canvas units by the view), else canvas units from the screen's centre; sizes are canvas
// units, times the view's scale factor when `IsScaled`.
struct FlashLisghtData {
  bool Enabled = false;
  bool ScreenSizeEnabled = false;
  bool IsScaled = true;
  glm::vec2 Position{0, 0};
  glm::vec2 Size{0, 0};
  FlashLightType Type = FlashLightType::Quad;
  ImageDrawType ImageType = ImageDrawType::Sliced;
  bool Reposition = false;
};

// The clickable zone; the same fields as the flash light.
struct InteractionZoneData : FlashLisghtData {};

struct TapToContinueData {
  bool Enabled = false;
  float Delay = 0;  // seconds
};

struct ArrowData {
  bool Enabled = false;
  glm::vec2 Position{0, 0};
  bool IsScaled = true;
  ArrowType Type = ArrowType::HandTap;
  bool Reposition = false;
  bool IsMirrored = false;
};

struct TextData {
  bool Enabled = false;
  glm::vec2 Position{0, 0};
  glm::vec2 Size{0, 0};
  std::string Description;  // strings key
  bool IsScaled = true;
  bool Reposition = false;
};

// Where a step's target is on the screen right now, in screen pixels (y down).
struct TargetSpot {
  glm::vec2 Center{0, 0};
  glm::vec2 Size{0, 0};
};

// What the tutorial view draws for one step; built by the running tutorial.
struct StepData {
  FlashLisghtData FlashLight;
  InteractionZoneData interactionZone;
  TapToContinueData TapToContinue;
  ArrowData Arrow;
  TextData TextPanel;
  std::function<void()> OnClick = [] {};
  std::function<void()> OnShow;
  bool NonBlockedScreen = false;
  float TimeDeferredShow = 0;  // seconds
  bool EndImmediately = false;

  // A step whose target can move (a building under a moving camera, a button in a window) or
  // vanish tells the view where it is now: the view follows it every frame, never drawing at a
  // stale place. Empty for steps pinned to the layout above.
  std::function<std::optional<TargetSpot>()> Target;
  // Held back while this says no (a window is still closing); empty means ready at once.
  std::function<bool()> ReadyToShow;
  // The target went away mid-step (its window closed, its button was bought by other means);
  // the view has hidden the step and waits for the target to come back, unless the tutorial
  // moves on from here.
  std::function<void()> OnTargetLost;
  // Lays the step out afresh for where its target is now; the view asks for it when a step
  // that waited (for its target, for a window) is finally shown. Empty: shown as it was built.
  std::function<std::shared_ptr<const StepData>()> Rebuild;
  // The text panel's offer to skip the running tutorial; empty hides the skip button.
  std::function<void()> OnSkip;
};

}  // namespace FENK::Tutorial::UI
