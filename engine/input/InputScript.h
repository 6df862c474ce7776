#pragma once
// Input replayed from a JSON-lines file, so headless runs and tests play the game the same way
// every time. One event per line, at a time in seconds since the run started (unscaled):
//   {"at": 0.5, "do": "tap", "pos": [270, 610]}
//   {"at": 0.8, "do": "tap", "node": "BottomPanel/Bar/Transport/Slide/Button"}
//   {"at": 1.0, "do": "drag", "from": [270, 700], "to": [270, 300], "duration": 0.4}
//   {"at": 2.0, "do": "pinch", "center": [270, 480], "from": 120, "to": 320, "duration": 0.5}
//   {"at": 3.0, "do": "key", "key": "escape"}
//   {"at": 3.5, "do": "screenshot", "file": "after-back.png"}
// Actions: tap, press, move, release (pos optional), drag, pinch, wheel ("steps"), key,
// focus_lost, focus_regained, screenshot. Positions are window pixels from the top-left. A tap
// by "node" goes to the centre of that node as the sink finds it when the tap is due (a path
// from the scene's root, or its end); a node not on screen is logged and the tap skipped.
// Single-pointer actions drive the mouse's left button and finger 0 together, as a phone's first
// finger does; a pinch drives fingers 0 and 1 only. Blank lines and lines starting with '#' are
// skipped. Parsing checks every line before the run starts; an error names the line.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputScript {
 public:
  enum class Action {
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Pinch,
    Wheel,
    Key,
    FocusLost,
    FocusRegained,
    Screenshot
  };
  struct Event {
    int line = 0;
    double at = 0;
    Action action = Action::Tap;
    glm::vec2 from{0.0f}, to{0.0f};  // pos for single points; drag ends; pinch centre in `from`
    bool hasPosition = false;
    float fromDistance = 0, toDistance = 0;  // pinch finger spacing in pixels
    float duration = 0;
    float steps = 0;
    KeyCode key = KeyCode::None;
    std::string file;
    std::string node;  // a tap's target by name instead of `from`
  };
  // What the script does outside the input state.
  struct Sink {
    std::function<void(bool focused)> focus;
    std::function<void(const std::string& file)> screenshot;
    // Where a named node is on screen now (NodeOnScreen for the running scene).
    std::function<std::optional<glm::vec2>(const std::string& node)> locate;
  };

  // Null with `error` set to "<name> line N: problem".
  static std::optional<InputScript> Parse(std::string_view text, const std::string& name,
                                          std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  // Called once per frame after Input::BeginFrame with the run's unscaled time: applies what is
  // due. Screenshots are requested through the sink and taken by the platform after drawing.
  void Step(double time, const Sink& sink);
  bool Finished() const;
  const std::vector<Event>& Events() const { return _events; }

 private:
  struct Active {
    size_t event;                 // index into _events
    bool releasePending = false;  // reached its end: lift on the next frame
  };
  void Apply(Active& active, double time, bool& done);
  std::vector<Event> _events;
  size_t _next = 0;
  std::vector<Active> _active;
  bool _tapRelease = false;
  glm::vec2 _tapAt{0.0f};
};

}  // namespace engine
