#include "CourtFigures.h"

#include <cmath>

namespace vorlane::assetgen {
namespace {

constexpr int kJack = 11, kQueen = 12, kKing = 13;

struct CourtColours {
    Colour robe;
    Colour accent;
    Colour trim;
    Colour hair;
};

CourtColours classicColours(Suit suit, int rank)
{
    const Colour blue = rgb(38, 78, 168), green = rgb(46, 128, 88), red = rgb(196, 32, 48);
    CourtColours c;
    switch (suit) {
    case Suit::Hearts: c = {red, blue, rgb(236, 184, 64), {}}; break;
    case Suit::Diamonds: c = {rgb(212, 78, 38), green, rgb(236, 184, 64), {}}; break;
    case Suit::Clubs: c = {rgb(34, 42, 72), red, rgb(236, 184, 64), {}}; break;
    case Suit::Spades: c = {rgb(22, 22, 28), blue, rgb(236, 184, 64), {}}; break;
    }
    c.hair = rank == kKing ? rgb(236, 236, 232) : rank == kQueen ? rgb(222, 164, 58)
                                                                 : rgb(120, 72, 36);
    return c;
}

const Colour kSkin = rgb(248, 216, 184);
const Colour kOutline = rgb(30, 24, 24);

void outlineFill(cairo_t* cr, Colour fill, double lineWidth = 2.0)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, kOutline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// ---- Classic: outlined, patterned, with a face and the figure's attribute ----

void classicSword(cairo_t* cr, double x, double top, double bottom)
{
    cairo_rectangle(cr, x - 5, top + 10, 10, bottom - top - 40);
    outlineFill(cr, rgb(214, 220, 230), 1.5);
    cairo_move_to(cr, x - 5, top + 10);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, x + 5, top + 10);
    cairo_close_path(cr);
    outlineFill(cr, rgb(214, 220, 230), 1.5);
    cairo_rectangle(cr, x - 18, bottom - 32, 36, 7);
    outlineFill(cr, rgb(236, 184, 64), 1.5);
    cairo_rectangle(cr, x - 4, bottom - 25, 8, 22);
    outlineFill(cr, rgb(120, 60, 30), 1.5);
}

void classicHalberd(cairo_t* cr, double x, double top, double bottom)
{
    cairo_rectangle(cr, x - 3.5, top + 20, 7, bottom - top);
    outlineFill(cr, rgb(150, 96, 50), 1.5);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + 16, top + 12, x + 18, top + 26, x + 4, top + 40);
    cairo_line_to(cr, x - 4, top + 40);
    cairo_curve_to(cr, x - 18, top + 26, x - 16, top + 12, x, top);
    outlineFill(cr, rgb(214, 220, 230), 1.5);
}

void classicFlower(cairo_t* cr, double x, double y, Colour petal)
{
    cairo_move_to(cr, x, y + 8);
    cairo_curve_to(cr, x - 6, y + 30, x + 4, y + 44, x - 2, y + 60);
    setColour(cr, rgb(40, 120, 60));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        circle(cr, x + std::cos(a) * 8, y + std::sin(a) * 8, 7);
        outlineFill(cr, petal, 1.2);
    }
    circle(cr, x, y, 5);
    outlineFill(cr, rgb(250, 214, 80), 1.2);
}

