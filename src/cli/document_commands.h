// The commands that open or write documents: convert, info and cells.
#pragma once

#include "cli/command_line.h"

namespace vantor::cli {

int run_convert(const Invocation& call);
int run_info(const Invocation& call);
int run_cells(const Invocation& call);

}  // namespace vantor::cli
