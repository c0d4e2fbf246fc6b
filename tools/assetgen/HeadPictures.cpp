// Head icons for the account and rankings, and the application icons.

#include "Draw.h"
#include "InterfaceIcons.h"
#include "Pictures.h"
#include "SuitShapes.h"

#include <cmath>
#include <string>

namespace vorlane::assetgen {
namespace {

// One row of the head table. The background also tints the shoulders and the cap, so changing it
// recolours those too.
struct HeadLook {
    Colour background;
    Colour skin;
    Colour hair;
    int hairStyle;  // 0 short, 1 long, 2 bun, 3 cap, 4 curly, 5 bald with beard
    bool glasses;
};

// The position in this table is the number in the file name: row 0 becomes p0.png and row 11
// p11.png. Reordering rows therefore changes which face each name shows, and the loop in
// addHeadPictures counts to the same 12.
const HeadLook kHeads[12] = {
    {rgb(75, 196, 185), rgb(248, 214, 182), rgb(70, 46, 30), 0, false},
    {rgb(253, 119, 81), rgb(240, 200, 166), rgb(40, 30, 26), 1, false},
    {rgb(79, 114, 220), rgb(226, 176, 136), rgb(30, 24, 22), 4, false},
    {rgb(244, 190, 72), rgb(250, 222, 196), rgb(200, 140, 60), 2, false},
    {rgb(56, 164, 129), rgb(196, 140, 100), rgb(24, 20, 18), 3, false},
    {rgb(160, 110, 200), rgb(248, 214, 182), rgb(120, 70, 40), 0, true},
    {rgb(230, 90, 120), rgb(240, 196, 160), rgb(90, 50, 30), 1, true},
    {rgb(90, 170, 220), rgb(250, 222, 196), rgb(220, 220, 220), 5, false},
    {rgb(120, 190, 90), rgb(170, 120, 86), rgb(30, 24, 22), 4, true},
    {rgb(250, 150, 60), rgb(248, 214, 182), rgb(170, 60, 30), 2, false},
    {rgb(100, 120, 150), rgb(236, 190, 150), rgb(50, 40, 36), 3, true},
    {rgb(210, 80, 70), rgb(250, 222, 196), rgb(240, 200, 100), 1, false},
};

// Paints from back to front inside a circular clip: background, long hair, shoulders, neck, face,
// hair, features. Later shapes cover earlier ones, so the order of the blocks matters. Sizes
// derive from the disc radius r, which is 106 for a 220 pixel picture.
void drawHead(cairo_t* cr, int w, int h, const HeadLook& look)
{
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    cairo_save(cr);
    circle(cr, cx, cy, r);
    // Clipping consumes the circle path, and the paint below then fills just the disc.
    cairo_clip(cr);
    setColour(cr, look.background);
    cairo_paint(cr);
    fillCircle(cr, cx, cy - r * 0.9, r * 1.1, rgb(255, 255, 255, 0.12));

    // The face sits slightly above the centre. For r = 106 its radius fr is about 44.5, and the
    // hair and features below are placed in multiples of fr.
    const double fy = cy - r * 0.08, fr = r * 0.42;
    if (look.hairStyle == 1)
        fillRoundedRect(cr, cx - fr * 1.2, fy - fr * 1.15, fr * 2.4, fr * 2.9, fr * 1.1, look.hair);
    // Shoulders.
    cairo_move_to(cr, cx - r * 0.85, h);
    cairo_curve_to(cr, cx - r * 0.85, cy + r * 0.5, cx - r * 0.4, cy + r * 0.42, cx, cy + r * 0.42);
    cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.42, cx + r * 0.85, cy + r * 0.5, cx + r * 0.85, h);
    cairo_close_path(cr);
    setColour(cr, mix(look.background, rgb(30, 30, 40), 0.45));
    cairo_fill(cr);
    // The neck overlaps both the face and the shoulders so that no gap shows; the face, painted
    // next, hides its top edge.
    cairo_rectangle(cr, cx - fr * 0.35, fy + fr * 0.7, fr * 0.7, r * 0.3);
    setColour(cr, mix(look.skin, rgb(0, 0, 0), 0.08));
    cairo_fill(cr);
    fillCircle(cr, cx, fy, fr, look.skin);