void classicRobe(cairo_t* cr, double cx, double fw, double fh, const CourtColours& c, int rank)
{
    const double shoulderY = fh * 0.62;
    cairo_move_to(cr, cx - fw * 0.43, fh + 2);
    cairo_curve_to(cr, cx - fw * 0.43, fh * 0.74, cx - fw * 0.32, shoulderY, cx - fw * 0.14,
                   shoulderY);
    cairo_line_to(cr, cx + fw * 0.14, shoulderY);
    cairo_curve_to(cr, cx + fw * 0.32, shoulderY, cx + fw * 0.43, fh * 0.74, cx + fw * 0.43,
                   fh + 2);
    cairo_close_path(cr);
    outlineFill(cr, c.robe, 2.2);

    // The side panels of the gown in the accent colour.
    cairo_move_to(cr, cx - fw * 0.40, fh + 2);
    cairo_curve_to(cr, cx - fw * 0.40, fh * 0.80, cx - fw * 0.30, fh * 0.70, cx - fw * 0.20,
                   fh * 0.68);
    cairo_line_to(cr, cx - fw * 0.16, fh + 2);
    cairo_close_path(cr);
    outlineFill(cr, c.accent, 1.5);
    cairo_move_to(cr, cx + fw * 0.40, fh + 2);
    cairo_curve_to(cr, cx + fw * 0.40, fh * 0.80, cx + fw * 0.30, fh * 0.70, cx + fw * 0.20,
                   fh * 0.68);
    cairo_line_to(cr, cx + fw * 0.16, fh + 2);
    cairo_close_path(cr);
    outlineFill(cr, c.accent, 1.5);

    // The gold front band with its row of studs.
    cairo_rectangle(cr, cx - fw * 0.07, shoulderY, fw * 0.14, fh - shoulderY + 2);
    outlineFill(cr, c.trim, 1.5);
    for (double y = shoulderY + 12; y < fh - 4; y += 16)
        fillCircle(cr, cx, y, 3.2, c.robe);

    if (rank == kKing) {
        // Ermine trim across the shoulders.
        cairo_move_to(cr, cx - fw * 0.40, fh * 0.76);
        cairo_curve_to(cr, cx - fw * 0.30, fh * 0.64, cx + fw * 0.30, fh * 0.64, cx + fw * 0.40,
                       fh * 0.76);
        cairo_line_to(cr, cx + fw * 0.36, fh * 0.84);
        cairo_curve_to(cr, cx + fw * 0.26, fh * 0.74, cx - fw * 0.26, fh * 0.74, cx - fw * 0.36,
                       fh * 0.84);
        cairo_close_path(cr);
        outlineFill(cr, rgb(250, 250, 246), 1.5);
        for (int i = -3; i <= 3; ++i) {
            const double x = cx + i * fw * 0.095;
            fillCircle(cr, x, fh * 0.755 - std::abs(i) * 0.5, 2.4, kOutline);
        }
    } else if (rank == kQueen) {
        // A necklace of pearls under the collar.
        for (int i = -4; i <= 4; ++i) {
            const double a = i * 0.16;
            fillCircle(cr, cx + std::sin(a) * fw * 0.2, shoulderY + 6 + std::cos(a) * 12 - 4, 3.4,
                       rgb(252, 252, 240));
        }
    } else {
        // The jack's tunic buttons sit on the band; add a belt.
        cairo_rectangle(cr, cx - fw * 0.30, fh * 0.90, fw * 0.60, 8);
        outlineFill(cr, rgb(90, 50, 30), 1.5);
    }

    // A white ruff at the neck.
    for (int i = -3; i <= 3; ++i) {
        circle(cr, cx + i * fw * 0.042, shoulderY, fw * 0.032);
        outlineFill(cr, rgb(252, 252, 248), 1.2);
    }
}

