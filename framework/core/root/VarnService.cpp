#include "framework/core/root/VarnService.h"

#include "framework/windows/WindowsManager.h"

namespace VARN {

VarnService::VarnService(engine::Node* root) : _root(root) {
  if (_root != nullptr) Windows = _root->AddComponent<WindowsManager>();
}
VarnService::~VarnService() = default;

}  // namespace VARN
