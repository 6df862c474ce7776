#include "framework/core/root/VarnService.h"

namespace VARN {

VarnService::VarnService(engine::Node* root) : _root(root) {}
VarnService::~VarnService() = default;

}  // namespace VARN
