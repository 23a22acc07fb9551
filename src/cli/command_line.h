// The `vantor` command line: a table of commands and the dispatcher that runs one of them.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vantor::cli {

// Process exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the command ran and failed
inline constexpr int kExitUsage = 2;    // the command line was wrong

inline constexpr std::string_view kProgramName = "vantor";
inline constexpr std::string_view kVersionText = "VantorPreview v3.50";

// What a command receives: its own arguments (the words after the command name) and the streams
// for normal output and for diagnostics.
struct Invocation {
  std::span<const std::string_view> args;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;        // as typed: "--version", "convert"
  std::string_view alias;       // another spelling ("-h"), or empty
  std::string_view parameters;  // for the usage line: "IN OUT", or empty
  std::string_view summary;     // one line for --help
  std::size_t min_args;
  std::size_t max_args;
  int (*run)(const Invocation&);
};

// Every command, in the order --help lists them.
std::span<const Command> commands();

// Writes the usage summary listing every command.
void write_usage(std::ostream& out);

// Runs the command line `args` (without the program name) and returns the process exit status.
// Usage errors give one line on `err` and kExitUsage.
int run_command_line(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vantor::cli
