/*
 * Gives the registry's static slots their storage; a slot reads as null until a controller is
 * stored in it.
 */
#include "game/Game.h"

FENK::PlayerController* Game::Player = nullptr;
FENK::StoragesController* Game::Storages = nullptr;
FENK::TransportController* Game::Transport = nullptr;
FENK::ManagersController* Game::Managers = nullptr;
FENK::IncomeObjectsController* Game::IncomeObjects = nullptr;
FENK::PurchaseController* Game::Purchase = nullptr;
FENK::ITutorial* Game::Tutorial = nullptr;
