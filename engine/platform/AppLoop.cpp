#include "engine/platform/AppLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/gui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/NodeOnScreen.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Palette.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

std::optional<KeyCode> FromSdlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back button
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_PLUS:
    case SDLK_EQUALS:
      return KeyCode::Plus;
    case SDLK_BACKQUOTE:
      return KeyCode::Backquote;
    default:
      // SDL numbers F1 to F12 in a row; ours has F1 to F3 apart from F4 to F12.
      if (key >= SDLK_F1 && key <= SDLK_F3)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
      if (key >= SDLK_F4 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F4) + (key - SDLK_F4));
      return std::nullopt;
  }
}

int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The platform's part of every frame: window events and the script into Input, drawing,
// screenshots, presenting.
class PlatformSystem : public EngineSystem {
 public:
  // `runTime` is the time since the run started, stopped spans included: the script's clock.
  PlatformSystem(Window* window, InputScript* script, const LoopOptions& options,
                 std::function<void()> exit, const double* runTime)
      : _window(window),
        _script(script),
        _options(options),
        _exit(std::move(exit)),
        _runTime(runTime) {}

  void PollInput(Engine&, const FrameTime& time) override {
    Input::BeginFrame();
    PollEvents();
    if (_window != nullptr && _options.debugGui) DebugGui::NewFrame(time.unscaledDeltaTime);
  }

  // The window's events and the script, also while the game is stopped and no frame runs, so
  // that a return to the game is heard.
  void PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (_script != nullptr) {
      InputScript::Sink sink;
      sink.focus = [](bool focused) { Application::NotifyFocus(focused); };
      sink.screenshot = [this](const std::string& file) { _screenshots.push_back(file); };
      sink.locate = [](const std::string& node) -> std::optional<glm::vec2> {
        Engine* engine = Engine::Current();
        if (engine == nullptr) return std::nullopt;
        return NodeOnScreen::Centre(engine->ActiveScene(), node);
      };
      _script->Step(*_runTime, sink);
    }
  }

  void Render(Engine&, const FrameTime&) override {
    if (_window == nullptr) return;
    _window->DrawFrame(Color::Hex(0x1B2838));
    if (_options.debugGui) DebugGui::Render();
    for (auto& file : _screenshots)
      if (_window->SaveScreenshot(file)) Log::Info("screenshot " + file);
    _screenshots.clear();
    // The last frame is only known once the loop stops, so every frame is kept until then.
    if (!_options.screenshot.empty()) _window->ReadPixels(_lastFrame, _lastSize);
    _window->Present();
  }

  bool WriteLastFrame() const {
    if (_options.screenshot.empty()) return true;
    if (_lastFrame.empty()) {
      Log::Error("screenshot " + _options.screenshot + ": no frame was drawn");
      return false;
    }
    return RenderContext::WritePng(_options.screenshot, _lastFrame, _lastSize);
  }

 private:
  glm::vec2 ToPixels(float x, float y) const {
    float scale = _window ? _window->PixelsPerPoint() : 1.0f;
    return {x * scale, y * scale};
  }

  void Handle(const SDL_Event& event) {
    if (_options.debugGui && DebugGui::ProcessEvent(event)) {
      // ImGui keeps the pointer; a press the game saw still gets its release.
      if (event.type == SDL_MOUSEBUTTONUP) Release(event.button);
      return;
    }
    switch (event.type) {
      case SDL_QUIT:
        _exit();
        break;
      case SDL_WINDOWEVENT:
        // The game stops when the player can no longer see it, not when the keyboard moves to
        // another window: a game left visible beside another program plays on.
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            Application::NotifyFocus(false);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            Application::NotifyFocus(true);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::NotifyFocus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::NotifyFocus(true);
        break;
      case SDL_MOUSEMOTION: {
        glm::vec2 p = ToPixels(float(event.motion.x), float(event.motion.y));
        Input::SetPointerPosition(p);
        // The mouse stands in for the first finger on desktop; real touches bring their own.
        if (event.motion.which != SDL_TOUCH_MOUSEID && Input::GetMouseButton(0))
          Input::TouchMoved(0, p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        glm::vec2 p = ToPixels(float(event.button.x), float(event.button.y));
        Input::SetPointerPosition(p);
        int b = MouseButtonIndex(event.button.button);
        Input::SetMouseButton(b, true);
        if (b == 0 && event.button.which != SDL_TOUCH_MOUSEID) Input::TouchBegan(0, p);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        Release(event.button);
        break;
      case SDL_MOUSEWHEEL:
        Input::AddMouseWheel(event.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        glm::vec2 size = _window ? glm::vec2(_window->OutputSize()) : glm::vec2(1.0f);
        glm::vec2 p(event.tfinger.x * size.x, event.tfinger.y * size.y);
        int id = static_cast<int>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) Input::TouchBegan(id, p);
        if (event.type == SDL_FINGERMOTION) Input::TouchMoved(id, p);
        if (event.type == SDL_FINGERUP) Input::TouchEnded(id, p);
        break;
      }
      case SDL_KEYDOWN:
        if (event.key.repeat == 0)
          if (auto key = FromSdlKey(event.key.keysym.sym)) Input::PressKey(*key);
        break;
      default:
        break;
    }
  }

  void Release(const SDL_MouseButtonEvent& button) {
    glm::vec2 p = ToPixels(float(button.x), float(button.y));
    int b = MouseButtonIndex(button.button);
    Input::SetMouseButton(b, false);
    if (b == 0 && button.which != SDL_TOUCH_MOUSEID) Input::TouchEnded(0, p);
  }

  Window* _window;
  InputScript* _script;
  const LoopOptions& _options;
  std::function<void()> _exit;
  const double* _runTime;
  std::vector<std::string> _screenshots;
  std::vector<uint8_t> _lastFrame;
  glm::ivec2 _lastSize{0};
};

