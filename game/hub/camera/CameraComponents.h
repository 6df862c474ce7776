#pragma once

namespace MyGame::Hub {

// Registers the hub camera's component types for scenes and templates; idempotent.
void RegisterCameraComponents();

}  // namespace MyGame::Hub
