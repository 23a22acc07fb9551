// What a copy puts on the clipboard: the text other programs read and our own lossless form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct TClipboardPayload {
  // Tab-separated display texts, rows ending "\r\n".
  std::string text;
  // The private binary form (clipboard_native.h); empty when only text is available.
  std::vector<uint8_t> native;
};

}  // namespace vantor
