#pragma once
#include <string>

#include "engine/math/BigInteger.h"
#include "engine/serialize/Json.h"

namespace FENK {

// A whole-currency amount written in content as decimal text ("1250000"), so that bases beyond
// 32 bits can be written exactly. The text is parsed once when the asset is read; text that is
// not a plain decimal integer leaves `IsValid` false and the database refuses the asset, naming
// the record that holds it.
class ContentAmount {
 public:
  ContentAmount() = default;
  explicit ContentAmount(std::string text) { SetText(std::move(text)); }
  ContentAmount(const engine::BigInteger& value)  // NOLINT(google-explicit-constructor)
      : _text(value.ToString()), _value(value), _valid(true) {}

  void SetText(std::string text);
  const std::string& Text() const { return _text; }
  bool IsValid() const { return _valid; }
  // Zero when the text is not valid.
  const engine::BigInteger& Value() const { return _value; }
  operator const engine::BigInteger&() const { return _value; }  // NOLINT

 private:
  std::string _text = "0";
  engine::BigInteger _value;
  bool _valid = true;
};

}  // namespace FENK

namespace engine {

template <>
struct JsonCodec<FENK::ContentAmount> {
  static Json Write(const FENK::ContentAmount& amount) { return Json(amount.Text()); }
  static bool Read(const Json& json, FENK::ContentAmount& amount, JsonReader& reader,
                   const std::string& path) {
    if (!json.is_string()) {
      reader.Fail(path, "expected an amount as decimal text in quotes, got " + JsonTypeName(json));
      return false;
    }
    amount.SetText(json.get<std::string>());
    return true;
  }
};

}  // namespace engine
