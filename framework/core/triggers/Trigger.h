#pragma once
#include <cstdint>

namespace VARN {

// Kinds of game events. The numbers are stored by tutorial step data: never renumber.
enum class Trigger : int32_t {
  Empty = 0,
  WindowShow = 1,
  WindowShown = 2,
  WindowClosed = 3,
  WindowShowStarted = 4,
  WindowAllClosed = 5,
  WindowCloseStarted = 6,
  TutorialChangeState = 10,
  TutorialCompleted = 11,
  TutorialHide = 12,
  HubSceneOpen = 20,
  ViewEventAdded = 25,
  QueueViewEventsEnded = 26,
  TransportUnitUpgraded = 30,
  ManagerUpgraded = 31,
  TransportUnitUnlocked = 32,
  ManagerCardsAdded = 33,
  IncomeObjectUpgraded = 35,
  IncomeObjectUpgradedSpeed = 36,
  IncomeObjectUnlocked = 37,
  // Currency triggers are 59 + the item kind of the currency.
  SoftCurrencyChanged = 60,
  HardCurrencyChanged = 61,
  CoinsChanged = 62,
  TokensChanged = 63,
};

}  // namespace VARN
