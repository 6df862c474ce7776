#pragma once

namespace engine {

enum class NavPathStatus {
  None,         // no destination
  Complete,     // the destination can be reached
  Unreachable,  // no mesh under the agent or the destination, or no road between them
};

}  // namespace engine
