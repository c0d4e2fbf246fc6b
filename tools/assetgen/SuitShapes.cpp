/*
 * Draws the suit symbols as closed outlines in a box of size 1 centred on the origin, with y
 * pointing down, and paints them at a given place, size and colour. suitPath picks the outline and
 * leaves it as the current path; fillSuit sets up the transformation, calls suitPath and
 * composites the result. A suit's enum value is also its index in the letter table, so the two
 * orders must agree.
 */
#include "SuitShapes.h"

#include <cmath>

namespace vorlane::assetgen {

char suitLetter(Suit s)
{
    static const char letters[] = {'h', 'c', 'd', 's'};
    return letters[static_cast<int>(s)];
}

Colour suitColour(Suit s)
{
    return isRed(s) ? palette::kCardRed : palette::kCardBlack;
}

namespace {

// Runs from the bottom tip up the left side, through the notch at (0, -0.30) and down the right
// side, whose points mirror the left ones in x.
void heartPath(cairo_t* cr)
{
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.10, 0.36, -0.5, 0.12, -0.5, -0.18);
    cairo_curve_to(cr, -0.5, -0.40, -0.35, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.30);
    cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.35, -0.5, 0.5, -0.40, 0.5, -0.18);
    cairo_curve_to(cr, 0.5, 0.12, 0.10, 0.36, 0, 0.5);
    cairo_close_path(cr);
}

void diamondPath(cairo_t* cr)
{
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.31, 0.25, -0.15, 0.39, 0);
    cairo_curve_to(cr, 0.25, 0.15, 0.12, 0.31, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.31, -0.25, 0.15, -0.39, 0);
    cairo_curve_to(cr, -0.25, -0.15, -0.12, -0.31, 0, -0.5);
    cairo_close_path(cr);
}

void spadePath(cairo_t* cr)
{
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.32, 0.5, -0.12, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.30, 0.37, 0.40, 0.25, 0.40);
    cairo_curve_to(cr, 0.14, 0.40, 0.07, 0.34, 0.035, 0.27);
    cairo_curve_to(cr, 0.05, 0.38, 0.12, 0.46, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.12, 0.46, -0.05, 0.38, -0.035, 0.27);
    cairo_curve_to(cr, -0.07, 0.34, -0.14, 0.40, -0.25, 0.40);
    cairo_curve_to(cr, -0.37, 0.40, -0.5, 0.30, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.12, -0.12, -0.32, 0, -0.5);
    cairo_close_path(cr);
}

void clubPath(cairo_t* cr)
{
    // The top leaf reaches y = -0.255 - 0.235 = -0.49 and the side leaves x = 0.497 either way, so
    // a much larger radius would leave the box.
    const double r = 0.235;
    circle(cr, 0, -0.255, r);
    circle(cr, -0.262, 0.085, r);
    circle(cr, 0.262, 0.085, r);
    // The heart of the club fills the gap between the three leaves.
    cairo_move_to(cr, 0, -0.12);
    cairo_line_to(cr, 0.18, 0.12);
    cairo_line_to(cr, -0.18, 0.12);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.04, 0.05);
    cairo_curve_to(cr, 0.05, 0.32, 0.12, 0.45, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.12, 0.45, -0.05, 0.32, -0.04, 0.05);
    cairo_close_path(cr);
}

}  // namespace

void suitPath(cairo_t* cr, Suit suit)
{
    switch (suit) {
    case Suit::Hearts: heartPath(cr); break;
    case Suit::Diamonds: diamondPath(cr); break;
    case Suit::Spades: spadePath(cr); break;
    case Suit::Clubs: clubPath(cr); break;
    }
}

void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, Colour colour,
              bool flipped)
{
    cairo_save(cr);
    cairo_push_group(cr);
    // These calls act on the path in reverse order: it is scaled first, then turned about its own
    // centre, then moved to (cx, cy).
    cairo_translate(cr, cx, cy);
    if (flipped)
        cairo_rotate(cr, M_PI);
    cairo_scale(cr, size, size);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, suit);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    // Every sub-path turns the same way, so the non-zero rule unions the club's leaves; the
    // group makes that union one layer before the colour's alpha applies.
    cairo_fill(cr);
    // Popping the group undoes the transformation and fill rule set since the push and makes the
    // group the source. The outer save and restore give the caller its own source back.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, colour.a);
    cairo_restore(cr);
}

}  // namespace vorlane::assetgen
