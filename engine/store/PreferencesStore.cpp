#include "engine/store/PreferencesStore.h"

// The interface is header-only; this unit keeps the pair a pair and checks that the header
// compiles on its own.
