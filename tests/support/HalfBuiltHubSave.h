#pragma once
// A save of the shipped hub with its first half built at income level 30, the milestones those
// levels passed already paid and every tutorial done: the buildings list then shows every kind
// of row, and no reward pop-up or lesson comes up over what a benchmark or a frame test opens.
#include <cstdint>
#include <map>
#include <string>

#include "engine/serialize/Json.h"
#include "game/economy/database/Databases.h"
#include "game/economy/milestones/MilestonesDb.h"
#include "game/tutorial/TutorialsDb.h"

inline std::map<std::string, std::string> HalfBuiltHubSave(int64_t lastTimeInGame) {
  engine::Json objects = engine::Json::array();
  const auto& all = FENK::Databases::Infrastructure().GetIncomeObjects();
  for (size_t i = 0; i < all.size() / 2; ++i)
    objects.push_back({{"Id", all[i].Id}, {"Level", 30}, {"LevelSpeed", 12}});
  engine::Json income = {
      {"Objects", objects}, {"LastTimeInGame", lastTimeInGame}, {"MaxTimeOfflineIncome", 120}};
  engine::Json paid = engine::Json::array();
  for (size_t i = 0; i < all.size() / 2; ++i) {
    engine::Json levels = engine::Json::array();
    for (const auto& milestone : FENK::Databases::Get<FENK::MilestonesDb>().Milestones)
      if (milestone.ObjectId == all[i].Id && milestone.Level <= 30)
        levels.push_back(milestone.Level);
    paid.push_back({{"ObjectId", all[i].Id}, {"Levels", levels}});
  }
  engine::Json milestones = {{"Paid", paid}};
  engine::Json done = engine::Json::array();
  for (const auto& tutorial : FENK::Databases::Get<FENK::TutorialsDb>().Tutorials)
    done.push_back(tutorial.Id);
  engine::Json tutorials = {{"CompletedTutorials", done}};
  return {{"income_objects", income.dump()},
          {"milestones", milestones.dump()},
          {"tutorial", tutorials.dump()}};
}
