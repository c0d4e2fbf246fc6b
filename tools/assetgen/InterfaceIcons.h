#pragma once
// Line and solid glyphs for the buttons, drawn in one stroke weight so the icons read as a set.

#include "Draw.h"

#include <cairo.h>

namespace vorlane::assetgen {

enum class Glyph {
    NewGame, Menu, Trophy, Palette, StageFlag, ChevronLeft, ChevronRight, ChevronUp, Dots,
    Pause, Play, Restart, Bulb, Undo, Answer, Previous, Next, Close, Check, Person, Lock, Jump,
    Swords,
};

// Draws `glyph` centred on (cx, cy) within a square of side `size`.
void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, Colour colour);

}  // namespace vorlane::assetgen
