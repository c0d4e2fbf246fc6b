#pragma once
// Why a snapshot file or a saved-game name was refused. The play page falls back to a fresh
// game on any refusal; the reason is for the log and the tests.

#include <optional>
#include <string>
#include <utility>

namespace vorlane {

enum class SnapshotProblem {
  None,
  Unreadable,     // no file, or not a property list whose top level is a dictionary
  MissingKey,     // a required key is absent or empty
  NotANumber,     // a scalar that is not a whole decimal number
  GameOver,       // "status" says the game was finished
  WrongRowCount,  // a layout that is not exactly 10 rows
  BadLayout,      // a layout row that does not hold a complete, playable table
  BadHistory,     // a move record that is not two places on the table
  OtherStage,     // a stage snapshot of another stage
  BadName,        // a saved-game name that cannot be a file name inside the saves folder
  WriteFailed,
};

struct SnapshotError {
  SnapshotProblem problem = SnapshotProblem::None;
  std::string message;
};

// A value, or the reason there is none.
template <typename T>
class [[nodiscard]] SnapshotResult {
 public:
  SnapshotResult(T value) : value_(std::move(value)) {}
  SnapshotResult(SnapshotError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only meaningful when ok().
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  const SnapshotError& error() const { return error_; }
  SnapshotProblem problem() const { return error_.problem; }

 private:
  std::optional<T> value_;
  SnapshotError error_;
};

// The outcome of an operation that yields nothing.
class [[nodiscard]] SnapshotStatus {
 public:
  SnapshotStatus() = default;
  SnapshotStatus(SnapshotError error) : error_(std::move(error)) {}

  bool ok() const { return error_.problem == SnapshotProblem::None; }
  explicit operator bool() const { return ok(); }
  const SnapshotError& error() const { return error_; }
  SnapshotProblem problem() const { return error_.problem; }

 private:
  SnapshotError error_;
};

}  // namespace vorlane
