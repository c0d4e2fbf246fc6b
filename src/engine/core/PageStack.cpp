/*
 * Changes the page vector first, then hands the old and new top page to change(), which sends
 * their life-cycle events. Without an animated transition all events go out in that call. With
 * one, both pages are kept in active_, step() advances them, and finishTransition() sends the
 * events still owed. Each operation that alters the vector ends a running transition beforehand,
 * and the drawing queries read active_ to decide what is shown.
 */
#include "engine/core/PageStack.h"

#include "engine/core/Actions.h"
#include "engine/core/Log.h"

namespace vorlane::engine {

PageStack::~PageStack() {
  // Pages still on the stack at shutdown leave as if popped, so their exit hooks run once.
  finishTransition();
  if (Scene* page = top(); page && page->isRunning()) {
    page->onExitTransitionStart();
    page->onExit();
  }
  // Covered pages had their onExit when they were covered, so cleanup is all they still need.
  for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) (*it)->cleanup();
}

void PageStack::run(const Ref<Scene>& page) {
  if (pages_.empty()) push(page, {});
  else replace(page, {});
}

void PageStack::push(const Ref<Scene>& page, PageTransition transition) {
  if (!page) {
    logError("push: no page given");
    return;
  }
  finishTransition();
  // A page still moving out after a pop has left the vector and passes this test. Ending the
  // transition first gave it its onExit and cleanup, so it can be pushed again.
  if (levelOf(page.get()) != 0 || page->parent()) {
    logError("push: the page is already on the stack or inside another node");
    return;
  }
  Ref<Scene> outgoing = pages_.empty() ? nullptr : pages_.back();
  pages_.push_back(page);
  change(outgoing, false, page, transition);
}

void PageStack::pop(PageTransition transition) {
  finishTransition();
  if (pages_.empty()) return;
  // This reference keeps the page alive after pop_back, so change() can still send it its last
  // events.
  Ref<Scene> outgoing = pages_.back();
  pages_.pop_back();
  if (pages_.empty()) {
    // No page arrives, so there is nothing to animate and the given transition is not used.
    change(outgoing, true, nullptr, {});
    if (onEmptied_) onEmptied_();
    return;
  }
  change(outgoing, true, pages_.back(), transition);
}

bool PageStack::popLevels(int levels, PageTransition transition) {
  finishTransition();
  // One page must remain to arrive at. With a depth of 4 and 3 levels, the top page becomes the
  // outgoing one, the loop drops two more, and the bottom page arrives.
  if (levels <= 0 || levels >= depth()) return false;
  Ref<Scene> outgoing = pages_.back();
  pages_.pop_back();
  // The pages in between were covered (already exited); they only need their cleanup.
  for (int i = 1; i < levels; ++i) {
    Ref<Scene> skipped = pages_.back();
    pages_.pop_back();
    skipped->cleanup();
  }
  change(outgoing, true, pages_.back(), transition);
  return true;
}

bool PageStack::popToLevel(int level, PageTransition transition) {
  if (level < 1 || level >= depth()) return false;
  return popLevels(depth() - level, transition);
}

void PageStack::replace(const Ref<Scene>& page, PageTransition transition) {
  if (!page) {
    logError("replace: no page given");
    return;
  }
  finishTransition();
  if (pages_.empty()) {
    push(page, transition);
    return;
  }
  // Without this test, replacing the top page with itself would be logged as an error below.
  if (pages_.back() == page) return;
  if (levelOf(page.get()) != 0 || page->parent()) {
    logError("replace: the page is already on the stack or inside another node");
    return;
  }
  Ref<Scene> outgoing = pages_.back();
  pages_.back() = page;
  change(outgoing, true, page, transition);
}

Scene* PageStack::pageBelow(int levels) const {
  if (levels < 0 || levels >= depth()) return nullptr;
  return pages_[pages_.size() - 1 - static_cast<std::size_t>(levels)].get();
}

int PageStack::levelOf(const Scene* page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].get() == page) return static_cast<int>(i) + 1;
  return 0;
}

