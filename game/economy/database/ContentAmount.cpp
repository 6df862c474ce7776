/*
 * Keeps the given text beside its parsed value, with zero standing in for unparsable text.
 */
#include "game/economy/database/ContentAmount.h"

namespace FENK {

void ContentAmount::SetText(std::string text) {
  _text = std::move(text);
  auto parsed = engine::BigInteger::Parse(_text);
  _valid = parsed.has_value();
  _value = parsed.value_or(engine::BigInteger{});
}

}  // namespace FENK
