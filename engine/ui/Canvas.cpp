#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t g_serial = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return List(); }

void Canvas::OnEnable() {
  _enableSerial = ++g_serial;
  List().push_back(this);
}

void Canvas::OnDisable() { std::erase(List(), this); }

// A scene torn down with its engine may skip the disable step; the list must not keep it.
Canvas::~Canvas() { std::erase(List(), this); }

bool Canvas::IsRootCanvas() const {
  if (overrideSorting) return true;
  for (Node* n = GetNode()->Parent(); n != nullptr; n = n->Parent()) {
    if (auto* c = n->GetComponent<Canvas>(); c != nullptr && c->IsActiveAndEnabled()) return false;
  }
  return true;
}

}  // namespace engine
