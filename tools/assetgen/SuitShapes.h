#pragma once
// The four suit symbols as cairo paths, drawn to fit a square box.

#include "Draw.h"

#include <cairo.h>

namespace vorlane::assetgen {

// Same order as the game's CardSuit: hearts, clubs, diamonds, spades.
enum class Suit { Hearts = 0, Clubs = 1, Diamonds = 2, Spades = 3 };

inline bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }
char suitLetter(Suit s);  // 'h', 'c', 'd', 's'
Colour suitColour(Suit s);

// Fills the suit symbol centred on (cx, cy), `size` high, upside down when `flipped`.
// Overlapping parts (the club's leaves) are composited as one shape, so translucent
// colours show no darker seams.
void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, Colour colour,
              bool flipped = false);
// Only the path, in the current transformation, for a box of size 1 centred on the origin.
void suitPath(cairo_t* cr, Suit suit);

}  // namespace vorlane::assetgen
