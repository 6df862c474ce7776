#pragma once
// A headless hub view for the camera's tests: a software screen of the given size, the UI
// system with the interface's drag surface, a camera rig looking down on the ground, and
// helpers that play mouse and finger input frame by frame.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/hub/camera/CameraController.h"
#include "game/hub/camera/CameraDragRelay.h"
#include "game/hub/camera/ClickableCollider.h"
#include "support/TestWorld.h"

struct CameraSettings {
  glm::ivec2 screen{540, 960};
  bool dragSurface = true;
  float size = 30;
};

class CameraFixture {
 public:
  explicit CameraFixture(CameraSettings settings = {})
      : context(settings.screen.x, settings.screen.y), _screen(settings.screen) {
    RegisterGameComponents();
    ui.SetScreenSize(settings.screen);
    world.engine.AddSystem(&animation);
    world.engine.AddSystem(&ui);
    _log = engine::Log::AddCallback([this](engine::LogType type, const std::string& line) {
      if (type != engine::LogType::Info) log.push_back(line);
    });
    if (settings.dragSurface) {
      engine::Node* canvas = Scene().CreateNode("Interface");
      canvas->AddComponent<engine::RectTransform>();
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>();
      surface = canvas->CreateChild("CameraDrag");
      surface->AddComponent<engine::RectTransform>()->StretchToParent();
      surface->AddComponent<engine::Image>()->color = engine::Color::Clear();
      surface->AddComponent<MyGame::Hub::CameraDragRelay>();
    }
    // Built detached so the scene values are in place when the controller wakes.
    auto rig = std::make_unique<engine::Node>("CameraRig");
    engine::Node* cameraNode = rig->CreateChild("Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->localRotation = glm::angleAxis(glm::radians(52.0f), glm::vec3(1, 0, 0));
    camera = cameraNode->AddComponent<engine::Camera>();
    camera->orthographicSize = settings.size;
    controller = rig->AddComponent<MyGame::Hub::CameraController>();
    controller->zoomCameraSizeDefault = settings.size;
    controller->cameraTransform = cameraNode;
    this->rig = Scene().Adopt(std::move(rig));
    Frame();
    // The controller starts a hair inside the farthest size; the tests start from it exactly.
    controller->SetZoom(1);
  }
  ~CameraFixture() {
    engine::Log::RemoveCallback(_log);
    engine::Input::Reset();
  }

  engine::Scene& Scene() { return world.engine.ActiveScene(); }

  // One frame; `input` sets what the player does in it.
  template <class F>
  void Frame(F&& input, float dt = 1.0f / 60.0f) {
    engine::Input::BeginFrame();
    input();
    world.engine.Frame(dt);
    world.clock.AdvanceSeconds(dt);
  }
  void Frame(float dt = 1.0f / 60.0f) {
    Frame([] {}, dt);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void MouseDown(glm::vec2 at) {
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, true);
    });
  }
  void MouseMove(glm::vec2 at) {
    Frame([&] { engine::Input::SetPointerPosition(at); });
  }
  void MouseUp(glm::vec2 at) {
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, false);
    });
  }
  void Tap(glm::vec2 at) {
    MouseDown(at);
    MouseUp(at);
  }
  // Press, move in `frames` even steps, release at the end.
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    MouseDown(from);
    for (int i = 1; i <= frames; ++i) MouseMove(from + (to - from) * (float(i) / frames));
    MouseUp(to);
  }
  // Two fingers about `centre`, `from` to `to` pixels apart, over `frames` frames; the fingers
  // stay down when `release` is false.
  void Pinch(glm::vec2 centre, float from, float to, int frames, bool release = true) {
    auto finger = [&](int id, float distance) {
      return centre + glm::vec2((id == 0 ? -0.5f : 0.5f) * distance, 0);
    };
    Frame([&] {
      engine::Input::TouchBegan(0, finger(0, from));
      engine::Input::TouchBegan(1, finger(1, from));
    });
    for (int i = 1; i <= frames; ++i) {
      float d = from + (to - from) * (float(i) / frames);
      Frame([&] {
        engine::Input::TouchMoved(0, finger(0, d));
        engine::Input::TouchMoved(1, finger(1, d));
      });
    }
    if (!release) return;
    Frame([&] {
      engine::Input::TouchEnded(0, finger(0, to));
      engine::Input::TouchEnded(1, finger(1, to));
    });
  }

  // The screen point where a ground point is seen.
  glm::vec2 ScreenOf(glm::vec3 ground) const { return glm::vec2(camera->WorldToScreen(ground)); }
  glm::vec3 GroundUnder(glm::vec2 screen) const {
    return camera->ScreenToWorldOnPlane(screen, 0).value_or(glm::vec3(NAN));
  }
  glm::vec2 Centre() const { return glm::vec2(_screen) * 0.5f; }

  // A clickable box standing on the ground at `at`.
  MyGame::Hub::ClickableCollider* Building(glm::vec3 at, glm::vec3 size = {4, 3, 4}) {
    engine::Node* node = Scene().CreateNode("Building");
    node->localPosition = at;
    auto* box = node->AddComponent<engine::BoxCollider>();
    box->clickable = true;
    box->center = {0, size.y / 2, 0};
    box->size = size;
    return node->AddComponent<MyGame::Hub::ClickableCollider>();
  }

  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::OffscreenRenderContext context;
  TestWorld world;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  engine::Node* surface = nullptr;
  engine::Node* rig = nullptr;
  engine::Camera* camera = nullptr;
  MyGame::Hub::CameraController* controller = nullptr;
  std::vector<std::string> log;

 private:
  glm::ivec2 _screen;
  int _log = 0;
};
