// The tab-separated text form of cells: how a field is quoted when it is written, and how text
// from the clipboard (ours or another program's) splits into rows and fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The field as it goes into the text form: enclosed in double quotes, inner quotes doubled,
// when it holds a tab, a line break or a double quote; otherwise unchanged.
std::string QuoteClipboardField(std::string_view field);

// Splits text into rows of fields. Rows end at "\r\n", "\n" or a lone "\r"; a final row
// terminator does not start another row. A field that starts with a double quote runs to the
// matching quote ("" inside stands for one quote) and may hold tabs and line breaks.
std::vector<std::vector<std::string>> ParseClipboardText(std::string_view text);

}  // namespace vantor
