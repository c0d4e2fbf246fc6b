#pragma once
// Encodes synthesised mono samples as an MP3 file with libmp3lame.

#include <string>
#include <vector>

namespace vorlane::assetgen {

inline constexpr int kSampleRate = 44100;

// Answers an empty string on success, else what went wrong.
[[nodiscard]] std::string writeMp3(const std::string& path, const std::vector<float>& samples);

}  // namespace vorlane::assetgen
