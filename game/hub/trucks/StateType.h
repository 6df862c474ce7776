/*
 * Names the decision states a truck's AI can be in.
 */
#pragma once

namespace FENK::Hub::Transit {

enum class StateType { Idle = 0, Loading = 1, Unloading = 2, Patrolling = 3 };

}  // namespace FENK::Hub::Transit
