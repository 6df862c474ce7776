#pragma once
#include <string>

namespace FENK::Hub {

// The floating "+amount" over a building that has just produced; removes itself when done.
class IIncomeNotification {
 public:
  virtual ~IIncomeNotification() = default;
  // `incomeAmount` is the amount in the compact notation ("1,05K").
  virtual void Initialize(const std::string& incomeAmount) = 0;
};

}  // namespace FENK::Hub