    switch (look.hairStyle) {
    case 0:
    case 1:
        // The outer curve peaks at 0.75 * 1.4 = 1.05 fr above the face centre, just clear of the
        // skin. The second curve returns lower across the forehead with uneven control points,
        // which makes the fringe lopsided. Style 1 shares it and adds the panel already drawn
        // behind the head.
        cairo_move_to(cr, cx - fr * 1.02, fy);
        cairo_curve_to(cr, cx - fr * 1.1, fy - fr * 1.4, cx + fr * 1.1, fy - fr * 1.4, cx + fr * 1.02,
                       fy);
        cairo_curve_to(cr, cx + fr * 0.6, fy - fr * 0.55, cx - fr * 0.2, fy - fr * 0.7, cx - fr * 1.02,
                       fy);
        setColour(cr, look.hair);
        cairo_fill(cr);
        break;
    case 2:
        fillCircle(cr, cx, fy - fr * 1.15, fr * 0.42, look.hair);
        // From M_PI to 2 * M_PI cairo travels over the top of the head, since y grows downwards.
        cairo_arc(cr, cx, fy, fr * 1.02, M_PI, 2 * M_PI);
        cairo_curve_to(cr, cx + fr * 0.5, fy - fr * 0.5, cx - fr * 0.5, fy - fr * 0.5, cx - fr * 1.02, fy);
        setColour(cr, look.hair);
        cairo_fill(cr);
        break;
    case 3:
        cairo_arc(cr, cx, fy - fr * 0.1, fr * 1.05, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColour(cr, mix(look.background, rgb(255, 255, 255), 0.55));
        cairo_fill(cr);
        // The peak runs from 0.2 fr left of the centre to 1.4 fr right of it, so the cap faces
        // right and juts out past the face.
        fillRoundedRect(cr, cx - fr * 0.2, fy - fr * 0.3, fr * 1.6, fr * 0.28, fr * 0.14,
                        mix(look.background, rgb(255, 255, 255), 0.35));
        break;
    case 4:
        for (int i = 0; i < 9; ++i) {
            // Nine curls at steps of M_PI / 8 go from the left side (i = 0) over the crown (i = 4)
            // to the right side (i = 8).
            const double a = M_PI + i * M_PI / 8;
            fillCircle(cr, cx + std::cos(a) * fr * 0.95, fy + std::sin(a) * fr * 0.95 - fr * 0.05,
                       fr * 0.3, look.hair);
        }
        break;
    case 5:
        // The beard's lower edge dips to about 1.14 fr, below the chin, and its upper edge to
        // about 0.46 fr, so it covers the place where the other styles have a mouth.
        cairo_move_to(cr, cx - fr, fy + fr * 0.05);
        cairo_curve_to(cr, cx - fr, fy + fr * 1.5, cx + fr, fy + fr * 1.5, cx + fr, fy + fr * 0.05);
        cairo_curve_to(cr, cx + fr * 0.5, fy + fr * 0.6, cx - fr * 0.5, fy + fr * 0.6, cx - fr,
                       fy + fr * 0.05);
        setColour(cr, look.hair);
        cairo_fill(cr);
        break;
    }

    const Colour eye = rgb(40, 36, 40);
    fillCircle(cr, cx - fr * 0.36, fy + fr * 0.05, fr * 0.1, eye);
    fillCircle(cr, cx + fr * 0.36, fy + fr * 0.05, fr * 0.1, eye);
    if (look.glasses) {
        for (int side = -1; side <= 1; side += 2) {
            circle(cr, cx + side * fr * 0.36, fy + fr * 0.05, fr * 0.24);
            cairo_set_line_width(cr, 3);
            setColour(cr, eye);
            cairo_stroke(cr);
        }
        // Each lens is centred 0.36 fr from the middle with radius 0.24 fr, so the inner edges lie
        // at 0.12 fr, exactly where this bridge begins and ends. It reuses the width and colour
        // set in the loop.
        cairo_move_to(cr, cx - fr * 0.12, fy + fr * 0.05);
        cairo_line_to(cr, cx + fr * 0.12, fy + fr * 0.05);
        cairo_stroke(cr);
    }
    if (look.hairStyle != 5) {
        cairo_arc(cr, cx, fy + fr * 0.3, fr * 0.3, M_PI * 0.2, M_PI * 0.8);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, rgb(170, 70, 70));
        cairo_stroke(cr);
    }
    fillCircle(cr, cx - fr * 0.62, fy + fr * 0.38, fr * 0.13, rgb(240, 120, 120, 0.35));
    fillCircle(cr, cx + fr * 0.62, fy + fr * 0.38, fr * 0.13, rgb(240, 120, 120, 0.35));
    // The clip has to go before the rim is drawn, or the outer half of the 5 pixel stroke would be
    // cut away.
    cairo_restore(cr);
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, 5);
    setColour(cr, rgb(255, 255, 255));
    cairo_stroke(cr);
}

