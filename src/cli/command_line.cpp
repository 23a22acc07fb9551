#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace vantor::cli {

#ifdef VANTOR_PROJECT_VERSION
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

// One entry per command; a new command is one more line here plus its run function.
constexpr std::array kCommands{
    Command{"--help", "-h", "", "Show this help and exit.", 0, 0, &run_help},
    Command{"--version", "", "", "Print the program version and exit.", 0, 0, &run_version},
};

const Command* find_command(std::string_view word) {
  const auto* it = std::find_if(kCommands.begin(), kCommands.end(), [word](const Command& c) {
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
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const Command& c = kCommands[i];
    std::string& text = left[i];
    text.append(kProgramName).append(" ").append(c.name);
    if (!c.alias.empty()) text.append(", ").append(c.alias);
    if (!c.parameters.empty()) text.append(" ").append(c.parameters);
    width = std::max(width, text.size());
  }
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    out << "  " << left[i] << std::string(width - left[i].size() + 2, ' ') << kCommands[i].summary
        << '\n';
  }
}

int run_command_line(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    write_usage(err);
    return kExitUsage;
  }
  const std::string_view word = args.front();
  const Command* command = find_command(word);
  if (command == nullptr) {
    const bool is_option = word.size() > 1 && word.front() == '-';
    usage_error(err,
                std::string(is_option ? "unknown option " : "unknown command ") + quoted(word));
    return kExitUsage;
  }
  const std::span<const std::string_view> rest = args.subspan(1);
  if (rest.size() < command->min_args || rest.size() > command->max_args) {
    std::string message = quoted(command->name);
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
  return command->run(Invocation{rest, out, err});
}

}  // namespace vantor::cli
