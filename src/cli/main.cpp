// `vantor`: the headless VantorPreview tool. The work happens in command_line.cpp.
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "formats/document_io.h"
#include "numfmt/spreadsheet_number_format.h"

// Registers the number and document formats before any command runs, then returns the command's
// status unless writing standard output failed.
int main(int argc, char** argv) {
  try {
    vantor::RegisterNumberFormats();
    vantor::RegisterDocumentFormats();
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    int status = vantor::cli::run_command_line(args, std::cout, std::cerr);
    std::cout.flush();
    // A write error on standard output may only show after the flush, and it turns any status into
    // a failure.
    if (!std::cout) {
      std::cerr << vantor::cli::kProgramName << ": cannot write the output\n";
      status = vantor::cli::kExitFailure;
    }
    return status;
  } catch (const std::exception& e) {
    std::cerr << vantor::cli::kProgramName << ": " << e.what() << '\n';
  } catch (...) {
    std::cerr << vantor::cli::kProgramName << ": unexpected error\n";
  }
  return vantor::cli::kExitFailure;
}
