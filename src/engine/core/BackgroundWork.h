#pragma once
// Counts the work in flight on other threads whose result the main thread will pick up (a
// folder scan, say). Scripts and tests run on a virtual clock that outpaces real threads; the
// script command "settle" waits, in real time, until this count is back at zero.

namespace vorlane::engine {

class BackgroundWork {
 public:
  static void begin();
  static void end();
  static int inFlight();

  // Counts one piece of work for as long as it lives; moved into the thread that does it.
  class Scope {
   public:
    Scope() { begin(); }
    Scope(Scope&& other) noexcept : live_(other.live_) { other.live_ = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Scope& operator=(Scope&&) = delete;
    ~Scope() {
      if (live_) end();
    }

   private:
    bool live_ = true;
  };
};

}  // namespace vorlane::engine