void PageStack::change(Ref<Scene> outgoing, bool outgoingLeaves, Ref<Scene> incoming, PageTransition transition) {
  if (outgoing && outgoing->isRunning()) outgoing->onExitTransitionStart();
  // An animation needs both pages, so the first page pushed appears at once whatever transition
  // was asked for.
  if (incoming && outgoing && transition.animated()) {
    incoming->onEnter();
    active_ = {outgoing, incoming, outgoingLeaves, transition, 0};
    // Puts the new page at its starting place before anything is drawn; otherwise it could show at
    // its old position for a frame.
    placePages(0);
    return;
  }
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    if (outgoingLeaves) outgoing->cleanup();
  }
  if (incoming) {
    incoming->setPosition(0, 0);
    incoming->onEnter();
    incoming->onEnterTransitionFinished();
  }
  Node::markSceneChanged();
}

void PageStack::step(float dt) {
  if (!inTransition()) return;
  active_.elapsed += dt;
  // The slack lets summed frame steps that fall a hair short of the duration end the transition
  // now instead of a frame later.
  if (active_.elapsed + 1e-6 >= active_.transition.seconds) {
    finishTransition();
    return;
  }
  placePages(static_cast<float>(active_.elapsed / active_.transition.seconds));
}

void PageStack::finishTransition() {
  if (!inTransition()) return;
  // The state is taken out and cleared before any event is sent, so a handler that pushes or pops
  // finds no transition running and cannot end this one twice.
  Active done = std::move(active_);
  active_ = {};
  done.outgoing->setPosition(0, 0);
  done.incoming->setPosition(0, 0);
  if (done.outgoing->isRunning()) done.outgoing->onExit();
  if (done.outgoingLeaves) done.outgoing->cleanup();
  done.incoming->onEnterTransitionFinished();
  Node::markSceneChanged();
}

void PageStack::placePages(float progress) {
  using Kind = PageTransition::Kind;
  const Size size = visibleSize_ ? visibleSize_() : Size{1440, 2560};
  // With a width of 1440 and e at 0.25, SlideInRight puts the new page at 1080 and the old one at
  // -360, so they stay edge to edge.
  const float e = Ease::curve(EaseKind::Out, progress, 2);
  Node& in = *active_.incoming;
  Node& out = *active_.outgoing;
  switch (active_.transition.kind) {
    case Kind::SlideInRight:
      in.setPosition(size.width * (1 - e), 0);
      out.setPosition(-size.width * e, 0);
      break;
    case Kind::SlideInLeft:
      in.setPosition(-size.width * (1 - e), 0);
      out.setPosition(size.width * e, 0);
      break;
    case Kind::SlideInTop:
      in.setPosition(0, size.height * (1 - e));
      out.setPosition(0, -size.height * e);
      break;
    case Kind::MoveInRight:
      in.setPosition(size.width * (1 - e), 0);
      break;
    case Kind::MoveInLeft:
      in.setPosition(-size.width * (1 - e), 0);
      break;
    case Kind::MoveInTop:
      in.setPosition(0, size.height * (1 - e));
      break;
    // Nothing moves in a fade, but the change mark below is still needed, since the overlay
    // differs and an unmarked frame may be skipped.
    case Kind::Fade:
    case Kind::None:
      break;
  }
  Node::markSceneChanged();
}

std::vector<Scene*> PageStack::pagesToDraw() const {
  if (!inTransition()) {
    if (Scene* page = top()) return {page};
    return {};
  }
  if (active_.transition.kind == PageTransition::Kind::Fade) {
    // The pages swap at the halfway point, where the overlay is fully black and hides the switch.
    bool firstHalf = active_.elapsed < active_.transition.seconds / 2;
    return {firstHalf ? active_.outgoing.get() : active_.incoming.get()};
  }
  return {active_.outgoing.get(), active_.incoming.get()};
}

float PageStack::fadeOverlay() const {
  if (!inTransition() || active_.transition.kind != PageTransition::Kind::Fade) return 0;
  // A fade of 1 second gives 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s. The duration is
  // above 0 here because change() starts only animated transitions.
  float p = static_cast<float>(active_.elapsed / active_.transition.seconds);
  return p < 0.5f ? p * 2 : (1 - p) * 2;
}

}  // namespace vorlane::engine
