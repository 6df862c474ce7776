#pragma once
#include <string>
#include <vector>

namespace FENK::Tutorial {

// The saved record of the tutorials ("tutorial"): the ids of the completed (or skipped) ones
// in the order they ended.
struct TutorialState {
  std::vector<std::string> CompletedTutorials;

  template <class V>
  void Fields(V& v) {
    v("CompletedTutorials", CompletedTutorials);
  }
};

}  // namespace FENK::Tutorial
