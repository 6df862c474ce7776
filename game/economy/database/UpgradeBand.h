#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace FENK {

// The price row that applies to a level and the band of levels around it, from which the upgrade
// windows draw their progress bar. `Row` is null only for an empty table.
template <class RowType>
struct UpgradeBand {
  const RowType* Row = nullptr;
  int32_t StartLevel = 0;
  int32_t EndLevel = 0;
};

namespace UpgradeTable {

// The last row, in table order, whose `Level` is at most `level`; null when there is none.
template <class Row>
const Row* FindRow(const std::vector<Row>& rows, int32_t level) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->Level <= level) return &*it;
  return nullptr;
}

// A band runs from a row's `Level` to the next row's; past the last row it continues in bands of
// `step` levels counted from the last row's `Level`. A level below the first row (never asked
// for: tables start at level 1 or below) gets the first row's band.
template <class Row>
UpgradeBand<Row> FindBand(const std::vector<Row>& rows, int32_t level, int32_t step) {
  if (rows.empty()) return {};
  const Row* row = FindRow(rows, level);
  if (row == nullptr) row = &rows.front();
  const Row* next = row + 1;
  if (next != rows.data() + rows.size()) return {row, row->Level, next->Level};
  // 64-bit so that a band near the largest level does not wrap; its end is clamped instead.
  int64_t last = row->Level;
  int64_t k = std::max<int64_t>(1, (static_cast<int64_t>(level) - last) / step + 1);
  int64_t end = last + k * step;
  int64_t start = end - step;
  constexpr int64_t MAX_LEVEL = std::numeric_limits<int32_t>::max();
  return {row, static_cast<int32_t>(std::min(start, MAX_LEVEL)),
          static_cast<int32_t>(std::min(end, MAX_LEVEL))};
}

}  // namespace UpgradeTable
}  // namespace FENK
