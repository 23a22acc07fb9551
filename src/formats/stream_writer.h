// A buffered text writer on a stream in a chosen encoding; lines end with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "formats/text_encoding.h"
#include "platform/stream.h"

namespace vantor {

class TSpreadSheetStreamWriter {
 public:
  static constexpr size_t kBufferSize = 4096;

  // Writes the encoding's byte-order mark first when asked and the encoding has one.
  TSpreadSheetStreamWriter(TStream& stream, TTextEncoding encoding, bool writePreamble);
  // Flushes; errors of a final flush are lost, so writers call Flush themselves.
  ~TSpreadSheetStreamWriter();
  TSpreadSheetStreamWriter(const TSpreadSheetStreamWriter&) = delete;
  TSpreadSheetStreamWriter& operator=(const TSpreadSheetStreamWriter&) = delete;

  void Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) Flush();
  }
  void WriteLine() { Write("\r\n"); }
  void Flush();

 private:
  TStream& stream_;
  TTextEncoding encoding_;
  std::string buffer_;   // UTF-8 not yet written
  std::string encoded_;  // scratch
};

}  // namespace vantor
