/*
 * Paints the button glyphs at any position, size and colour. The public entry point opens a cairo
 * group, maps a 100 unit box centred on the origin to the requested square, and hands over to one
 * large switch that paints the chosen glyph in opaque colour. The finished group is then painted
 * onto the picture with the colour's alpha. Because the switch erases parts of some glyphs with
 * the CLEAR operator, it relies on that group: run directly on a picture, it would erase the
 * background too.
 */
#include "InterfaceIcons.h"

#include "SuitShapes.h"

#include <cmath>

namespace vorlane::assetgen {
namespace {

// All glyphs are drawn in a 100 by 100 box centred on the origin.
void stroke(cairo_t* cr, double width = 9)
{
    // Strokes everything gathered in the path since the last paint, then empties it, so a glyph
    // can collect several separate lines and stroke them together. The width is in glyph units: 9
    // in a glyph of size 60 comes out as 5.4 pixels.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// At angle 0 the head points right, with its tip `size` beyond (x, y) and its back edge 0.6 * size
// behind. Positive angles turn clockwise.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.8);
    cairo_line_to(cr, -size * 0.6, size * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints the glyph as well as building its path, using the source colour already set. A case that
// switches to CLEAR must switch back to OVER, or whatever is drawn after it would erase instead of
// paint.
void glyphPath(cairo_t* cr, Glyph glyph)
{
    switch (glyph) {
    case Glyph::NewGame:
        roundedRect(cr, -32, -42, 50, 74, 9);
        stroke(cr, 8);
        // The front card hides the back one's outline.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        roundedRect(cr, -16, -28, 50, 74, 9);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The fill above consumed the path, so the same outline is built again for its stroke. The
        // plus sign that follows is centred on (9, 9), the middle of this front card.
        roundedRect(cr, -16, -28, 50, 74, 9);
        stroke(cr, 8);
        cairo_move_to(cr, 9, -5);
        cairo_line_to(cr, 9, 23);
        cairo_move_to(cr, -5, 9);
        cairo_line_to(cr, 23, 9);
        stroke(cr, 8);
        break;
    case Glyph::Menu:
        for (double y : {-26.0, 0.0, 26.0}) {
            cairo_move_to(cr, -34, y);
            cairo_line_to(cr, 34, y);
        }
        stroke(cr, 10);
        break;
    case Glyph::Trophy:
        // The parts overlap so that they read as one solid: the stem starts at 14, inside the bowl
        // that ends at 16, and reaches 32, inside the base that begins at 30.
        cairo_move_to(cr, -26, -38);
        cairo_line_to(cr, 26, -38);
        cairo_line_to(cr, 24, -8);
        cairo_curve_to(cr, 22, 10, 10, 16, 0, 16);
        cairo_curve_to(cr, -10, 16, -22, 10, -24, -8);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, -25, -28);
        cairo_curve_to(cr, -46, -28, -44, 0, -22, 2);
        cairo_move_to(cr, 25, -28);
        cairo_curve_to(cr, 46, -28, 44, 0, 22, 2);
        stroke(cr, 7);
        cairo_rectangle(cr, -5, 14, 10, 18);
        cairo_fill(cr);
        roundedRect(cr, -22, 30, 44, 11, 4);
        cairo_fill(cr);
        break;
    case Glyph::Palette:
        cairo_move_to(cr, 0, -40);
        cairo_curve_to(cr, 26, -40, 44, -22, 44, 0);
        cairo_curve_to(cr, 44, 18, 30, 22, 20, 20);
        cairo_curve_to(cr, 8, 18, 4, 28, 10, 34);
        cairo_curve_to(cr, 14, 40, 6, 42, 0, 42);
        cairo_curve_to(cr, -24, 42, -44, 22, -44, 0);
        cairo_curve_to(cr, -44, -24, -24, -40, 0, -40);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The four wells become real holes in the group, through which the picture's own
        // background shows.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (auto [x, y] : {std::pair{-22.0, -2.0}, {-12.0, -22.0}, {10.0, -24.0}, {26.0, -8.0}})
            circle(cr, x, y, 7);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
    case Glyph::StageFlag:
        cairo_move_to(cr, -30, 42);
        cairo_line_to(cr, -30, -40);
        stroke(cr, 8);
        // The lower edge repeats the upper curve 36 units further down, in the reverse direction,
        // so the cloth keeps the same height along its wave.
        cairo_move_to(cr, -26, -40);
        cairo_curve_to(cr, -6, -48, 10, -28, 36, -36);
        cairo_line_to(cr, 36, 0);
        cairo_curve_to(cr, 10, 8, -6, -12, -26, -4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, -46, 42);
        cairo_line_to(cr, 46, 42);
        stroke(cr, 8);
        break;
    case Glyph::ChevronLeft:
        // The three chevrons share one shape and weight, turned to each direction; a change to one
        // needs the same change in the others.
        cairo_move_to(cr, 14, -34);
        cairo_line_to(cr, -20, 0);
        cairo_line_to(cr, 14, 34);
        stroke(cr, 11);
        break;
    case Glyph::ChevronRight:
        cairo_move_to(cr, -14, -34);
        cairo_line_to(cr, 20, 0);
        cairo_line_to(cr, -14, 34);
        stroke(cr, 11);
        break;
    case Glyph::ChevronUp:
        cairo_move_to(cr, -34, 14);
        cairo_line_to(cr, 0, -20);
        cairo_line_to(cr, 34, 14);
        stroke(cr, 11);
        break;
    case Glyph::Dots:
        for (double x : {-30.0, 0.0, 30.0})
            circle(cr, x, 0, 9);
        cairo_fill(cr);
        break;
    case Glyph::Pause:
        roundedRect(cr, -26, -34, 18, 68, 5);
        roundedRect(cr, 8, -34, 18, 68, 5);
        cairo_fill(cr);
        break;
    case Glyph::Play:
        cairo_move_to(cr, -22, -36);
        cairo_line_to(cr, 36, 0);
        cairo_line_to(cr, -22, 36);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 8);
        // The stroke adds 4 units around the triangle and rounds its corners. Preserving the path
        // lets the fill below close the middle.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        break;
    case Glyph::Restart:
        cairo_arc(cr, 0, 0, 32, -M_PI * 0.3, M_PI * 1.35);
        stroke(cr, 9);
        // The head points along the arc's clockwise travel at its end.
        arrowHead(cr, 32 * std::cos(M_PI * 1.35), 32 * std::sin(M_PI * 1.35), M_PI * 1.85, 15);
        break;
    case Glyph::Bulb:
        // The arc leaves a gap of about 100 degrees at the bottom, where the curves narrow to a
        // neck 24 units wide at y = 22.
        cairo_arc(cr, 0, -10, 28, M_PI * 0.78, M_PI * 2.22);
        cairo_curve_to(cr, 14, 12, 12, 18, 12, 22);
        cairo_line_to(cr, -12, 22);
        cairo_curve_to(cr, -12, 18, -14, 12, -19, 8);
        cairo_close_path(cr);
        stroke(cr, 8);
        cairo_move_to(cr, -10, 32);
        cairo_line_to(cr, 10, 32);
        cairo_move_to(cr, -6, 42);
        cairo_line_to(cr, 6, 42);
        stroke(cr, 8);
        cairo_move_to(cr, -6, 0);
        cairo_line_to(cr, 0, 8);
        cairo_line_to(cr, 6, 0);
        stroke(cr, 5);
        break;
    case Glyph::Undo:
        cairo_move_to(cr, -26, -14);
        cairo_line_to(cr, 14, -14);
        cairo_curve_to(cr, 32, -14, 40, 0, 40, 12);
        cairo_curve_to(cr, 40, 26, 28, 36, 14, 36);
        cairo_line_to(cr, -10, 36);
        stroke(cr, 9);
        // With angle M_PI the head points left. Its tip lands at -34 - 16 = -50, the edge of the
        // box, and its back at -24.4 overlaps the start of the line at -26.
        arrowHead(cr, -34, -14, M_PI, 16);
        break;
    case Glyph::Answer:
        // A route with its end point: the whole way to the solution.
        circle(cr, -28, 30, 9);
        cairo_fill(cr);
        cairo_move_to(cr, -28, 30);
        cairo_curve_to(cr, 20, 30, -30, -10, 14, -10);
        stroke(cr, 7);
        cairo_move_to(cr, 14, -44);
        cairo_line_to(cr, 14, -2);
        stroke(cr, 7);
        cairo_move_to(cr, 16, -44);
        cairo_line_to(cr, 42, -34);
        cairo_line_to(cr, 16, -24);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Previous:
        // A mirror image of Next: the triangle's tip at -8 leaves 10 units to the bar, which spans
        // -30 to -18.
        cairo_move_to(cr, 30, -32);
        cairo_line_to(cr, -8, 0);
        cairo_line_to(cr, 30, 32);
        cairo_close_path(cr);
        cairo_fill(cr);
        roundedRect(cr, -30, -32, 12, 64, 4);
        cairo_fill(cr);
        break;
    case Glyph::Next:
        cairo_move_to(cr, -30, -32);
        cairo_line_to(cr, 8, 0);
        cairo_line_to(cr, -30, 32);
        cairo_close_path(cr);
        cairo_fill(cr);
        roundedRect(cr, 18, -32, 12, 64, 4);
        cairo_fill(cr);
        break;
    case Glyph::Close:
        cairo_move_to(cr, -26, -26);
        cairo_line_to(cr, 26, 26);
        cairo_move_to(cr, 26, -26);
        cairo_line_to(cr, -26, 26);
        stroke(cr, 9);
        break;
    case Glyph::Check:
        cairo_move_to(cr, -30, 2);
        cairo_line_to(cr, -8, 24);
        cairo_line_to(cr, 32, -20);
        stroke(cr, 11);
        break;
    case Glyph::Person:
        circle(cr, 0, -18, 20);
        cairo_fill(cr);
        cairo_move_to(cr, -38, 42);
        cairo_curve_to(cr, -38, 14, -20, 6, 0, 6);
        cairo_curve_to(cr, 20, 6, 38, 14, 38, 42);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Lock:
        cairo_arc(cr, 0, -12, 20, M_PI, 2 * M_PI);
        cairo_line_to(cr, 20, 0);
        cairo_move_to(cr, -20, 0);
        cairo_line_to(cr, -20, -12);
        stroke(cr, 9);
        // The body is filled after the shackle and hides the ends of its legs. The keyhole, a
        // circle and a slot, is then erased from it.
        roundedRect(cr, -32, -2, 64, 46, 8);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        circle(cr, 0, 16, 7);
        cairo_fill(cr);
        cairo_rectangle(cr, -3, 16, 6, 14);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
    case Glyph::Swords:
        // Two crossed blades: the stage being fought.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            // A side of -1 mirrors x, so the same strokes give the second sword. Restoring each
            // time keeps the mirroring from carrying over.
            cairo_scale(cr, side, 1);
            cairo_move_to(cr, -34, -36);
            cairo_line_to(cr, 24, 22);
            stroke(cr, 9);
            cairo_move_to(cr, 10, 34);
            cairo_line_to(cr, 34, 10);
            stroke(cr, 9);
            cairo_move_to(cr, 26, 26);
            cairo_line_to(cr, 38, 38);
            stroke(cr, 11);
            cairo_restore(cr);
        }
        break;
    case Glyph::Jump:
        // A numbered stage with an arrow onto it: jump to a stage by its number.
        roundedRect(cr, -40, -40, 80, 80, 14);
        stroke(cr, 8);
        // Two slanted and two level lines make a hash sign inside the box.
        cairo_move_to(cr, -12, -22);
        cairo_line_to(cr, -18, 22);
        cairo_move_to(cr, 12, -22);
        cairo_line_to(cr, 6, 22);
        cairo_move_to(cr, -24, -8);
        cairo_line_to(cr, 24, -8);
        cairo_move_to(cr, -26, 8);
        cairo_line_to(cr, 22, 8);
        stroke(cr, 7);
        break;
    }
}

}  // namespace

void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, Colour colour)
{
    cairo_save(cr);
    // Glyphs that punch holes draw into a group, so the holes show what lies beneath.
    cairo_push_group(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    // The source is opaque and the alpha is applied once, when the group is painted. Otherwise
    // overlapping strokes of a translucent glyph would show as denser patches.
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    glyphPath(cr, glyph);
    // Popping the group also undoes the translation and scale made inside it, so the paint below
    // works in the caller's coordinates.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, colour.a);
    cairo_restore(cr);
}

}  // namespace vorlane::assetgen
