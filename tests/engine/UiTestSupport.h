#pragma once
// A headless engine with the animation and UI systems, a fixed screen and helpers to build
// UI trees and to play pointer input frame by frame.
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class UiWorld {
 public:
  explicit UiWorld(glm::ivec2 screen = {1080, 1920}) {
    engine::Log::SetEchoToStderr(false);
    engine::Input::Reset();
    ui.SetScreenSize(screen);
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    _logId = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) log.push_back(line);
    });
  }
  ~UiWorld() {
    engine::Log::RemoveCallback(_logId);
    engine::Input::Reset();
    engine::Log::SetEchoToStderr(true);
  }

  // A screen canvas scaled from the 1080x1920 reference.
  engine::Node* Canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::Node* node = engine.ActiveScene().CreateNode(name);
    node->AddComponent<engine::RectTransform>();
    node->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    node->AddComponent<engine::CanvasScaler>();
    return node;
  }
  static engine::Node* Element(engine::Node* parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 position = {0, 0}) {
    engine::Node* node = parent->CreateChild(name);
    node->AddComponent<engine::RectTransform>()->Place(anchor, size, position);
    return node;
  }
  // An element with an image that takes the pointer.
  static engine::Node* Panel(engine::Node* parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position = {0, 0}) {
    engine::Node* node = Element(parent, name, anchor, size, position);
    node->AddComponent<engine::Image>();
    return node;
  }

  void Frame(float dt = 1.0f / 60.0f) { engine.Frame(dt); }
  // One frame in which the mouse does `what` at `at` (screen pixels).
  void MouseFrame(glm::vec2 at, bool down, bool up) {
    engine::Input::BeginFrame();
    engine::Input::SetPointerPosition(at);
    if (down) engine::Input::SetMouseButton(0, true);
    if (up) engine::Input::SetMouseButton(0, false);
    Frame();
  }
  void Click(glm::vec2 at) {
    MouseFrame(at, true, false);
    MouseFrame(at, false, true);
  }
  // Press at `from`, move to `to` over `frames` frames, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    MouseFrame(from, true, false);
    for (int i = 1; i <= frames; ++i)
      MouseFrame(from + (to - from) * (static_cast<float>(i) / frames), false, false);
    MouseFrame(to, false, true);
  }
  bool Logged(const std::string& part) const {
    for (auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  std::vector<std::string> log;

 private:
  int _logId = 0;
};