void classicHead(cairo_t* cr, double cx, double fw, double fh, const CourtColours& c, int rank)
{
    const double hy = fh * 0.40, rx = fw * 0.155, ry = fh * 0.18;

    // Hair behind the face: long for the queen, shoulder length for the others.
    if (rank == kQueen) {
        cairo_move_to(cr, cx - rx * 1.25, hy - ry * 0.3);
        cairo_curve_to(cr, cx - rx * 1.6, hy + ry * 1.2, cx - rx * 1.3, hy + ry * 1.7,
                       cx - rx * 0.8, fh * 0.64);
        cairo_line_to(cr, cx + rx * 0.8, fh * 0.64);
        cairo_curve_to(cr, cx + rx * 1.3, hy + ry * 1.7, cx + rx * 1.6, hy + ry * 1.2,
                       cx + rx * 1.25, hy - ry * 0.3);
        cairo_close_path(cr);
        outlineFill(cr, c.hair, 1.5);
    } else {
        cairo_save(cr);
        cairo_translate(cr, cx, hy + ry * 0.1);
        cairo_scale(cr, rx * 1.22, ry * 1.12);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        outlineFill(cr, c.hair, 1.5);
    }

    cairo_rectangle(cr, cx - rx * 0.35, hy + ry * 0.7, rx * 0.7, fh * 0.62 - hy - ry * 0.7);
    outlineFill(cr, kSkin, 1.5);

    cairo_save(cr);
    cairo_translate(cr, cx, hy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    outlineFill(cr, kSkin, 1.8);

    if (rank == kKing) {
        // Beard and moustache.
        cairo_move_to(cr, cx - rx * 0.95, hy + ry * 0.15);
        cairo_curve_to(cr, cx - rx * 0.9, hy + ry * 1.5, cx - rx * 0.3, hy + ry * 1.75, cx,
                       hy + ry * 1.8);
        cairo_curve_to(cr, cx + rx * 0.3, hy + ry * 1.75, cx + rx * 0.9, hy + ry * 1.5,
                       cx + rx * 0.95, hy + ry * 0.15);
        cairo_curve_to(cr, cx + rx * 0.6, hy + ry * 0.75, cx - rx * 0.6, hy + ry * 0.75,
                       cx - rx * 0.95, hy + ry * 0.15);
        cairo_close_path(cr);
        outlineFill(cr, c.hair, 1.5);
    }
    if (rank == kJack) {
        // A fringe.
        cairo_move_to(cr, cx - rx, hy - ry * 0.15);
        cairo_curve_to(cr, cx - rx * 0.7, hy - ry * 1.1, cx + rx * 0.7, hy - ry * 1.1, cx + rx,
                       hy - ry * 0.15);
        cairo_curve_to(cr, cx + rx * 0.5, hy - ry * 0.55, cx - rx * 0.5, hy - ry * 0.55, cx - rx,
                       hy - ry * 0.15);
        cairo_close_path(cr);
        outlineFill(cr, c.hair, 1.2);
    }

    // Eyes, brows, nose and mouth.
    const double ey = hy - ry * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * rx * 0.40;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, 4.2, 3.0);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColour(cr, rgb(255, 255, 255));
        cairo_fill_preserve(cr);
        setColour(cr, kOutline);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        fillCircle(cr, ex + side * 0.6, ey, 1.9, rgb(40, 60, 110));
        cairo_move_to(cr, ex - 5, ey - 6 + (rank == kQueen ? 1 : 0));
        cairo_curve_to(cr, ex - 2, ey - 8.5, ex + 2, ey - 8.5, ex + 5, ey - 6);
        cairo_set_line_width(cr, 1.6);
        setColour(cr, rank == kKing ? rgb(120, 120, 120) : rgb(90, 50, 30));
        cairo_stroke(cr);
        fillCircle(cr, cx + side * rx * 0.55, hy + ry * 0.38, 3.5, rgb(240, 150, 140, 0.55));
    }
    cairo_move_to(cr, cx, ey + 2);
    cairo_curve_to(cr, cx - 3, ey + 10, cx - 2, ey + 13, cx + 2, ey + 13);
    setColour(cr, rgb(160, 100, 80));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 5, hy + ry * 0.55);
    cairo_curve_to(cr, cx - 2, hy + ry * 0.68, cx + 2, hy + ry * 0.68, cx + 5, hy + ry * 0.55);
    setColour(cr, rgb(190, 50, 60));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (rank == kKing) {
        // Moustache over the mouth.
        cairo_move_to(cr, cx, hy + ry * 0.42);
        cairo_curve_to(cr, cx - 6, hy + ry * 0.30, cx - 12, hy + ry * 0.45, cx - 14, hy + ry * 0.6);
        cairo_curve_to(cr, cx - 8, hy + ry * 0.5, cx - 4, hy + ry * 0.52, cx, hy + ry * 0.48);
        cairo_curve_to(cr, cx + 4, hy + ry * 0.52, cx + 8, hy + ry * 0.5, cx + 14, hy + ry * 0.6);
        cairo_curve_to(cr, cx + 12, hy + ry * 0.45, cx + 6, hy + ry * 0.30, cx, hy + ry * 0.42);
        outlineFill(cr, c.hair, 1);
    }

    // Headwear.
    const double top = hy - ry;
    if (rank == kKing) {
        cairo_move_to(cr, cx - rx * 1.05, top + ry * 0.35);
        cairo_line_to(cr, cx - rx * 1.15, top - ry * 0.75);
        cairo_line_to(cr, cx - rx * 0.55, top - ry * 0.25);
        cairo_line_to(cr, cx, top - ry * 1.0);
        cairo_line_to(cr, cx + rx * 0.55, top - ry * 0.25);
        cairo_line_to(cr, cx + rx * 1.15, top - ry * 0.75);
        cairo_line_to(cr, cx + rx * 1.05, top + ry * 0.35);
        cairo_close_path(cr);
        outlineFill(cr, c.trim, 1.8);
        cairo_rectangle(cr, cx - rx * 1.08, top + ry * 0.12, rx * 2.16, ry * 0.28);
        outlineFill(cr, rgb(214, 150, 40), 1.4);
        fillCircle(cr, cx, top + ry * 0.26, 3.5, c.accent);
        fillCircle(cr, cx - rx * 0.6, top + ry * 0.26, 3, palette::kCardRed);
        fillCircle(cr, cx + rx * 0.6, top + ry * 0.26, 3, palette::kCardRed);
        for (double px : {-1.15, 0.0, 1.15})
            fillCircle(cr, cx + rx * px, top - ry * (px == 0 ? 1.0 : 0.75), 3.2,
                       rgb(252, 252, 240));
    } else if (rank == kQueen) {
        cairo_move_to(cr, cx - rx * 0.95, top + ry * 0.30);
        for (int i = 0; i < 5; ++i) {
            const double x0 = cx - rx * 0.95 + i * rx * 0.38;
            cairo_curve_to(cr, x0, top - ry * 0.45, x0 + rx * 0.38, top - ry * 0.45,
                           x0 + rx * 0.38, top + ry * 0.05);
        }
        cairo_line_to(cr, cx + rx * 0.95, top + ry * 0.30);
        cairo_close_path(cr);
        outlineFill(cr, c.trim, 1.6);
        for (int i = 0; i < 5; ++i)
            fillCircle(cr, cx - rx * 0.76 + i * rx * 0.38, top - ry * 0.30, 2.8,
                       rgb(252, 252, 240));
        fillCircle(cr, cx, top + ry * 0.12, 3.2, c.accent);
    } else {
        // A brimmed cap with a feather.
        cairo_move_to(cr, cx - rx * 1.3, top + ry * 0.35);
        cairo_curve_to(cr, cx - rx * 1.2, top - ry * 0.9, cx + rx * 1.2, top - ry * 0.9,
                       cx + rx * 1.3, top + ry * 0.35);
        cairo_close_path(cr);
        outlineFill(cr, c.accent, 1.8);
        cairo_rectangle(cr, cx - rx * 1.3, top + ry * 0.2, rx * 2.6, ry * 0.22);
        outlineFill(cr, c.trim, 1.4);
        cairo_move_to(cr, cx + rx * 0.6, top - ry * 0.1);
        cairo_curve_to(cr, cx + rx * 1.4, top - ry * 1.2, cx + rx * 2.2, top - ry * 0.9,
                       cx + rx * 2.4, top - ry * 0.2);
        cairo_curve_to(cr, cx + rx * 1.8, top - ry * 0.5, cx + rx * 1.3, top - ry * 0.3,
                       cx + rx * 0.6, top - ry * 0.1);
        outlineFill(cr, c.robe, 1.2);
    }
}

