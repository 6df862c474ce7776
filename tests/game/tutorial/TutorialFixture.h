#pragma once
// Tutorials over content written here: an asset served under the tutorials' resource path
// and probe tutorial classes registered under test names, on a test world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/serialize/Json.h"
#include "framework/core/triggers/Triggers.h"
#include "game/economy/database/Databases.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialFactory.h"
#include "game/tutorial/TutorialModel.h"

namespace tutorial_test {

// Shows a record per step that names the step, and starts without the queue.
class Probe : public FENK::BaseTutorial {
 public:
  Probe() { WithoutQueue = true; }
  void ShowStep(OnShowStep onShow) override {
    auto data = std::make_shared<FENK::Tutorial::UI::StepData>();
    data->TextPanel.Enabled = true;
    data->TextPanel.Description = Id + "." + std::to_string(StepIndex);
    onShow(data);
  }
};

inline const std::vector<std::string> PROBES = {"Intro", "Next", "Later", "Loop", "Other", "Side"};

// Forgets every asset loaded so far, so the next read of the tutorials sees `json`.
inline void ProvideTutorials(const std::string& json) {
  engine::Resources::Clear();
  FENK::Databases::Reset();
  engine::Resources::ProvideJson(FENK::TutorialsDb::RESOURCE_PATH, engine::Json::parse(json));
}

struct ProbeClasses {
  ProbeClasses() {
    for (const auto& id : PROBES) FENK::TutorialFactory::Register<Probe>(id);
  }
  ~ProbeClasses() {
    for (const auto& id : PROBES)
      FENK::TutorialFactory::Unregister(std::string(FENK::TutorialFactory::NAMESPACE) + id);
    engine::Resources::Clear();
    FENK::Databases::Reset();
  }
};

// What the model announced, as "show Intro.0" and "hide".
struct Announcements {
  explicit Announcements(FENK::ITutorial& model) : _model(model) {
    model.OnShow.Add(this, &Announcements::Shown);
    model.OnHide.Add(this, &Announcements::Hidden);
  }
  ~Announcements() {
    _model.OnShow.Remove(this, &Announcements::Shown);
    _model.OnHide.Remove(this, &Announcements::Hidden);
  }
  std::vector<std::string> seen;

 private:
  void Shown(FENK::BaseTutorial* t) {
    seen.push_back("show " + t->Id + "." + std::to_string(t->StepIndex));
  }
  void Hidden() { seen.push_back("hide"); }
  FENK::ITutorial& _model;
};

inline void Raise(VARN::Trigger trigger, const std::string& arg = "") {
  VARN::Triggers::Process(trigger, VARN::TriggerGroup::Model, arg);
}

}  // namespace tutorial_test
