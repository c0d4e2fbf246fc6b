#pragma once
// The clipboard the engine's text fields copy to and paste from. The window backend installs
// the desktop's; without one (offscreen runs, tests) a clipboard in memory stands in, which
// scripts fill with the "clipboard" command. Main thread only.

#include <string>

namespace vorlane::engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The text on the clipboard, empty when there is none.
  virtual std::string text() = 0;
  virtual void setText(const std::string& text) = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text() override { return text_; }
  void setText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// The installed clipboard, or the one in memory.
Clipboard& clipboard();
// Not owned; none puts the memory clipboard back.
void installClipboard(Clipboard* clipboard);

}  // namespace vorlane::engine
