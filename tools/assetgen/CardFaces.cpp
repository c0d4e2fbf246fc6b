// The 52 card faces and the second style of jacks, queens and kings.

#include "CourtFigures.h"
#include "Draw.h"
#include "Pictures.h"
#include "SuitShapes.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::assetgen {
namespace {

constexpr double kCornerRadius = 22;

std::string rankText(int rank)
{
    static const char* const names[] = {"", "A", "2", "3", "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    return names[rank];
}

void drawCardBase(cairo_t* cr, int w, int h)
{
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, kCornerRadius);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(paper, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.965, 0.96, 0.945);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, rgb(0, 0, 0, 0.28));
    cairo_stroke(cr);
}

// Rank over suit in the top-left corner; the caller turns the card for the other corner.
void drawIndex(cairo_t* cr, Suit suit, int rank)
{
    const Colour ink = suitColour(suit);
    TextStyle style;
    style.family = "DejaVu Sans";
    style.bold = true;
    style.condensed = true;
    style.pixelSize = 70;
    style.colour = ink;
    if (rank == 10)
        style.letterSpacing = -6;
    drawText(cr, rankText(rank), style, 40, 52);
    fillSuit(cr, suit, 40, 118, 44, ink);
}

// Pip rows run from t = 0 (top) to t = 1 (bottom); pips below the middle stand upside down.
struct Pip {
    int column;  // 0 left, 1 middle, 2 right
    double t;
};

std::vector<Pip> pipLayout(int rank)
{
    const double third = 1.0 / 3.0;
    switch (rank) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    case 5: return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
    case 6: return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 7: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    case 8:
        return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
    case 9:
        return {{0, 0},         {2, 0},         {0, third}, {2, third}, {1, 0.5},
                {0, 2 * third}, {2, 2 * third}, {0, 1},     {2, 1}};
    case 10:
        return {{0, 0},         {2, 0},         {1, 1.0 / 6}, {0, third}, {2, third},
                {0, 2 * third}, {2, 2 * third}, {1, 5.0 / 6}, {0, 1},     {2, 1}};
    default: return {};
    }
}

void drawPips(cairo_t* cr, int w, Suit suit, int rank)
{
    const double columns[] = {w * 0.305, w * 0.5, w * 0.695};
    const double top = 94, bottom = 394;
    const double size = rank >= 9 ? 64 : 70;
    for (const Pip& pip : pipLayout(rank)) {
        const double y = top + (bottom - top) * pip.t;
        fillSuit(cr, suit, columns[pip.column], y, size, suitColour(suit), pip.t > 0.5);
    }
}

void drawAce(cairo_t* cr, int w, int h, Suit suit)
{
    const double cx = w / 2.0, cy = h / 2.0;
    if (suit != Suit::Spades) {
        fillSuit(cr, suit, cx, cy, 150, suitColour(suit));
        return;
    }
    // The ace of spades traditionally carries the deck's ornament: a large spade with an
    // inlaid outline and a fine ring.
    fillSuit(cr, suit, cx, cy, 196, suitColour(suit));
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 2);
    cairo_scale(cr, 150, 150);
    suitPath(cr, suit);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, rgb(255, 255, 255, 0.85));
    cairo_stroke(cr);
    circle(cr, cx, cy, 128);
    cairo_set_line_width(cr, 2);
    setColour(cr, withAlpha(suitColour(suit), 0.35));
    cairo_stroke(cr);
    fillSuit(cr, Suit::Diamonds, cx, cy - 128, 18, palette::kGold);
    fillSuit(cr, Suit::Diamonds, cx, cy + 128, 18, palette::kGold);
}

void drawCardFace(cairo_t* cr, int w, int h, Suit suit, int rank, CourtStyle style)
{
    drawCardBase(cr, w, h);
    drawIndex(cr, suit, rank);
    cairo_save(cr);
    cairo_translate(cr, w, h);
    cairo_rotate(cr, M_PI);
    drawIndex(cr, suit, rank);
    cairo_restore(cr);
    if (rank == 1)
        drawAce(cr, w, h, suit);
    else if (rank <= 10)
        drawPips(cr, w, suit, rank);
    else
        drawCourtPicture(cr, 74, 62, w - 148, h - 124, suit, rank, style);
}

}  // namespace

void addCardPictures(AssetList& list)
{
    for (int s = 0; s < 4; ++s) {
        const Suit suit = static_cast<Suit>(s);
        for (int rank = 1; rank <= 13; ++rank) {
            const std::string stem =
                std::string("image/card/") + suitLetter(suit) + "_" + std::to_string(rank);
            list.addPicture(stem + ".png", kCardWidth, kCardHeight,
                            [suit, rank](cairo_t* cr, int w, int h) {
                                drawCardFace(cr, w, h, suit, rank, CourtStyle::Modern);
                            });
            if (rank >= 11) {
                list.addPicture(stem + "_1.png", kCardWidth, kCardHeight,
                                [suit, rank](cairo_t* cr, int w, int h) {
                                    drawCardFace(cr, w, h, suit, rank, CourtStyle::Classic);
                                });
            }
        }
    }
}

}  // namespace vorlane::assetgen
