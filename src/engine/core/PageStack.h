#pragma once
// The stack of pages (scenes). The top page is the running one; pages below it wait, having
// received onExit when they were covered. Operations made while a transition runs first end
// that transition at once, so the stack is never half-changed.
//
// The events each page receives, and in what order, are written down in Node.h.
// Popping the last page empties the stack and asks the engine to quit.

#include <functional>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/PageTransition.h"

namespace vorlane::engine {

class PageStack {
 public:
  PageStack(std::function<Size()> visibleSize, std::function<void()> onEmptied)
      : visibleSize_(std::move(visibleSize)), onEmptied_(std::move(onEmptied)) {}
  ~PageStack();

  // Shows the first page, or replaces the top page without a transition.
  void run(const Ref<Scene>& page);
  void push(const Ref<Scene>& page, PageTransition transition = {});
  void pop(PageTransition transition = {});
  // Pops `levels` pages with one transition into the page that many levels below the top.
  // Answers false (and changes nothing) when there is no such page.
  bool popLevels(int levels, PageTransition transition = {});
  // Pops until `level` pages remain (1 is the bottom page). Answers false when the stack is
  // not deeper than that.
  bool popToLevel(int level, PageTransition transition = {});
  void replace(const Ref<Scene>& page, PageTransition transition = {});

  Scene* top() const { return pages_.empty() ? nullptr : pages_.back().get(); }
  // The page `levels` below the top (1: directly below), or none.
  Scene* pageBelow(int levels) const;
  // 1-based position from the bottom, 0 when the page is not on the stack.
  int levelOf(const Scene* page) const;
  int depth() const { return static_cast<int>(pages_.size()); }

  bool inTransition() const { return static_cast<bool>(active_.incoming); }
  // Pages to draw, back to front (two while a slide runs), and the black overlay of a fade (0 to 1).
  std::vector<Scene*> pagesToDraw() const;
  float fadeOverlay() const;

  // Advances the running transition.
  void step(float dt);
  // Ends the running transition at once, with all its events.
  void finishTransition();

 private:
  struct Active {
    Ref<Scene> outgoing, incoming;
    bool outgoingLeaves = false;
    PageTransition transition;
    double elapsed = 0;
  };
  void change(Ref<Scene> outgoing, bool outgoingLeaves, Ref<Scene> incoming, PageTransition transition);
  void placePages(float progress);

  std::function<Size()> visibleSize_;
  std::function<void()> onEmptied_;
  std::vector<Ref<Scene>> pages_;
  Active active_;
};

}  // namespace vorlane::engine
