/*
 * Implements the convert, info and cells commands. Each builds a Book, which registers the
 * document formats and sends messages about content that readers drop to stderr. Each loads its
 * input file into that Book and writes its results to the invocation's out stream. guarded turns
 * exceptions into a message and kExitFailure. For cells, listed_value and escaped give each value
 * a one-letter kind and a text that stays on its line and in its tab-separated field.
 */
#include "cli/document_commands.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "formats/builtin_format_classes.h"
#include "formats/document_io.h"
#include "formats/formats_repository.h"
#include "model/cell.h"
#include "model/cell_area.h"
#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/numbers.h"
#include "platform/stream.h"

namespace vantor::cli {
namespace {

void usage_error(std::ostream& err, std::string_view message) {
  err << kProgramName << ": " << message << " (see '" << kProgramName << " --help')\n";
}

// A workbook for the tool: what readers drop is still shown, as warnings on stderr.
struct Book {
  // Formats are registered on every construction, before anything is loaded.
  explicit Book(std::ostream& err) {
    RegisterDocumentFormats();
    // err is captured by reference, so the Book must not outlive the stream; kind 1 prints as a
    // warning, any other kind as a note.
    book.OnDroppedMessage = [&err](const std::string& text, int kind) {
      err << kProgramName << ": " << (kind == 1 ? "warning: " : "note: ") << text << '\n';
    };
  }
  TSpreadSheet book;
};

// Runs a command body; an exception becomes its message on stderr and exit status 1.
template <class Body>
int guarded(const Invocation& call, Body&& body) {
  // EAbort ends the command with status 1 and no message; exceptions not derived from
  // std::exception are not caught here.
  try {
    return body();
  } catch (const EAbort&) {
    return kExitFailure;
  } catch (const std::exception& e) {
    call.err << kProgramName << ": " << e.what() << '\n';
    return kExitFailure;
  }
}

// Backslash, tab, CR and LF as \\ \t \r \n, so that a value stays on its line and field.
std::string escaped(std::string_view text) {
  // For example, "a", a tab and "b" become the four characters a, backslash, t, b.
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The kind letter and the value text of a cell for scripts.
std::pair<char, std::string> listed_value(const TSpreadSheetCell& cell) {
  // A formula cell shows the formula's computed value, rather than the cell's own variant, when
  // AsFormula returns a formula.
  TVariant value = cell.AsVariant();
  if (cell.IsFormula())
    if (const TSpreadSheetCustomFormula* formula = cell.AsFormula()) value = formula->Value();
  // The kinds are: z for empty, b for a boolean as 1 or 0, e for error codes, n for every numeric
  // form including currency and dates, and s for escaped text.
  struct Visitor {
    std::pair<char, std::string> operator()(std::monostate) const { return {'z', {}}; }
    std::pair<char, std::string> operator()(TVarNull) const { return {'z', {}}; }
    std::pair<char, std::string> operator()(bool v) const { return {'b', v ? "1" : "0"}; }
    std::pair<char, std::string> operator()(uint8_t v) const {
      return {'e', ErrorCodeText(static_cast<TSpreadSheetFormulaErrorCode>(v))};
    }
    std::pair<char, std::string> operator()(int32_t v) const { return {'n', std::to_string(v)}; }
    std::pair<char, std::string> operator()(int64_t v) const { return {'n', std::to_string(v)}; }
    std::pair<char, std::string> operator()(double v) const {
      return {'n', FormatDoubleRoundTrip(v)};
    }
    std::pair<char, std::string> operator()(TVarCurrency v) const {
      // The scaled integer is divided by 10000, so a Scaled of 12345 prints as 1.2345.
      return {'n', FormatDoubleRoundTrip(static_cast<double>(v.Scaled) / 10000.0)};
    }
    std::pair<char, std::string> operator()(TVarDate v) const {
      // A date is printed as its serial number.
      return {'n', FormatDoubleRoundTrip(v.Serial)};
    }
    std::pair<char, std::string> operator()(const std::string& v) const {
      return {'s', escaped(v)};
    }
  };
  // This is checked before the visit, so a cell typed as an error is reported by its own error
  // code, whatever its variant holds.
  if (cell.DataType() == cdtError) return {'e', ErrorCodeText(cell.AsError())};
  return std::visit(Visitor{}, value.Value());
}

std::string format_label(const TSpreadSheetCustomFormat* format) {
  // Gives "none" when no format matched; otherwise the extension, followed by the description in
  // parentheses when there is one.
  if (!format) return "none";
  const std::string description = format->GetDescription();
  return format->GetExt() + (description.empty() ? "" : " (" + description + ")");
}

}  // namespace

// vantor convert IN OUT
int run_convert(const Invocation& call) {
  return guarded(call, [&] {
    Book doc(call.err);
    // A failed load or save throws, and guarded reports it.
    doc.book.LoadFromFile(std::string(call.args[0]));
    doc.book.SaveToFile(std::string(call.args[1]));
    return kExitSuccess;
  });
}

// vantor info IN
int run_info(const Invocation& call) {
  return guarded(call, [&] {
    Book doc(call.err);
    const std::string name(call.args[0]);
    // The file is read into memory once for the content probes; the load below reads it again by
    // name.
    TMemoryStream stream(ReadFileBytes(name));
    const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
    const TSpreadSheetCustomFormat* byExtension = repository.Find(name);
    const TSpreadSheetCustomFormat* byContent = nullptr;
    // The first format that can check by content and accepts the stream is taken; formats that
    // cannot check by content are skipped.
    for (int i = 0; i < repository.Count() && !byContent; ++i) {
      const TSpreadSheetCustomFormat& format = repository.GetItem(i);
      if (format.CanCheckByContent() && format.CanReadFromStream(stream)) byContent = &format;
    }
    call.out << "format by extension\t" << format_label(byExtension) << '\n';
    call.out << "format by content\t" << format_label(byContent) << '\n';
    doc.book.LoadFromFile(name);
    call.out << "sheets\t" << doc.book.SheetCount() << '\n';
    for (int i = 0; i < doc.book.SheetCount(); ++i) {
      TSpreadSheetCustomView* sheet = doc.book.GetSheet(i);
      call.out << "sheet\t" << sheet->Caption();
      // Only table sheets get a used range and a cell count; an empty one prints "empty" instead
      // of a range.
      if (auto* view = dynamic_cast<TSpreadSheetTableView*>(sheet)) {
        const size_t cells = view->CellCount();
        call.out << '\t' << (cells == 0 ? std::string("empty") : AreaToText(view->Dimensions()))
                 << '\t' << cells << " cells";
      }
      if (sheet->Active()) call.out << "\tactive";
      if (!sheet->Visible()) call.out << "\thidden";
      call.out << '\n';
    }
    return kExitSuccess;
  });
}

// vantor cells IN [--sheet NAME] [--range A1:D20] [--show display|value|formula] | IN --list
int run_cells(const Invocation& call) {
  std::string file, sheetName, show = "display";
  std::optional<TRect> range;
  bool list = false;
  // All arguments are parsed before the file is opened, so usage errors return kExitUsage without
  // touching it; value() advances i past the word it returns.
  for (size_t i = 0; i < call.args.size(); ++i) {
    const std::string_view word = call.args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= call.args.size()) return std::nullopt;
      return call.args[++i];
    };
    if (word == "--list") {
      list = true;
    } else if (word == "--sheet" || word == "--range" || word == "--show") {
      const std::optional<std::string_view> v = value();
      if (!v) {
        usage_error(call.err, "'" + std::string(word) + "' needs a value");
        return kExitUsage;
      }
      if (word == "--sheet") {
        sheetName = *v;
      } else if (word == "--range") {
        range = TryTextToArea(*v);
        if (!range) {
          usage_error(call.err, "not a cell range: '" + std::string(*v) + "'");
          return kExitUsage;
        }
      } else {
        show = *v;
        if (show != "display" && show != "value" && show != "formula") {
          usage_error(call.err, "'--show' takes display, value or formula");
          return kExitUsage;
        }
      }
    } else if (file.empty()) {
      file = word;
    } else {
      usage_error(call.err, "'cells' takes one file");
      return kExitUsage;
    }
  }
  if (file.empty()) {
    usage_error(call.err, "'cells' needs a file");
    return kExitUsage;
  }
  return guarded(call, [&] {
    Book doc(call.err);
    doc.book.LoadFromFile(file);
    // --list ignores --sheet, --range and --show, and walks every table sheet, skipping other
    // kinds of sheet.
    if (list) {
      for (int i = 0; i < doc.book.SheetCount(); ++i) {
        auto* view = dynamic_cast<TSpreadSheetTableView*>(doc.book.GetSheet(i));
        if (!view) continue;
        const std::string caption = escaped(view->Caption());
        view->ForEachCell([&](const TSpreadSheetCell& cell) {
          const auto [kind, text] = listed_value(cell);
          call.out << caption << '\t' << cell.GetReference() << '\t' << kind << '\t' << text
                   << '\n';
        });
      }
      return kExitSuccess;
    }
    TSpreadSheetTableView* view = nullptr;
    // Without --sheet the active sheet is used, and nothing is printed if it is not a table. A
    // named sheet that is missing or not a table throws, and guarded reports it.
    if (sheetName.empty()) {
      view = doc.book.ActiveSheetAsTable();
    } else {
      view = dynamic_cast<TSpreadSheetTableView*>(doc.book.GetSheetByName(sheetName));
      if (!view) throw ESpreadSheetError("No sheet named \"" + sheetName + "\"");
    }
    if (!view) return kExitSuccess;
    // A given range is normalised and printed in full, even over empty cells; without one, the
    // sheet's dimensions are used and an empty sheet prints nothing.
    const TRect area = range ? NormalizeArea(*range) : view->Dimensions();
    if (!range && view->CellCount() == 0) return kExitSuccess;
    std::string line;
    for (int row = area.Top; row <= area.Bottom; ++row) {
      line.clear();
      for (int column = area.Left; column <= area.Right; ++column) {
        // The tab is added before a missing cell is skipped, so every row has the same number of
        // fields.
        if (column > area.Left) line += '\t';
        const TSpreadSheetCell* cell = view->GetCell(row, column);
        if (!cell) continue;
        if (show == "display") {
          line += escaped(cell->DisplayText());
        } else if (show == "formula" && cell->IsFormula()) {
          line += escaped(cell->AsString());
        } else {
          line += listed_value(*cell).second;
        }
      }
      call.out << line << '\n';
    }
    return kExitSuccess;
  });
}

}  // namespace vantor::cli
