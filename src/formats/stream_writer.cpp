#include "formats/stream_writer.h"

namespace vantor {

TSpreadSheetStreamWriter::TSpreadSheetStreamWriter(TStream& stream, TTextEncoding encoding,
                                                   bool writePreamble)
    : stream_(stream), encoding_(encoding) {
  buffer_.reserve(2 * kBufferSize);
  if (writePreamble) stream_.Write(EncodingPreamble(encoding));
}

TSpreadSheetStreamWriter::~TSpreadSheetStreamWriter() {
  try {
    Flush();
  } catch (...) {
    // Reported by the writer's own Flush when it mattered.
  }
}

void TSpreadSheetStreamWriter::Flush() {
  if (buffer_.empty()) return;
  if (encoding_ == TTextEncoding::Ansi || encoding_ == TTextEncoding::Utf8) {
    stream_.Write(buffer_);
  } else {
    // A buffer always ends at a whole character: it is filled with whole texts.
    encoded_.clear();
    EncodeText(buffer_, encoding_, encoded_);
    stream_.Write(encoded_);
  }
  buffer_.clear();
}

}  // namespace vantor
