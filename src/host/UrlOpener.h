#pragma once
// Hands a URL to the desktop's opener (xdg-open). The URL travels as one argument of the
// program's argument vector, never through a shell, and the call does not wait for the
// browser: the opener is reaped in the background.

#include <string>

namespace vorlane {

// False (logged) when the opener could not be started.
[[nodiscard]] bool openUrlWithDesktop(const std::string& url);

}  // namespace vorlane
