/*
 * Checks how command-line arguments are read for the printing-settings switch and where the
 * settings file is placed. The switch tests pass single arguments to the value function and the
 * predicate. The parsing tests pass whole argument lists to ParseShellArguments. The file tests
 * pass a lookup lambda instead of the real environment, so each case sets its own HOME and
 * XDG_CONFIG_HOME, and a temporary folder lets them inspect the folders created on disk.
 */
#include "app/shell_arguments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "formats/formats_test_support.h"

namespace vantor {
namespace {

// The switch is matched in any case when "pp=" follows "/", "-" or "--", and its value is
// everything after "=". So "-pp=" yields an empty string rather than nullopt, while "--ppx=/a" is
// no switch at all.
TEST(PrintingSettingsSwitch, RecognisesTheThreeFormsInAnyCaseAndKeepsTheValue) {
  struct Case {
    const char* argument;
    std::optional<std::string> value;
  };
  // "/tmp/" plus 300 characters gives 305 characters, longer than 260, so the check below shows
  // the value is not shortened.
  const std::string longValue = "/tmp/" + std::string(300, 'x');
  const Case cases[] = {
      {"/PP=/home/Ann/Settings", "/home/Ann/Settings"},
      {"/pp=/home/Ann/", "/home/Ann/"},
      {"--pp=Mixed/Case", "Mixed/Case"},
      {"--PP=x", "x"},
      {"-pp=", ""},
      {"-Pp=/a", "/a"},
      {"book.csv", std::nullopt},
      {"/home/user/PP=.csv", std::nullopt},  // contains the text but does not start with it
      {"--ppx=/a", std::nullopt},
      {"", std::nullopt},
  };
  // SCOPED_TRACE labels any failure with the argument under test, and the predicate must agree
  // with whether the value function returned anything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(PrintingSettingsSwitchValue(c.argument), c.value);
    EXPECT_EQ(IsPrintingSettingsSwitch(c.argument), c.value.has_value());
  }
  // No cut at 260 characters: a long folder stays whole.
  EXPECT_EQ(PrintingSettingsSwitchValue("--pp=" + longValue), longValue);
}

// Only the first argument that is not a switch becomes the file, and only the first switch sets
// the folder: in the fifth case "/first" wins over "/second" and "b.csv" is ignored.
TEST(ShellArguments, TheFileIsTheFirstArgumentThatIsNotASwitch) {
  struct Case {
    std::vector<std::string> arguments;
    std::string fileName, settingsFolder;
  };
  const Case cases[] = {
      {{}, "", ""},
      {{"book.csv"}, "book.csv", ""},
      {{"/PP=/cfg", "book.csv"}, "book.csv", "/cfg"},
      {{"book.csv", "--pp=/cfg"}, "book.csv", "/cfg"},
      {{"-pp=/first", "/pp=/second", "a.csv", "b.csv"}, "a.csv", "/first"},
      {{"--pp=/only"}, "", "/only"},
  };
  for (const Case& c : cases) {
    const TShellArguments parsed = ParseShellArguments(c.arguments);
    EXPECT_EQ(parsed.FileName, c.fileName);
    EXPECT_EQ(parsed.SettingsFolder, c.settingsFolder);
  }
}

TEST(PrintingSettingsFile, DefaultFolderFollowsXdgConfigHome) {
  std::map<std::string, std::string> env;
  // Stands in for the environment: a name missing from the map yields nullopt.
  auto lookup = [&env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  env["HOME"] = "/home/ann";
  EXPECT_EQ(DefaultPrintingSettingsFolder(lookup), "/home/ann/.config/Corvane/VantorPreview");
  // The trailing slash here must not double in the result, which expects "/srv/cfg/Corvane".
  env["XDG_CONFIG_HOME"] = "/srv/cfg/";
  EXPECT_EQ(DefaultPrintingSettingsFolder(lookup), "/srv/cfg/Corvane/VantorPreview");
  env["XDG_CONFIG_HOME"] = "relative/cfg";  // not absolute: ignored
  EXPECT_EQ(DefaultPrintingSettingsFolder(lookup), "/home/ann/.config/Corvane/VantorPreview");
}

// The default folder and its parent are created with mode 0700, but a folder named by the switch
// is not created. Its trailing slash is dropped before the file name is added, and "/" gives
// "/VantorPreview.pso" with no doubled slash.
TEST(PrintingSettingsFile, DefaultFolderIsCreatedPrivateAndSwitchFolderIsNot) {
  testing_formats::TempFolder temp;
  const std::string config = temp.File("config");
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "XDG_CONFIG_HOME") return config;
    return std::nullopt;
  };
  const std::string file = PrintingSettingsFileName(ParseShellArguments({"a.csv"}), lookup);
  EXPECT_EQ(file, config + "/Corvane/VantorPreview/VantorPreview.pso");
  for (const std::string& folder : {config + "/Corvane", config + "/Corvane/VantorPreview"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing is written by locating it

  const std::string named = temp.File("Named/Folder/");
  EXPECT_EQ(PrintingSettingsFileName(ParseShellArguments({"--pp=" + named}), lookup),
            temp.File("Named/Folder") + "/VantorPreview.pso");
  EXPECT_FALSE(std::filesystem::exists(temp.File("Named")));
  EXPECT_EQ(PrintingSettingsFileName(ParseShellArguments({"/PP=/"}), lookup), "/VantorPreview.pso");
}

// A regular file in the path makes creation return false rather than throw, and creating a folder
// that already exists still returns true.
TEST(PrintingSettingsFile, AFolderThatCannotBeCreatedIsReportedNotThrown) {
  testing_formats::TempFolder temp;
  testing_formats::WriteFile(temp.File("plain"), "x");
  EXPECT_FALSE(CreateSettingsFolder(temp.File("plain/below")));
  EXPECT_TRUE(CreateSettingsFolder(temp.File("a/b/c")));
  EXPECT_TRUE(CreateSettingsFolder(temp.File("a/b/c")));  // already there
}

}  // namespace
}  // namespace vantor