void drawClassicHalf(cairo_t* cr, double fw, double fh, Suit suit, int rank)
{
    const CourtColours c = classicColours(suit, rank);
    const double cx = fw * 0.5;
    if (rank == kKing)
        classicSword(cr, fw * 0.14, fh * 0.10, fh * 0.80);
    else if (rank == kJack)
        classicHalberd(cr, fw * 0.86, fh * 0.04, fh);
    classicRobe(cr, cx, fw, fh, c, rank);
    classicHead(cr, cx, fw, fh, c, rank);
    if (rank == kQueen)
        classicFlower(cr, fw * 0.20, fh * 0.55, isRed(suit) ? palette::kCardRed : c.accent);
    fillSuit(cr, suit, rank == kJack ? fw * 0.13 : fw * 0.87, fh * 0.15, 30, suitColour(suit));
}

// ---- Modern: flat shapes, no outlines, a pip emblem on the chest ----

void drawModernHalf(cairo_t* cr, double fw, double fh, Suit suit, int rank)
{
    const Colour ink = isRed(suit) ? rgb(206, 40, 56) : rgb(40, 46, 66);
    const Colour inkShade = isRed(suit) ? rgb(178, 28, 44) : rgb(28, 32, 48);
    const Colour inkLight = isRed(suit) ? rgb(244, 150, 150) : rgb(130, 142, 176);
    const Colour gold = rgb(242, 184, 60);
    const Colour skin = rgb(246, 206, 172);
    const Colour hair = rank == kKing ? rgb(214, 216, 224) : rank == kQueen ? rgb(92, 52, 36)
                                                                            : rgb(60, 40, 32);
    const double cx = fw / 2;
    const double hy = fh * 0.38, r = fw * 0.17;

    fillCircle(cr, cx, hy, fw * 0.34, withAlpha(inkLight, 0.25));

    // Shoulders: a block with round top corners, the left half a shade darker.
    const double shoulder = fh * 0.66, halfWidth = fw * 0.38;
    roundedRect(cr, cx - halfWidth, shoulder, halfWidth * 2, fh - shoulder + 40, fw * 0.16);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, cx - halfWidth, shoulder, halfWidth, fh - shoulder);
    cairo_clip(cr);
    roundedRect(cr, cx - halfWidth, shoulder, halfWidth * 2, fh - shoulder + 40, fw * 0.16);
    setColour(cr, inkShade);
    cairo_fill(cr);
    cairo_restore(cr);

    // Neck and collar.
    cairo_rectangle(cr, cx - r * 0.34, hy + r * 0.6, r * 0.68, shoulder - hy - r * 0.6 + 4);
    setColour(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, cx - fw * 0.15, shoulder);
    cairo_line_to(cr, cx + fw * 0.15, shoulder);
    cairo_line_to(cr, cx, shoulder + fh * 0.14);
    cairo_close_path(cr);
    setColour(cr, rank == kQueen ? rgb(255, 255, 255) : gold);
    cairo_fill(cr);
    fillSuit(cr, suit, cx + fw * 0.2, fh * 0.86, 24, rgb(255, 255, 255));

    if (rank == kQueen) {
        // Hair falls behind the shoulders in two locks, leaving the chin and neck clear.
        fillCircle(cr, cx, hy - r * 0.1, r * 1.18, hair);
        for (int side = -1; side <= 1; side += 2)
            fillRoundedRect(cr, cx + side * r * 0.95 - r * 0.3, hy - r * 0.2, r * 0.6,
                            shoulder - hy + r * 0.3, r * 0.3, hair);
    } else
        fillCircle(cr, cx, hy - r * 0.14, r * 1.1, hair);
    fillCircle(cr, cx, hy, r, skin);
    if (rank == kKing) {
        cairo_move_to(cr, cx - r, hy);
        cairo_curve_to(cr, cx - r, hy + r * 1.7, cx + r, hy + r * 1.7, cx + r, hy);
        cairo_curve_to(cr, cx + r * 0.5, hy + r * 0.55, cx - r * 0.5, hy + r * 0.55, cx - r, hy);
        setColour(cr, hair);
        cairo_fill(cr);
    }
    if (rank == kJack) {
        cairo_move_to(cr, cx - r, hy - r * 0.1);
        cairo_curve_to(cr, cx - r * 0.8, hy - r * 1.1, cx + r * 0.8, hy - r * 1.1, cx + r,
                       hy - r * 0.1);
        cairo_curve_to(cr, cx + r * 0.2, hy - r * 0.5, cx - r * 0.4, hy - r * 0.45, cx - r,
                       hy - r * 0.1);
        setColour(cr, hair);
        cairo_fill(cr);
    }
    fillCircle(cr, cx - r * 0.38, hy + r * 0.02, 3, rgb(40, 40, 50));
    fillCircle(cr, cx + r * 0.38, hy + r * 0.02, 3, rgb(40, 40, 50));
    fillCircle(cr, cx - r * 0.62, hy + r * 0.36, 4, rgb(240, 140, 130, 0.5));
    fillCircle(cr, cx + r * 0.62, hy + r * 0.36, 4, rgb(240, 140, 130, 0.5));

    const double top = hy - r;
    setColour(cr, gold);
    if (rank == kKing) {
        cairo_move_to(cr, cx - r, top + r * 0.3);
        cairo_line_to(cr, cx - r, top - r * 0.75);
        cairo_line_to(cr, cx - r * 0.5, top - r * 0.2);
        cairo_line_to(cr, cx, top - r * 0.95);
        cairo_line_to(cr, cx + r * 0.5, top - r * 0.2);
        cairo_line_to(cr, cx + r, top - r * 0.75);
        cairo_line_to(cr, cx + r, top + r * 0.3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (rank == kQueen) {
        cairo_move_to(cr, cx - r * 0.9, top + r * 0.2);
        cairo_line_to(cr, cx - r * 0.6, top - r * 0.35);
        cairo_line_to(cr, cx, top - r * 0.6);
        cairo_line_to(cr, cx + r * 0.6, top - r * 0.35);
        cairo_line_to(cr, cx + r * 0.9, top + r * 0.2);
        cairo_close_path(cr);
        cairo_fill(cr);
        fillCircle(cr, cx, top - r * 0.62, r * 0.16, rgb(255, 255, 255));
    } else {
        cairo_move_to(cr, cx - r * 1.25, top + r * 0.45);
        cairo_curve_to(cr, cx - r * 1.15, top - r * 0.85, cx + r * 1.15, top - r * 0.85,
                       cx + r * 1.25, top + r * 0.45);
        cairo_close_path(cr);
        setColour(cr, inkLight);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - r * 1.25, top + r * 0.25, r * 2.5, r * 0.22);
        setColour(cr, gold);
        cairo_fill(cr);
    }
}

}  // namespace

