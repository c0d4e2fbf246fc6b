/*
 * Keeps one replaceable clipboard pointer for the whole program; while it is null, callers get a
 * memory clipboard created on first use.
 */
#include "engine/core/Clipboard.h"

namespace vorlane::engine {
namespace {

MemoryClipboard& memoryClipboard() {
  static MemoryClipboard clipboard;
  return clipboard;
}

Clipboard*& installed() {
  static Clipboard* clipboard = nullptr;
  return clipboard;
}

}  // namespace

Clipboard& clipboard() { return installed() ? *installed() : memoryClipboard(); }

void installClipboard(Clipboard* clipboard) { installed() = clipboard; }

}  // namespace vorlane::engine
