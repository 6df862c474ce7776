#include <gtest/gtest.h>

#include "game/art/BuiltInArt.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Drawing tests of every layer use the game's look (panels, buttons, icons) as their sprites.
  FENK::RegisterBuiltInArt();
  return RUN_ALL_TESTS();
}
