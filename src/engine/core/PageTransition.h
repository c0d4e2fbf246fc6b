#pragma once
// How one page replaces another on screen. Slides move both pages; move-ins bring the new page
// over the old one, which stays put. A fade goes through black: the old page darkens in the
// first half, the new one brightens in the second.

namespace vorlane::engine {

struct PageTransition {
  enum class Kind { None, Fade, SlideInLeft, SlideInRight, SlideInTop, MoveInLeft, MoveInRight, MoveInTop };
  Kind kind = Kind::None;
  float seconds = 0;

  static PageTransition none() { return {}; }
  static PageTransition fade(float seconds) { return {Kind::Fade, seconds}; }
  // The new page comes in from the left, so the old one leaves to the right.
  static PageTransition slideInFromLeft(float seconds) { return {Kind::SlideInLeft, seconds}; }
  static PageTransition slideInFromRight(float seconds) { return {Kind::SlideInRight, seconds}; }
  static PageTransition slideInFromTop(float seconds) { return {Kind::SlideInTop, seconds}; }
  static PageTransition moveInFromLeft(float seconds) { return {Kind::MoveInLeft, seconds}; }
  static PageTransition moveInFromRight(float seconds) { return {Kind::MoveInRight, seconds}; }
  static PageTransition moveInFromTop(float seconds) { return {Kind::MoveInTop, seconds}; }

  bool animated() const { return kind != Kind::None && seconds > 0; }
};

}  // namespace vorlane::engine
