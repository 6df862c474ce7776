#pragma once

namespace FENK {

// The shop window and its card, by the names their templates use.
void RegisterShopComponents();

}  // namespace FENK
