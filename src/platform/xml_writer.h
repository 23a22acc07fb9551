// Streaming XML output: parts are written straight into a UTF-8 string, without building a tree.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor {

// What happens to characters XML 1.0 cannot carry (C0 controls other than tab, CR and LF, and
// U+FFFE, U+FFFF).
enum class TXmlCharEscaping {
  // Written as _xHHHH_ (upper-case hex), as Excel writes them into Office Open XML parts; a text
  // that itself contains "_xHHHH_" gets its underscore written as _x005F_, so that a reader
  // decoding the escapes gets the original text back.
  Ooxml,
  // Left out; every other character is written as is (OpenDocument has no escape for them).
  Omit,
};

// Writes XML into a string. Element and attribute names are written as given (they come from the
// program, not from documents). Text and attribute values are escaped:
//   text:       & < >  as &amp; &lt; &gt;; CR as &#13; (a raw CR would be read back as LF);
//   attributes: & < > " as &amp; &lt; &gt; &quot;; tab, LF and CR as &#9; &#10; &#13;, so that
//               attribute-value normalisation does not turn them into spaces;
//   both:       characters XML 1.0 cannot carry as TXmlCharEscaping says; every byte that is not
//               part of a well-formed UTF-8 sequence as U+FFFD.
// Misuse (an attribute after content, an end tag without a start tag, taking an unfinished
// document) throws std::logic_error.
class TXmlWriter {
 public:
  explicit TXmlWriter(TXmlCharEscaping escaping = TXmlCharEscaping::Ooxml);

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> followed by CR LF, as Excel writes
  // it; without standalone="yes" when `standalone` is false.
  void Declaration(bool standalone = true);

  void StartElement(std::string_view name);
  void Attribute(std::string_view name, std::string_view value);
  // Shortest text that reads back to the same double ("0.1", "1E+300"); the value must be finite
  // (std::invalid_argument otherwise).
  void Attribute(std::string_view name, double value);
  template <std::integral T>
  requires(!std::same_as<T, bool>) void Attribute(std::string_view name, T value) {
    char buffer[24];
    AttributeFormatted(name, FormatInteger(buffer, value));
  }
  // A Boolean has no single spelling across formats ("1", "true"): the caller writes the text.
  template <class T>
  requires std::same_as<T, bool>
  void Attribute(std::string_view name, T value) = delete;

  void Text(std::string_view value);
  // <name/> when nothing was written inside the element, </name> otherwise.
  void EndElement();
  // A ready-made, well-formed fragment, written unchanged (closes an open start tag first).
  void Raw(std::string_view fragment);

  // Open elements.
  size_t Depth() const { return open_.size(); }
  const std::string& Data() const { return out_; }
  // The document; every element must be closed.
  std::string Take();

 private:
  template <std::integral T>
  static std::string_view FormatInteger(char (&buffer)[24], T value) {
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string_view(buffer, static_cast<size_t>(r.ptr - buffer));
  }
  void AttributeFormatted(std::string_view name, std::string_view value);
  void CloseStartTag();
  void AppendEscaped(std::string_view text, bool attribute);

  std::string out_;
  std::vector<std::string> open_;
  bool startTagOpen_ = false;
  TXmlCharEscaping escaping_;
};

// True when a text needs xml:space="preserve" to keep its whitespace: it begins or ends with a
// space, tab, CR or LF, or contains a tab, CR or LF anywhere (the rule Excel applies).
bool NeedsSpacePreserve(std::string_view text);

// For writing only (reading never cuts): the longest prefix of at most `maxUtf16Units` UTF-16
// code units, never splitting a character; `second` tells whether anything was cut. Bytes that
// are not well-formed UTF-8 count as one unit each (they are written as U+FFFD).
std::pair<std::string, bool> LimitXmlText(std::string_view text, size_t maxUtf16Units = 32767);

}  // namespace vantor