// SDL and its satellite libraries for the length of a run.
struct SdlSession {
  bool video = false;
  explicit SdlSession(bool headless) {
    if (headless) {
      // The offscreen driver needs no display; software pixels are what screenshots read.
      SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
      SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches and the mouse are told apart by the platform; SDL must not fake one from the
    // other, except the mouse events a touch makes, which it marks.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!video)
      Log::Error(std::string("no video: ") + SDL_GetError() + "; running without a window");
    IMG_Init(IMG_INIT_PNG);
  }
  ~SdlSession() {
    IMG_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t i = static_cast<size_t>(q * (values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

void RunBench(Engine& engine, Window* window, int frames) {
  constexpr float STEP = 1.0f / 60.0f;
  constexpr int WARM_UP = 30;
  for (int i = 0; i < WARM_UP && !Application::IsQuitRequested(); ++i) engine.Frame(STEP);
  if (window) window->SetPassTiming(true);
  std::vector<double> totals;
  std::map<std::string, std::vector<double>> passes;
  std::vector<std::string> order;
  for (int i = 0; i < frames && !Application::IsQuitRequested(); ++i) {
    auto start = std::chrono::steady_clock::now();
    engine.Frame(STEP);
    totals.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (window)
      for (auto& [name, seconds] : window->PassTimes()) {
        if (!passes.count(name)) order.push_back(name);
        passes[name].push_back(seconds * 1000.0);
      }
  }
  if (window) window->SetPassTiming(false);
  std::printf("bench: %zu frames at %dx%d (%s renderer)\n", totals.size(),
              window ? window->OutputSize().x : 0, window ? window->OutputSize().y : 0,
              window ? window->RendererName().c_str() : "no");
  std::printf("bench: frame median %.3f ms, p90 %.3f ms\n", Percentile(totals, 0.5),
              Percentile(totals, 0.9));
  for (auto& name : order)
    std::printf("bench: pass %-16s median %.3f ms, p90 %.3f ms\n", name.c_str(),
                Percentile(passes[name], 0.5), Percentile(passes[name], 0.9));
  std::fflush(stdout);
}

// A closed terminal (SIGHUP) ends the game the way a window close or SIGTERM does: through the
// exit request, which saves. The handler only sets the flag; the loop reads it between frames.
volatile std::sig_atomic_t g_hangUp = 0;
void OnHangUp(int) { g_hangUp = 1; }

}  // namespace

int RunLoop(Engine& engine, const LoopOptions& options) {
  constexpr float STEP = 1.0f / 60.0f;
  auto exit = options.requestExit ? options.requestExit : [] { Application::Quit(); };

  // The script is checked whole before anything runs, so a typo is reported at once.
  std::optional<InputScript> script;
  if (!options.script.empty()) {
    std::string error;
    script = InputScript::Load(options.script, &error);
    if (!script) Log::Error(error + " (running without the script)");
  }

  SdlSession sdl(options.headless);
  std::unique_ptr<Window> window;
  if (sdl.video) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.headless = options.headless;
    wo.vsync = options.vsync;
    window = Window::Create(wo);
  }
  bool gui = window && options.debugGui && DebugGui::Init(window->Handle(), window->Renderer());
  AudioDevice::Open(options.headless);

  std::unique_ptr<ManualWallClock> simulated;
  if (options.headless && options.clockStart) {
    simulated = std::make_unique<ManualWallClock>(*options.clockStart);
    WallClock::SetCurrent(simulated.get());
  }

  LoopOptions effective = options;
  effective.debugGui = gui;
  double runTime = 0;
  PlatformSystem platform(window.get(), script ? &*script : nullptr, effective, exit, &runTime);
  engine.AddSystem(&platform);

  RegisterEngineComponents();
  if (!options.scene.empty() && !engine.Scenes().LoadScene(options.scene))
    Log::Error("scene \"" + options.scene + "\" could not be loaded");

  if (options.benchFrames > 0) {
    RunBench(engine, window.get(), options.benchFrames);
    exit();
  }

  bool exitRequested = false;
  g_hangUp = 0;
  auto previousHangUp = std::signal(SIGHUP, OnHangUp);
  auto last = std::chrono::steady_clock::now();
  bool paced = window && window->IsVsynced() && options.vsync;
  while (!Application::IsQuitRequested()) {
    if (g_hangUp != 0) {
      g_hangUp = 0;
      exit();
      if (Application::IsQuitRequested()) break;
    }
    if (!exitRequested && options.seconds && engine.Time().time >= *options.seconds - 1e-6) {
      exitRequested = true;
      exit();
      if (Application::IsQuitRequested()) break;
    }
    float dt = STEP;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      if (!paced && dt < STEP) {
        std::this_thread::sleep_for(std::chrono::duration<float>(STEP - dt));
        now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
      }
      last = now;
      // A stall (a dragged window, a breakpoint) must not fast-forward the game.
      dt = std::min(dt, 0.25f);
    }
    runTime += dt;
    if (!Application::IsFocused()) {
      if (simulated) simulated->AdvanceSeconds(dt);
      // Stopped (minimised, hidden, in the background): the game does not advance, so the
      // offline settlement on return covers exactly the time that was not played.
      platform.PollEvents();
      if (options.headless && (!script || script->Finished()) && !Application::IsFocused()) {
        Log::Info("the game is stopped and nothing is left to bring it back; ending the run");
        exit();
        if (Application::IsQuitRequested()) break;
      }
      if (!options.headless) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      continue;
    }
    engine.Frame(dt);
    if (simulated) simulated->AdvanceSeconds(dt);
  }

  std::signal(SIGHUP, previousHangUp == SIG_ERR ? SIG_DFL : previousHangUp);
  bool shotOk = platform.WriteLastFrame();
  engine.RemoveSystem(&platform);
  if (simulated) WallClock::SetCurrent(nullptr);
  AudioDevice::Close();
  if (gui) DebugGui::Shutdown();
  window.reset();
  return shotOk ? 0 : 1;
}

}  // namespace engine