void drawDefaultHead(cairo_t* cr, int w, int h)
{
    // Same disc radius and rim as drawHead, so this picture lines up with the numbered heads.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    fillCircle(cr, cx, cy, r, rgb(200, 204, 208));
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    drawGlyph(cr, Glyph::Person, cx, cy + r * 0.18, r * 1.5, rgb(250, 250, 250));
    cairo_restore(cr);
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, 5);
    setColour(cr, rgb(255, 255, 255));
    cairo_stroke(cr);
}

// The app icon: two fanned cards on a teal tile. Drawn in a 512 box and scaled.
void drawAppIcon(cairo_t* cr, int w, int h)
{
    // The coordinates below are in the 512 box. At 32 pixels the factor is 1/16, so the 480 wide
    // tile covers 30 pixels.
    cairo_scale(cr, w / 512.0, h / 512.0);
    roundedRect(cr, 16, 16, 480, 480, 108);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 16, 0, 496);
    cairo_pattern_add_color_stop_rgb(tile, 0, 0.36, 0.82, 0.76);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.16, 0.56, 0.46);
    cairo_set_source(cr, tile);
    cairo_fill(cr);
    cairo_pattern_destroy(tile);

    auto card = [&](double angle, Suit suit, const char* rank) {
        cairo_save(cr);
        // The pivot lies in the lower part of the card, which is what spreads the two cards like a
        // fan. Save and restore let each card start from the unrotated box.
        cairo_translate(cr, 256, 300);
        cairo_rotate(cr, angle);
        fillRoundedRect(cr, -104, -178, 208, 292, 24, rgb(0, 0, 0, 0.2));
        fillRoundedRect(cr, -110, -190, 208, 292, 24, rgb(255, 255, 255));
        TextStyle style;
        style.bold = true;
        style.condensed = true;
        style.pixelSize = 60;
        style.colour = suitColour(suit);
        drawText(cr, rank, style, -76, -146);
        fillSuit(cr, suit, -76, -94, 34, suitColour(suit));
        fillSuit(cr, suit, 2, -26, 120, suitColour(suit));
        cairo_restore(cr);
    };
    // The hearts card comes second and so lies over the spades card. Negative angles turn
    // anticlockwise, here by about 15 degrees.
    card(-0.26, Suit::Spades, "A");
    card(0.2, Suit::Hearts, "A");
}

}  // namespace

void addHeadPictures(AssetList& list)
{
    for (int i = 0; i < 12; ++i) {
        list.addPicture("image/p" + std::to_string(i) + ".png", 220, 220,
                        [i](cairo_t* cr, int w, int h) { drawHead(cr, w, h, kHeads[i]); });
    }
    list.addPicture("image/default-head.png", 220, 220, drawDefaultHead);
    list.addPicture("image/icon.png", 192, 192, drawAppIcon);
    list.addPicture("image/icon-big.png", 512, 512, drawAppIcon);
    // The desktop's menu and window icons, drawn at each size rather than scaled.
    for (int size : {32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        list.addPicture("icons/hicolor/" + side + "x" + side + "/apps/org.vorlane.game.png", size, size, drawAppIcon);
    }
}

}  // namespace vorlane::assetgen
