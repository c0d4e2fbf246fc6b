#pragma once
// Small helpers for verb arguments: strict integer parsing and "--name value" options.

#include <optional>
#include <string>

#include "app/cli/CliVerb.h"

namespace vorlane::cli {

// The whole text must be a decimal number that fits in an int ("+5" and " 5" are rejected).
std::optional<int> parseInt(const std::string& text);

// True when "--help" or "-h" is among the arguments.
bool wantsHelp(const VerbArgs& args);

}  // namespace vorlane::cli
