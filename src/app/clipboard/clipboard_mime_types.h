// The clipboard formats the shell offers and accepts besides plain text.
#pragma once

namespace vantor {

// Our private, lossless form of copied cells (annotations/clipboard_native.h).
inline constexpr char kCellsMimeType[] = "application/x-vantor-cells";

}  // namespace vantor
