#pragma once
// The build's sealing key (8 bytes). Only the sealing functions of Utility use it; it is never
// logged or shown.

#include <string_view>

namespace vorlane::detail {

std::string_view sealingKey();

}  // namespace vorlane::detail
