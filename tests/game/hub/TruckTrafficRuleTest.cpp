/*
 * Checks how much of its speed a truck may keep when another is near, working on bare poses
 * without a world or a map. TruckTraffic::SpeedShare takes the asking truck and a list of others
 * and answers 1 to drive on, 0 to stop or something between to slow down. One test asks from a
 * single truck's side for a table of situations; the other asks from both sides of a meeting and
 * compares the answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/hub/trucks/TruckTraffic.h"

namespace {

using FENK::Hub::Transit::TruckPose;
using FENK::Hub::Transit::TruckTraffic;

constexpr float CRUISE = 3.0f;
const glm::vec2 NORTH{0, 1}, SOUTH{0, -1}, EAST{1, 0};

// The truck asking drives north from the origin at its cruise speed, priority 5.
TruckPose Me() { return {{0, 0}, NORTH, NORTH * CRUISE, CRUISE, true, 5}; }

// The smaller priority number goes first, so against the asking truck's 5 the default 9 yields and
// 1 has the right of way. Speed 0 with `moving` true is a truck that waits on its way; `moving`
// false is a parked one.
TruckPose Other(glm::vec2 at, glm::vec2 heading, float speed, int priority = 9,
                bool moving = true) {
  return {at, heading, heading * speed, CRUISE, moving, priority};
}

enum class Expect { Drives, Slows, Stops };

struct Case {
  const char* what;
  TruckPose other;
  Expect expect;
};

TEST(TruckTrafficRuleTest, SlowsForAndStopsShortOfATruckInItsWayOnlyWhereItMustYield) {
  // Some rows differ in one thing only. The two crossing rows share a pose and change just the
  // priority. A truck waiting straight ahead stops the asking one even with priority 9, while a
  // parked one at the same spot does not.
  const Case cases[] = {
      {"same speed ahead in the lane", Other({0, 4}, NORTH, CRUISE), Expect::Drives},
      {"waiting ahead, a gap away", Other({0, 2.3f + TruckTraffic::GAP}, NORTH, 0), Expect::Stops},
      {"waiting ahead, further on", Other({0, 4.2f}, NORTH, 0), Expect::Slows},
      {"far ahead", Other({0, 9}, NORTH, 0), Expect::Drives},
      {"just behind", Other({0, -2.6f}, NORTH, 0), Expect::Drives},
      {"oncoming in the next lane", Other({1.6f, 3}, SOUTH, CRUISE), Expect::Drives},
      {"oncoming in my lane: the two pass each other", Other({0, 3.2f}, SOUTH, CRUISE),
       Expect::Drives},
      {"crossing in front, it goes first", Other({-2.5f, 2.4f}, EAST, CRUISE, 1), Expect::Stops},
      {"crossing in front, I go first", Other({-2.5f, 2.4f}, EAST, CRUISE, 9), Expect::Drives},
      {"waiting broadside across my lane, it goes first", Other({-0.3f, 2.3f}, EAST, 0, 1),
       Expect::Stops},
      {"parked ahead: driven around, not queued behind",
       Other({0, 2.3f + TruckTraffic::GAP}, NORTH, 0, 9, false), Expect::Drives},
  };
  for (const Case& c : cases) {
    const float share = TruckTraffic::SpeedShare(Me(), {c.other});
    switch (c.expect) {
      case Expect::Drives:
        // Compared exactly, so a free road must give 1 itself and not a value close to it.
        EXPECT_EQ(share, 1.0f) << c.what;
        break;
      case Expect::Slows:
        EXPECT_TRUE(share > 0 && share < 1) << c.what << ": " << share;
        break;
      case Expect::Stops:
        EXPECT_EQ(share, 0.0f) << c.what;
        break;
    }
  }
}

TEST(TruckTrafficRuleTest, TwoTrucksThatWouldRunIntoEachOtherNeverBothWait) {
  // Nose to nose at crossings, each pair in both orders of priority.
  const std::vector<std::pair<TruckPose, TruckPose>> meetings = {
      {Me(), Other({1.8f, 2.6f}, glm::normalize(glm::vec2(-1, -0.4f)), CRUISE)},
      {Me(), Other({-2.5f, 2.4f}, EAST, CRUISE)},
  };
  for (const auto& [mine, theirs] : meetings) {
    // Replaces the pose's own priority, so each truck of the pair is once the one that goes first.
    for (int first : {1, 9}) {
      TruckPose other = theirs;
      other.priority = first;
      // Both shares are worked out from the same moment, each truck seeing the other at full
      // speed. If both came out below 1, the trucks could wait for each other forever.
      const float myShare = TruckTraffic::SpeedShare(mine, {other});
      const float theirShare = TruckTraffic::SpeedShare(other, {mine});
      const bool iGoFirst = mine.priority < other.priority;
      EXPECT_EQ(iGoFirst ? myShare : theirShare, 1.0f) << "the first drives on";
      EXPECT_LT(iGoFirst ? theirShare : myShare, 1.0f) << "the other gives way";
    }
  }
}

}  // namespace
