/*
 * Dispatches the vantor command line through the kCommands table, which also supplies the help
 * text. run_command_line matches the first word against each command's name or alias and checks
 * the number of remaining words against that command's min_args and max_args. It then passes those
 * words and the output streams to the command's run function. Usage problems print one line on err
 * and give kExitUsage. The format command is implemented here; the document commands come from
 * document_commands.h.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/document_commands.h"
#include "model/format_settings.h"
#include "numfmt/spreadsheet_number_format.h"
#include "platform/locale.h"
#include "platform/numbers.h"

namespace vantor::cli {

#ifdef VANTOR_PROJECT_VERSION
// Checked only when the build defines VANTOR_PROJECT_VERSION, so kVersionText cannot drift from
// the project version.
static_assert(kVersionText == std::string_view("VantorPreview v" VANTOR_PROJECT_VERSION),
              "the version text and CMake's project version disagree");
#endif

namespace {

int run_version(const Invocation& call) {
  call.out << kVersionText << '\n';
  return kExitSuccess;
}

int run_help(const Invocation& call) {
  write_usage(call.out);
  return kExitSuccess;
}

void usage_error(std::ostream& err, std::string_view message);
std::string quoted(std::string_view word);

// "#RRGGBB" of a colour held as 0x00BBGGRR.
std::string color_text(TColor color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  // The low byte comes out first, so 0x000000FF gives "#FF0000" and 0x00FF0000 gives "#0000FF".
  for (const unsigned shift : {0u, 8u, 16u}) {
    const unsigned byte = (color >> shift) & 0xFFu;
    text += kHex[byte >> 4];
    text += kHex[byte & 0xFu];
  }
  return text;
}

// vantor format [--date1904] [--locale NAME] CODE VALUE...
int run_format(const Invocation& call) {
  TSpreadSheetCustomFormatSettings settings;
  std::optional<TLocaleFormatData> data;
  std::vector<std::string_view> words;
  // Options may stand anywhere among the words. Everything else is collected in order: the first
  // word is the format code and the rest are values. A repeated --locale keeps the last name.
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const std::string_view word = call.args[i];
    if (word == "--date1904") {
      settings.DateTimeSystem = dts1904;
    } else if (word == "--locale") {
      if (i + 1 >= call.args.size()) {
        usage_error(call.err, "'--locale' needs a locale name");
        return kExitUsage;
      }
      // Takes the next word as the name by advancing i past it.
      data = LocaleFormatDataFromName(std::string(call.args[++i]));
    } else {
      words.push_back(word);
    }
  }
  // Two words are needed: the code and at least one value.
  if (words.size() < 2) {
    usage_error(call.err, "'format' needs a format code and at least one value");
    return kExitUsage;
  }
  // Without --locale, the process's own locale data is used.
  settings.Data = data ? *data : ProcessLocaleFormatData();
  std::vector<double> values;
  // All values are parsed before any output, so one bad value gives a usage error and prints
  // nothing.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::optional<double> value = TryParseDecimal(words[i]);
    if (!value) {
      usage_error(call.err, "not a number: " + quoted(words[i]));
      return kExitUsage;
    }
    values.push_back(*value);
  }
  const TSpreadSheetNumberFormat format{std::string(words[0]), -1};
  for (const double value : values) {
    TSpreadSheetNumberFormatResult result;
    format.Format(TVariant(value), cdtFloat, settings, result);
    call.out << result.Text;
    // A colour is printed, after a tab, only when the format chose one other than clDefault.
    if (result.Color != clDefault) call.out << '\t' << color_text(result.Color);
    call.out << '\n';
  }
  return kExitSuccess;
}

// One entry per command; a new command is one more line here plus its run function.
constexpr std::array kCommands{
    Command{"--help", "-h", "", "Show this help and exit.", 0, 0, &run_help},
    Command{"--version", "", "", "Print the program version and exit.", 0, 0, &run_version},
    Command{"format", "", "[--date1904] [--locale NAME] CODE VALUE...",
            "Show what a number format code makes of each value (one line each).", 2,
            std::numeric_limits<std::size_t>::max(), &run_format},
    Command{"convert", "", "IN OUT",
            "Open IN and save it as OUT, in the format of OUT's extension.", 2, 2, &run_convert},
    Command{"info", "", "IN", "Show the formats IN is recognised as, its sheets and used ranges.",
            1, 1, &run_info},
    Command{"cells", "", "IN [--sheet NAME] [--range A1:D20] [--show display|value|formula]",
            "Print cells, one line per row, tab-separated; with --list, one line per cell of "
            "every sheet (sheet, cell, kind, value).",
            1, 8, &run_cells},
};

const Command* find_command(std::string_view word) {
  const auto* it = std::find_if(kCommands.begin(), kCommands.end(), [word](const Command& c) {
    // The emptiness check keeps a command with no alias from matching an empty word.
    return c.name == word || (!c.alias.empty() && c.alias == word);
  });
  return it == kCommands.end() ? nullptr : &*it;
}

void usage_error(std::ostream& err, std::string_view message) {
  err << kProgramName << ": " << message << " (see '" << kProgramName << " --help')\n";
}

std::string quoted(std::string_view word) {
  std::string text;
  text.reserve(word.size() + 2);
  text += '\'';
  text += word;
  text += '\'';
  return text;
}

}  // namespace

std::span<const Command> commands() {
  return kCommands;
}

void write_usage(std::ostream& out) {
  out << "Usage: " << kProgramName << " COMMAND [ARGUMENTS...]\n\nCommands:\n";
  // Left column: "vantor --help, -h" or "vantor convert IN OUT".
  std::array<std::string, kCommands.size()> left;
  std::size_t width = 0;
  // This first pass builds every left column and finds the widest.
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const Command& c = kCommands[i];
    std::string& text = left[i];
    text.append(kProgramName).append(" ").append(c.name);
    if (!c.alias.empty()) text.append(", ").append(c.alias);
    if (!c.parameters.empty()) text.append(" ").append(c.parameters);
    width = std::max(width, text.size());
  }
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    // The padding is the width minus the entry's length, plus two, so the widest entry gets
    // exactly two spaces and every summary starts in the same column.
    out << "  " << left[i] << std::string(width - left[i].size() + 2, ' ') << kCommands[i].summary
        << '\n';
  }
}

int run_command_line(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // No words at all prints the full usage on err.
  if (args.empty()) {
    write_usage(err);
    return kExitUsage;
  }
  const std::string_view word = args.front();
  const Command* command = find_command(word);
  if (command == nullptr) {
    // A lone "-" is reported as an unknown command, not an unknown option.
    const bool is_option = word.size() > 1 && word.front() == '-';
    usage_error(err,
                std::string(is_option ? "unknown option " : "unknown command ") + quoted(word));
    return kExitUsage;
  }
  const std::span<const std::string_view> rest = args.subspan(1);
  // Argument counts are checked here, so run functions can index up to their min_args arguments.
  // format, whose maximum is the size_t maximum, has no upper limit.
  if (rest.size() < command->min_args || rest.size() > command->max_args) {
    std::string message = quoted(command->name);
    // A command that takes no arguments is told so, whichever way the count is wrong.
    if (command->max_args == 0) {
      message += " takes no arguments";
    } else if (rest.size() < command->min_args) {
      message += " needs more arguments";
    } else {
      message += " has too many arguments";
    }
    usage_error(err, message);
    return kExitUsage;
  }
  // The command sees only the words after its name.
  return command->run(Invocation{rest, out, err});
}

}  // namespace vantor::cli
