/*
 * A read-only interface of two yes-or-no queries; the implementer supplies the state behind them.
 */
#pragma once

namespace VARN {

class IGDPR {
 public:
  virtual ~IGDPR() = default;
  virtual bool IsFirstLauched() const = 0;
  virtual bool IsApply() const = 0;
};

}  // namespace VARN
