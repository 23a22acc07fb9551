/*
 * Builds XML text in one string. StartElement leaves the start tag open so that Attribute calls
 * can extend it; the first text, child, raw fragment or EndElement then closes it. A stack of open
 * names supplies each end tag, and an element without content is written as an empty-element tag.
 * AppendEscaped writes text and attribute values so that a parser reads back the same characters.
 * In Office Open XML mode it writes characters XML cannot hold as _xHHHH_ and otherwise drops
 * them. Take hands over the string and requires every element to be closed.
 */
#include "platform/xml_writer.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace vantor {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "_xHHHH_" at `pos`: the form a reader of Office Open XML decodes as an escaped character.
bool IsOoxmlEscapeAt(std::string_view text, size_t pos) {
  // Needs seven bytes: "_x", four hex digits and "_". The caller keeps pos < size, so the
  // subtraction cannot wrap.
  if (text.size() - pos < 7 || text[pos] != '_' || text[pos + 1] != 'x' || text[pos + 6] != '_') {
    return false;
  }
  for (size_t i = pos + 2; i < pos + 6; ++i) {
    if (!IsHexDigit(text[i])) return false;
  }
  return true;
}

void AppendOoxmlEscape(std::string& out, char32_t cp) {
  out.append("_x");
  // Always four hex digits, high nibble first, so 0x1 gives "_x0001_" and 0xFFFE gives "_xFFFE_".
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(cp >> shift) & 0xF]);
  out.push_back('_');
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

TXmlWriter::TXmlWriter(TXmlCharEscaping escaping) : escaping_(escaping) {}

