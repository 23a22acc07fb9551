/*
 * Drives the command-line entry point with in-memory output streams and checks its exit status and
 * what it writes to each stream. The run helper turns a list of words into the argument vector,
 * passes two string streams to run_command_line and returns the status with both captured texts,
 * so each test inspects stdout and stderr separately. Help, version and format requests are
 * expected to succeed with nothing on stderr. Unknown words, extra arguments and bad values give
 * the usage status and exactly one error line. The last test checks the command table that help
 * lists.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::cli {
namespace {

// Captures one invocation: the returned exit status and everything written to the output and error
// streams.
struct Result {
  int status;
  std::string out;
  std::string err;
};

Result run(std::initializer_list<std::string_view> words) {
  // The words are passed as given, with no program name in front, so the first word is already the
  // command or option.
  const std::vector<std::string_view> args(words);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_command_line(args, out, err);
  return {status, out.str(), err.str()};
}

// Counts newline characters, so a message of one terminated line gives 1; the error tests use it
// to require a single line.
std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, VersionPrintsExactlyTheVersionText) {
  const Result r = run({"--version"});
  EXPECT_EQ(r.status, kExitSuccess);
  EXPECT_EQ(r.out, "VantorPreview v3.50\n");
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, HelpListsEveryCommand) {
  // Both spellings must give the same help text.
  for (const std::string_view word : {"--help", "-h"}) {
    const Result r = run({word});
    EXPECT_EQ(r.status, kExitSuccess) << word;
    EXPECT_EQ(r.err, "") << word;
    // rfind with start position 0 can only match at the very beginning, so this checks that the
    // text starts with the usage line.
    EXPECT_EQ(r.out.rfind("Usage: vantor ", 0), 0U) << r.out;
    // Every table entry must appear as 'vantor <name>' together with its summary.
    for (const Command& c : commands()) {
      EXPECT_NE(r.out.find("vantor " + std::string(c.name)), std::string::npos) << c.name;
      EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.name;
    }
  }
}

TEST(CommandLine, NoArgumentsPrintsUsageToStderr) {
  // With no words at all, usage goes to stderr with the usage status, unlike --help, which writes
  // to stdout and succeeds.
  const Result r = run({});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Usage: vantor ", 0), 0U) << r.err;
}

TEST(CommandLine, UnknownCommandGivesOneLine) {
  const Result r = run({"foo"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vantor: unknown command 'foo' (see 'vantor --help')\n");
}

TEST(CommandLine, UnknownOptionGivesOneLine) {
  const Result r = run({"--frobnicate", "x"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vantor: unknown option '--frobnicate' (see 'vantor --help')\n");
}

TEST(CommandLine, ExtraArgumentsGiveOneLine) {
  for (const std::string_view word : {"--version", "--help", "-h"}) {
    // A flag that takes no operands rejects a trailing word rather than ignoring it.
    const Result r = run({word, "extra"});
    EXPECT_EQ(r.status, kExitUsage) << word;
    EXPECT_EQ(r.out, "") << word;
    EXPECT_EQ(line_count(r.err), 1U) << r.err;
    EXPECT_EQ(r.err.rfind("vantor: ", 0), 0U) << r.err;
  }
}

TEST(CommandLine, OddWordsAreUsageErrors) {
  // Covers the empty word, lone dashes and case variants: matching is exact and case-sensitive,
  // and none of these counts as a command or option.
  for (const std::string_view word : {"", "-", "--", "VERSION", "--Version"}) {
    const Result r = run({word});
    EXPECT_EQ(r.status, kExitUsage) << '"' << word << '"';
    EXPECT_EQ(line_count(r.err), 1U) << r.err;
  }
}

TEST(CommandLine, FormatShowsOneLinePerValue) {
  // --locale C fixes the separators so the result does not depend on the machine; 1234.567 rounds
  // to two decimals as 1,234.57.
  const Result r = run({"format", "--locale", "C", "#,##0.00", "1234.567", "-0.5"});
  EXPECT_EQ(r.status, kExitSuccess) << r.err;
  EXPECT_EQ(r.out, "1,234.57\n-0.50\n");
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, FormatAddsTheColourOnlyWhenTheCodeSetsOne) {
  // A section colour is printed after a tab as #RRGGBB, and the values 5 and -5 each take the
  // colour of their own section.
  const Result r = run({"format", "--locale", "C", "[Blue]0;[Red]-0", "5", "-5"});
  EXPECT_EQ(r.out, "5\t#0000FF\n-5\t#FF0000\n");
}

TEST(CommandLine, FormatDateSystems) {
  // Serial 0 in the 1900 system prints as day 0 of January 1900, while --date1904 makes serial 0
  // the first of January 1904.
  EXPECT_EQ(run({"format", "--locale", "C", "m/d/yyyy", "0"}).out, "1/0/1900\n");
  EXPECT_EQ(run({"format", "--locale", "C", "--date1904", "m/d/yyyy", "0"}).out, "1/1/1904\n");
}

TEST(CommandLine, FormatRejectsValuesThatAreNotNumbers) {
  // Values must be plain numbers: a comma as decimal separator, nan, inf and an empty word are
  // usage errors that produce no output.
  for (const std::string_view value : {"abc", "1,5", "nan", "inf", ""}) {
    const Result r = run({"format", "0", value});
    EXPECT_EQ(r.status, kExitUsage) << value;
    EXPECT_EQ(r.out, "") << value;
    EXPECT_EQ(line_count(r.err), 1U) << r.err;
  }
  // A format code with no values, and --locale without its argument, are usage errors too.
  EXPECT_EQ(run({"format", "0"}).status, kExitUsage);
  EXPECT_EQ(run({"format", "--locale"}).status, kExitUsage);
}

// Every entry needs a name, a summary and a handler, and must have min_args <= max_args.
TEST(CommandLine, CommandTableIsConsistent) {
  std::vector<std::string_view> spellings;
  for (const Command& c : commands()) {
    EXPECT_FALSE(c.name.empty());
    EXPECT_FALSE(c.summary.empty()) << c.name;
    EXPECT_LE(c.min_args, c.max_args) << c.name;
    EXPECT_NE(c.run, nullptr) << c.name;
    spellings.push_back(c.name);
    if (!c.alias.empty()) spellings.push_back(c.alias);
  }
  // After sorting, adjacent_find finds any two equal spellings, whether two names, two aliases or
  // a name equal to another command's alias.
  std::sort(spellings.begin(), spellings.end());
  EXPECT_EQ(std::adjacent_find(spellings.begin(), spellings.end()), spellings.end())
      << "two commands share a spelling";
}

}  // namespace
}  // namespace vantor::cli
