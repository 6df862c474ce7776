#pragma once
// The static registry through which game code reaches the hub's controllers. A controller
// stores itself when it is created in the hub scene; a slot keeps the last one stored.

namespace FENK {
class PlayerController;
class StoragesController;
class TransportController;
class ManagersController;
class IncomeObjectsController;
class PurchaseController;
class ITutorial;
}  // namespace FENK

class Game {
 public:
  static FENK::PlayerController* Player;
  static FENK::StoragesController* Storages;
  static FENK::TransportController* Transport;
  static FENK::ManagersController* Managers;
  static FENK::IncomeObjectsController* IncomeObjects;
  static FENK::PurchaseController* Purchase;
  static FENK::ITutorial* Tutorial;
};
