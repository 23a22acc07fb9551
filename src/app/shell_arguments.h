// What the desktop program takes from its command line and where it keeps the printing
// settings file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The name of the printing settings file inside its folder.
inline constexpr std::string_view kPrintingSettingsFileName = "VantorPreview.pso";

// The value of a printing-settings switch: an argument starting with "/PP=", "--pp=" or "-pp="
// (the switch name in any case). None for any other argument. The value keeps its case and its
// full length.
std::optional<std::string> PrintingSettingsSwitchValue(std::string_view argument);
bool IsPrintingSettingsSwitch(std::string_view argument);

struct TShellArguments {
  // The first argument that is not a switch; empty when there is none.
  std::string FileName;
  // The value of the first switch that has one; empty when there is none.
  std::string SettingsFolder;
};

// `arguments` without the program path.
TShellArguments ParseShellArguments(const std::vector<std::string>& arguments);

// Reads an environment variable; none when it is unset.
using TEnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
TEnvironmentLookup ProcessEnvironment();

// The default folder of the printing settings file: "Corvane/VantorPreview" in the user's
// configuration folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config).
std::string DefaultPrintingSettingsFolder(const TEnvironmentLookup& environment);

// Creates a folder and its missing parents with mode 0700 (existing ones keep their mode).
// Returns false when it could not.
bool CreateSettingsFolder(const std::string& folder);

// The full path of the printing settings file: in the switch's folder when one was given (that
// folder is not created), else in the default folder, which is created when missing.
std::string PrintingSettingsFileName(const TShellArguments& arguments,
                                     const TEnvironmentLookup& environment);

}  // namespace vantor
