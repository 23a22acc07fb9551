/*
 * Turns the command-line arguments into a file name and a printing-settings folder, and resolves
 * the full path of the printing settings file. Switches are recognised by prefix.
 * ParseShellArguments keeps only the first file argument and the first switch. Environment access
 * goes through a TEnvironmentLookup, so ProcessEnvironment supplies the real environment and other
 * lookups can be passed in instead. Paths are joined only after stripping trailing slashes.
 */
#include "app/shell_arguments.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/text.h"

namespace vantor {
namespace {

// Strips every trailing slash, so "a//" becomes "a" and "/" becomes "", which makes joining "/"
// with "x" give "/x".
std::string WithoutTrailingDelimiters(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  return WithoutTrailingDelimiters(folder) + "/" + std::string(name);
}

// Uses a non-empty HOME first, then the password entry of the current user. If neither is
// available, the result is empty and the default base becomes "/.config".
std::string HomeFolder(const TEnvironmentLookup& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

}  // namespace

std::optional<std::string> PrintingSettingsSwitchValue(std::string_view argument) {
  static constexpr std::array<std::string_view, 3> kPrefixes = {"/pp=", "--pp=", "-pp="};
  // For example, "--pp=/tmp/x" yields "/tmp/x" and "--pp=" yields an empty string. An argument
  // shorter than a prefix never matches it.
  for (std::string_view prefix : kPrefixes) {
    if (argument.size() >= prefix.size() &&
        SameTextIgnoreCase(argument.substr(0, prefix.size()), prefix))
      return std::string(argument.substr(prefix.size()));
  }
  return std::nullopt;
}

bool IsPrintingSettingsSwitch(std::string_view argument) {
  return PrintingSettingsSwitchValue(argument).has_value();
}

TShellArguments ParseShellArguments(const std::vector<std::string>& arguments) {
  TShellArguments result;
  bool haveFile = false, haveSwitch = false;
  for (const std::string& argument : arguments) {
    // A switch with an empty value still counts as the first switch, so {"a.xls", "--pp=",
    // "--pp=/x"} gives FileName "a.xls" and an empty SettingsFolder.
    if (auto value = PrintingSettingsSwitchValue(argument)) {
      // The first switch decides, as it always did; an empty value names no folder.
      if (!haveSwitch) {
        haveSwitch = true;
        result.SettingsFolder = *value;
      }
    } else if (!haveFile) {
      haveFile = true;
      result.FileName = argument;
    }
  }
  return result;
}

TEnvironmentLookup ProcessEnvironment() {
  // std::getenv runs on each call, not when the lookup is created.
  return [](const char* name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
  };
}

std::string DefaultPrintingSettingsFolder(const TEnvironmentLookup& environment) {
  std::string base;
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  if (auto config = environment("XDG_CONFIG_HOME");
      config && !config->empty() && config->front() == '/')
    base = *config;
  else
    base = JoinPath(HomeFolder(environment), ".config");
  // For example, XDG_CONFIG_HOME="/x/" gives "/x/Corvane/VantorPreview". If it is unset and
  // HOME="/home/u", the result is "/home/u/.config/Corvane/VantorPreview".
  return JoinPath(base, "Corvane/VantorPreview");
}

bool CreateSettingsFolder(const std::string& folder) {
  std::string path = WithoutTrailingDelimiters(folder);
  if (path.empty()) return false;
  // Searching from index 1 skips the leading slash of an absolute path, so "/a/b" creates "/a" and
  // then "/a/b".
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  // EEXIST is also reported for an existing file, so the final stat confirms that the path really
  // is a directory.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string PrintingSettingsFileName(const TShellArguments& arguments,
                                     const TEnvironmentLookup& environment) {
  if (!arguments.SettingsFolder.empty()) {
    std::string folder = WithoutTrailingDelimiters(arguments.SettingsFolder);
    // "/PP=/" names the root folder.
    return folder + "/" + std::string(kPrintingSettingsFileName);
  }
  const std::string folder = DefaultPrintingSettingsFolder(environment);
  CreateSettingsFolder(folder);
  return JoinPath(folder, kPrintingSettingsFileName);
}

}  // namespace vantor
