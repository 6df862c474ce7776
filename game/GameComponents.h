#pragma once

// Enters the component types of the framework and the game in the engine's registry, so that
// templates and scenes can name them. Safe to call more than once.
void RegisterGameComponents();