void drawCourtPicture(cairo_t* cr, double x, double y, double w, double h, Suit suit, int rank,
                      CourtStyle style)
{
    const double half = h / 2;
    cairo_save(cr);
    if (style == CourtStyle::Classic) {
        roundedRect(cr, x, y, w, h, 6);
        setColour(cr, rgb(255, 249, 234));
        cairo_fill(cr);
    } else {
        roundedRect(cr, x, y, w, h, 16);
        setColour(cr, isRed(suit) ? rgb(253, 238, 236) : rgb(234, 238, 246));
        cairo_fill(cr);
    }

    for (int end = 0; end < 2; ++end) {
        cairo_save(cr);
        if (end == 1) {
            cairo_translate(cr, x + w, y + h);
            cairo_rotate(cr, M_PI);
        } else {
            cairo_translate(cr, x, y);
        }
        cairo_rectangle(cr, 0, 0, w, half);
        cairo_clip(cr);
        if (style == CourtStyle::Classic)
            drawClassicHalf(cr, w, half, suit, rank);
        else
            drawModernHalf(cr, w, half, suit, rank);
        cairo_restore(cr);
    }

    if (style == CourtStyle::Classic) {
        cairo_move_to(cr, x, y + half);
        cairo_line_to(cr, x + w, y + half);
        cairo_set_line_width(cr, 2);
        setColour(cr, kOutline);
        cairo_stroke(cr);
        roundedRect(cr, x, y, w, h, 6);
        cairo_set_line_width(cr, 4);
        setColour(cr, rgb(230, 176, 60));
        cairo_stroke(cr);
        roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 8);
        cairo_set_line_width(cr, 2);
        setColour(cr, suitColour(suit));
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, x + 14, y + half);
        cairo_line_to(cr, x + w - 14, y + half);
        cairo_set_line_width(cr, 2);
        setColour(cr, withAlpha(suitColour(suit), 0.4));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace vorlane::assetgen
