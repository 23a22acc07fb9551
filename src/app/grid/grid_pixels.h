// Small conversions the grid view's parts share: sheet pixels (64-bit) to screen pixels, and
// cell areas.
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/types.h"

namespace vantor::grid_pixels {

// Far enough outside any screen, small enough to add widths to without overflow.
inline int ToPixel(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -1000000000, 1000000000));
}

// Scroll bars count in int.
inline int ToScrollValue(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

inline TRect Normalized(int row1, int column1, int row2, int column2) {
  return TRect{std::min(column1, column2), std::min(row1, row2), std::max(column1, column2),
               std::max(row1, row2)};
}

inline bool Contains(const TRect& area, int row, int column) {
  return row >= area.Top && row <= area.Bottom && column >= area.Left && column <= area.Right;
}

}  // namespace vantor::grid_pixels
