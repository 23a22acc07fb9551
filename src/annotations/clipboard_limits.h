// Bounds for what the cell clipboard formats accept. The clipboard is shared with every other
// program of the session, so the private form is read as hostile input: each count and length
// is checked against these before it drives a loop or an allocation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// "VNTCELLS": the first bytes of the private form.
constexpr uint8_t kClipboardNativeMagic[8] = {'V', 'N', 'T', 'C', 'E', 'L', 'L', 'S'};
// The layout written by this program; a reader refuses newer layouts rather than guess.
constexpr uint32_t kClipboardNativeVersion = 1;

// A whole sheet's worth of bytes would be far beyond anything a copy produces.
constexpr size_t kMaxClipboardNativeBytes = size_t{512} << 20;
constexpr uint32_t kMaxClipboardCells = uint32_t{1} << 24;
// Excel caps a workbook at 64000 distinct formats; a copy never carries more than that.
constexpr uint32_t kMaxClipboardStyles = 65536;
constexpr uint32_t kMaxClipboardMergedAreas = uint32_t{1} << 20;
// Text and formula source of one cell, in UTF-8 bytes.
constexpr uint32_t kMaxClipboardStringBytes = uint32_t{16} << 20;

// Style fields the style stream takes as they come; checked so that a pasted style cannot carry
// values no dialog or renderer expects.
constexpr int kMaxClipboardFontSize = 409;  // Excel's largest point size
constexpr size_t kMaxClipboardFontNameBytes = 1024;
constexpr size_t kMaxClipboardFormatCodeBytes = 4096;
constexpr int kMaxClipboardRotation = 360;

// The text form walks every position of the copied rectangle (empty fields included) only up
// to this many positions; beyond it a row stops at its last cell so a sparse whole-sheet copy
// cannot produce gigabytes of tabs.
constexpr uint64_t kMaxClipboardTextPositions = uint64_t{1} << 22;

}  // namespace vantor
