/*
 * Supplies the numbers QueueViewEvents compares when it picks the next event. Equal values, such
 * as MoveMap and ZoomMap, run in the order they were added. Only waiting events are compared, so a
 * smaller value does not interrupt the one already running.
 */
#pragma once
#include <cstdint>

namespace FENK::Tutorial {

// The shared scale on which producers place their view events; smaller runs first.
struct ViewEventsPriority {
  static constexpr int32_t Empty = 0;
  static constexpr int32_t ComeBackWindow = 1;
  static constexpr int32_t IntroWindow = 2;
  static constexpr int32_t MoveMap = 19;
  static constexpr int32_t ZoomMap = 19;
  static constexpr int32_t BuildObject = 30;
  static constexpr int32_t UpgradeObject = 32;
  static constexpr int32_t DialogsWindowAfterUpgradeObject = 33;
  static constexpr int32_t UnlockObject = 34;
  static constexpr int32_t QuestAnimation = 41;
  static constexpr int32_t QuestRewardWindow = 42;
  static constexpr int32_t LevelUpWindow = 43;
  static constexpr int32_t UnlockNewAnimalWindow = 44;
  static constexpr int32_t UnlockNewAnimal = 45;
  static constexpr int32_t AnimalsWindow = 46;
  static constexpr int32_t UpgradeObjectWindow = 50;
  static constexpr int32_t UnlockObjectWindow = 50;
  static constexpr int32_t DialogsWindow = 51;
  // The largest value here: a waiting tutorial lets waiting events of the other kinds go first.
  static constexpr int32_t Tutorial = 52;
};

}  // namespace FENK::Tutorial