void TXmlWriter::Declaration(bool standalone) {
  // A CRLF follows the declaration in both forms.
  out_.append(standalone ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

// Content and EndElement both call this, so the pending '>' is written at most once for each start
// tag.
void TXmlWriter::CloseStartTag() {
  if (startTagOpen_) {
    out_.push_back('>');
    startTagOpen_ = false;
  }
}

void TXmlWriter::StartElement(std::string_view name) {
  CloseStartTag();
  out_.push_back('<');
  out_.append(name);
  // The name is stored for the end tag. Neither element names nor attribute names are escaped or
  // checked.
  open_.emplace_back(name);
  startTagOpen_ = true;
}

void TXmlWriter::Attribute(std::string_view name, std::string_view value) {
  // Attributes are accepted only while the start tag is still open, which means before any content
  // of the element.
  if (!startTagOpen_) throw std::logic_error("TXmlWriter: attribute outside a start tag");
  out_.push_back(' ');
  out_.append(name);
  out_.append("=\"");
  AppendEscaped(value, true);
  out_.push_back('"');
}

// The value is written verbatim, so it must need no escaping; the formatted numbers passed in by
// the double overload meet this.
void TXmlWriter::AttributeFormatted(std::string_view name, std::string_view value) {
  if (!startTagOpen_) throw std::logic_error("TXmlWriter: attribute outside a start tag");
  out_.push_back(' ');
  out_.append(name);
  out_.append("=\"");
  out_.append(value);
  out_.push_back('"');
}

void TXmlWriter::Attribute(std::string_view name, double value) {
  // NaN and infinities are refused rather than written.
  if (!std::isfinite(value)) {
    throw std::invalid_argument("TXmlWriter: attribute value is not a finite number");
  }
  AttributeFormatted(name, FormatDoubleRoundTrip(value));
}

void TXmlWriter::Text(std::string_view value) {
  CloseStartTag();
  AppendEscaped(value, false);
}

void TXmlWriter::EndElement() {
  if (open_.empty()) throw std::logic_error("TXmlWriter: end tag without a start tag");
  // With nothing written since the start tag, the element closes as an empty-element tag.
  if (startTagOpen_) {
    out_.append("/>");
    startTagOpen_ = false;
  } else {
    out_.append("</");
    out_.append(open_.back());
    out_.push_back('>');
  }
  open_.pop_back();
}

// The fragment is neither escaped nor tracked on the open_ stack, so EndElement and Take know
// nothing of any tags inside it.
void TXmlWriter::Raw(std::string_view fragment) {
  CloseStartTag();
  out_.append(fragment);
}

std::string TXmlWriter::Take() {
  if (!open_.empty()) throw std::logic_error("TXmlWriter: elements left open");
  std::string result = std::move(out_);
  // A moved-from string is only valid, not empty; clear makes the writer start from an empty
  // string.
  out_.clear();
  return result;
}

void TXmlWriter::AppendEscaped(std::string_view text, bool attribute) {
  const bool ooxml = escaping_ == TXmlCharEscaping::Ooxml;
  size_t pos = 0;
  size_t plainStart = 0;  // bytes from here to pos are copied unchanged
  // Copies the run of unchanged bytes in one append before a replacement is written.
  const auto flush = [&] { out_.append(text.substr(plainStart, pos - plainStart)); };
  while (pos < text.size()) {
    const char c = text[pos];
    const auto byte = static_cast<unsigned char>(c);
    std::string_view replacement;
    size_t consumed = 1;
    std::optional<char32_t> notXmlChar;  // written as _xHHHH_ or omitted
    if (byte >= 0x80) {
      const TUtf8Char decoded = DecodeUtf8Char(text, pos);
      // An ill-formed byte becomes U+FFFD and consumes only that byte.
      if (!decoded.Valid) {
        replacement = kReplacement;
      } else if (decoded.CodePoint == 0xFFFE || decoded.CodePoint == 0xFFFF) {
        notXmlChar = decoded.CodePoint;
        consumed = decoded.Length;
      } else {
        // Any other well-formed non-ASCII sequence stays in the plain run.
        pos += decoded.Length;
        continue;
      }
    } else if (byte >= 0x20) {
      switch (c) {
        case '&':
          replacement = "&amp;";
          break;
        case '<':
          replacement = "&lt;";
          break;
        // '>' is always escaped, which keeps "]]>" out of the output.
        case '>':
          replacement = "&gt;";
          break;
        case '"':
          if (!attribute) {
            ++pos;
            continue;
          }
          replacement = "&quot;";
          break;
        case '_':
          // In Office Open XML mode, an underscore that starts an escape pattern is itself
          // escaped. So "_x0041_" is written as "_x005F_x0041_", which a reader decodes back to
          // "_x0041_".
          if (!ooxml || !IsOoxmlEscapeAt(text, pos)) {
            ++pos;
            continue;
          }
          replacement = "_x005F_";
          break;
        default:
          ++pos;
          continue;
      }
    } else if (c == '\t' || c == '\n') {
      // In text, tab and LF are kept. In attributes they become character references, because a
      // parser normalises them to spaces.
      if (!attribute) {
        ++pos;
        continue;
      }
      replacement = c == '\t' ? "&#9;" : "&#10;";
    } else if (c == '\r') {
      // CR is always a reference, because end-of-line handling would otherwise turn it into LF.
      replacement = "&#13;";
    } else {
      // The remaining control bytes below 0x20, NUL included, are not XML characters.
      notXmlChar = byte;
    }
    flush();
    if (notXmlChar) {
      // In plain mode nothing is written, so the character is dropped.
      if (ooxml) AppendOoxmlEscape(out_, *notXmlChar);
    } else {
      out_.append(replacement);
    }
    pos += consumed;
    plainStart = pos;
  }
  flush();
}

// For example, " a", "a\n" and "a\tb" need it, while "a b" and "" do not.
bool NeedsSpacePreserve(std::string_view text) {
  if (text.empty()) return false;
  if (IsXmlSpace(text.front()) || IsXmlSpace(text.back())) return true;
  return text.find_first_of("\t\r\n") != std::string_view::npos;
}

std::pair<std::string, bool> LimitXmlText(std::string_view text, size_t maxUtf16Units) {
  // Every UTF-16 unit takes at least one byte, so a text of no more bytes than the limit fits.
  if (text.size() <= maxUtf16Units || Utf16Length(text) <= maxUtf16Units) {
    return {std::string(text), false};
  }
  // The flag tells the caller the text was cut. For example, with a limit of 1, "a" followed by a
  // four-byte character keeps only "a", because the character needs two units.
  return {Utf16Left(text, maxUtf16Units), true};
}

}  // namespace vantor
