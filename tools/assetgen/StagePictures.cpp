// The stage list: three row backgrounds with a path through the five stage places of each
// row, the flags that mark a stage as won, current or locked, and the list's buttons.

#include "Draw.h"
#include "InterfaceIcons.h"
#include "Pictures.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::assetgen {
namespace {

using Point = std::pair<double, double>;

// kSlots and toCairo are tied to this size, so a new height or width needs new slot positions too.
constexpr int kRowWidth = 1440;
constexpr int kRowHeight = 2560;

// The stage places in picture pixels with y measured up from the bottom, as the list
// places its flags; index = row mod 3.
const Point kSlots[3][5] = {
    {{652, 296}, {302, 789}, {919, 1316}, {1136, 1832}, {555, 2264}},
    {{808, 206}, {822, 798}, {766, 1454}, {823, 1979}, {358, 2366}},
    {{1016, 240}, {1046, 812}, {552, 1240}, {621, 1886}, {1057, 2363}},
};

// Every row's path enters at the bottom and leaves at the top at this x, upright, so the
// rows join into one road whatever their order.
constexpr double kJoinX = 720;

// Colours of one row variant. roadEdge does more than rim the road: it also colours the stepping
// marks and the outline and tint of the platforms.
struct StageTheme {
    Colour skyTop, skyBottom;
    Colour hill, hillDark;
    Colour road, roadEdge;
    Colour leaf, trunk;
};

// Indexed by the same variant as kSlots, so the two tables must keep the same order.
const StageTheme kStageThemes[3] = {
    {rgb(150, 210, 186), rgb(112, 184, 156), rgb(126, 196, 150), rgb(92, 162, 118),
     rgb(246, 232, 196), rgb(196, 168, 118), rgb(64, 142, 92), rgb(120, 84, 52)},
    {rgb(238, 200, 140), rgb(214, 160, 98), rgb(226, 176, 110), rgb(194, 134, 76),
     rgb(252, 240, 214), rgb(184, 130, 80), rgb(206, 110, 52), rgb(110, 70, 40)},
    {rgb(172, 204, 230), rgb(128, 170, 210), rgb(214, 230, 242), rgb(160, 190, 218),
     rgb(250, 250, 252), rgb(150, 170, 196), rgb(70, 120, 130), rgb(90, 80, 80)},
};

// Flips y, since cairo measures down from the top: slot {652, 296} lands at {652, 2264}.
// Everything drawn at a slot must pass through here once.
Point toCairo(Point p)
{
    return {p.first, kRowHeight - p.second};
}

// A smooth road through the places (Catmull-Rom), sampled as a polyline.
std::vector<Point> roadPolyline(int variant)
{
    // The road starts and ends 20 pixels outside the picture, so its round caps stay out of sight.
    // The keys at 500 pixels are never reached; they only steer the curve at its ends. For variant
    // 0 the direction at the bottom is half of (652 - 720, 2264 - 3060), that is (-34, -398),
    // close to upright.
    std::vector<Point> keys;
    keys.push_back({kJoinX, kRowHeight + 500});
    keys.push_back({kJoinX, kRowHeight + 20});
    for (const Point& slot : kSlots[variant])
        keys.push_back(toCairo(slot));
    keys.push_back({kJoinX, -20});
    keys.push_back({kJoinX, -500});
    std::vector<Point> line;
    // Each step draws the stretch from p1 to p2 and needs a neighbour on either side, hence the
    // bounds. Nine keys give six stretches of 40 points, 240 in all.
    for (size_t i = 1; i + 2 < keys.size(); ++i) {
        const Point p0 = keys[i - 1], p1 = keys[i], p2 = keys[i + 1], p3 = keys[i + 2];
        for (int s = 0; s < 40; ++s) {
            const double t = s / 40.0, t2 = t * t, t3 = t2 * t;
            // Gives b at t = 0 and c at t = 1, so the road runs exactly through each stage place.
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            line.push_back({blend(p0.first, p1.first, p2.first, p3.first),
                            blend(p0.second, p1.second, p2.second, p3.second)});
        }
    }
    // t stops at 39/40 to avoid doubling the points where stretches meet, so the last key has to
    // be added by hand.
    line.push_back(keys[keys.size() - 2]);
    return line;
}

// Measures to the sampled points, not to the lines between them, so the result can be slightly
// larger than the true distance to the middle of the road.
double distanceToRoad(const std::vector<Point>& road, double x, double y)
{
    double best = 1e9;
    for (const Point& p : road)
        best = std::min(best, std::hypot(p.first - x, p.second - y));
    return best;
}

void strokeRoad(cairo_t* cr, const std::vector<Point>& road, double width, Colour colour)
{
    cairo_move_to(cr, road.front().first, road.front().second);
    for (const Point& p : road)
        cairo_line_to(cr, p.first, p.second);
    cairo_set_line_width(cr, width);
    // Round joins hide the corners between the many short pieces of the polyline.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour);
    cairo_stroke(cr);
}

// (x, y) is a point near the top of the trunk, not the foot: with size 100 the trunk runs from y -
// 10 to y + 40. The crown is drawn over it, round for kind 0 and pointed otherwise.
void drawTree(cairo_t* cr, double x, double y, double size, const StageTheme& theme, int kind)
{
    cairo_rectangle(cr, x - size * 0.07, y - size * 0.1, size * 0.14, size * 0.5);
    setColour(cr, theme.trunk);
    cairo_fill(cr);
    if (kind == 0) {
        fillCircle(cr, x, y - size * 0.35, size * 0.38, theme.leaf);
        fillCircle(cr, x - size * 0.12, y - size * 0.45, size * 0.16,
                   withAlpha(rgb(255, 255, 255), 0.15));
    } else {
        cairo_move_to(cr, x, y - size * 1.0);
        cairo_line_to(cr, x + size * 0.36, y);
        cairo_line_to(cr, x - size * 0.36, y);
        cairo_close_path(cr);
        setColour(cr, theme.leaf);
        cairo_fill(cr);
    }
    // A unit circle under a scale makes an ellipse. cairo_restore brings back the old scale but
    // keeps the path, so the fill can follow it.
    cairo_save(cr);
    cairo_translate(cr, x, y + size * 0.4);
    cairo_scale(cr, size * 0.4, size * 0.09);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, rgb(0, 0, 0, 0.12));
    cairo_fill(cr);
}

void drawStagePlace(cairo_t* cr, Point slot, const StageTheme& theme)
{
    const auto [x, y] = toCairo(slot);
    // A round stone platform for the flag, and a dark plaque under it for the stage's name,
    // which the list writes 15 pixels below the place.
    cairo_save(cr);
    // Lower and slightly larger than the platform drawn next, so a rim of shadow shows beneath: it
    // reaches y + 62, the stone y + 46.
    cairo_translate(cr, x, y + 10);
    cairo_scale(cr, 120, 52);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, rgb(0, 0, 0, 0.16));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 112, 46);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, mix(theme.roadEdge, rgb(255, 255, 255), 0.35));
    // Preserving the path lets the outline reuse it. The scale is already undone here; otherwise
    // the 5 pixel line would be stretched 112 by 46 times.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, theme.roadEdge);
    cairo_stroke(cr);
    fillRoundedRect(cr, x - 200, y + 10, 400, 76, 38, rgb(30, 24, 18, 0.55));
}

// Paints from back to front: sky, hills, road, stage places, trees. The road and places use fixed
// picture pixels, so w and h must equal kRowWidth and kRowHeight.
void drawStageBackground(cairo_t* cr, int w, int h, int variant)
{
    const StageTheme& theme = kStageThemes[variant];
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, theme.skyTop.r, theme.skyTop.g, theme.skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, theme.skyBottom.r, theme.skyBottom.g,
                                     theme.skyBottom.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, theme.skyTop.r, theme.skyTop.g, theme.skyTop.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    const std::vector<Point> road = roadPolyline(variant);
    // One generator serves both hills and trees, so adding, removing or reordering a next() call
    // moves everything placed after it.
    Noise noise(77u + static_cast<unsigned>(variant));

    // Rolling hills as soft blobs.
    for (int i = 0; i < 14; ++i) {
        const double x = noise.next() * w, y = noise.next() * h;
        const double r = 160 + noise.next() * 220;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r * 1.6, r);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColour(cr, withAlpha(i % 2 == 0 ? theme.hill : theme.hillDark, 0.45));
        cairo_fill(cr);
    }

    // The narrower second stroke leaves a rim of (150 - 126) / 2 = 12 pixels on each side.
    strokeRoad(cr, road, 150, withAlpha(theme.roadEdge, 0.9));
    strokeRoad(cr, road, 126, theme.road);
    // Stepping marks along the middle of the road.
    for (size_t i = 0; i < road.size(); i += 6)
        fillCircle(cr, road[i].first, road[i].second, 7, withAlpha(theme.roadEdge, 0.45));

    for (const Point& slot : kSlots[variant])
        drawStagePlace(cr, slot, theme);

    // Trees and bushes away from the road.
    int placed = 0;
    // The attempt limit ends the loop even when few spots are free, so a row may get fewer than 38
    // trees.
    for (int attempt = 0; attempt < 400 && placed < 38; ++attempt) {
        const double x = 40 + noise.next() * (w - 80), y = 40 + noise.next() * (h - 80);
        // Counted from the middle of the road, whose painted edge is 75 pixels out. That leaves at
        // least 115 pixels to the tree's own point, though its crown reaches closer.
        if (distanceToRoad(road, x, y) < 190)
            continue;
        const double size = 70 + noise.next() * 70;
        drawTree(cr, x, y, size, theme, static_cast<int>(noise.next() * 2));
        ++placed;
    }
}

// Flags stand on the stage place: the pole's foot is 54 pixels above the picture's bottom,
// where the list puts the place itself.
void drawFlag(cairo_t* cr, int w, int h, Colour cloth, Glyph mark)
{
    // At the registered height of 220 the foot is at 166, so the pole is 154 pixels long. Changing
    // 54 would lift the flag off its place in the list.
    const double foot = h - 54, poleX = 44, top = 12;
    cairo_save(cr);
    cairo_translate(cr, poleX + 4, foot);
    cairo_scale(cr, 30, 9);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, rgb(0, 0, 0, 0.25));
    cairo_fill(cr);
    fillRoundedRect(cr, poleX - 5, top, 10, foot - top, 5, rgb(110, 80, 56));
    fillCircle(cr, poleX, top, 9, rgb(250, 214, 90));
    // The upper edge rises, then dips towards the free end; the lower edge runs back with the same
    // wave, which makes the cloth look blown.
    cairo_move_to(cr, poleX + 4, top + 10);
    cairo_curve_to(cr, poleX + 40, top, poleX + 70, top + 26, w - 10, top + 14);
    cairo_line_to(cr, w - 10, top + 92);
    cairo_curve_to(cr, poleX + 70, top + 104, poleX + 40, top + 80, poleX + 4, top + 90);
    cairo_close_path(cr);
    setColour(cr, cloth);
    cairo_fill_preserve(cr);
    setColour(cr, rgb(0, 0, 0, 0.18));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawGlyph(cr, mark, (poleX + w) / 2.0 + 2, top + 52, 54, rgb(255, 255, 255));
}

void drawListButton(cairo_t* cr, int w, int h, Glyph glyph)
{
    // The radius comes from the width alone, so the picture should be square. At 150 it is 67, and
    // the shadow, 4 pixels lower and 1 larger, ends at 147, still inside.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
    fillCircle(cr, cx, cy + 4, r + 1, rgb(0, 0, 0, 0.2));
    fillCircle(cr, cx, cy, r, rgb(255, 255, 255));
    drawGlyph(cr, glyph, cx, cy, r * 1.05, palette::kGreen);
}

}  // namespace

// Only registers the pictures; the drawing happens when the list is run. That is why v is captured
// by value: the loop variable is gone by then. Variant 0 becomes gk-back1.
void addStagePictures(AssetList& list)
{
    for (int v = 0; v < 3; ++v) {
        list.addPicture("image/gk-back" + std::to_string(v + 1) + ".png", kRowWidth, kRowHeight,
                        [v](cairo_t* cr, int w, int h) { drawStageBackground(cr, w, h, v); });
    }
    list.addPicture("image/flag-fight.png", 170, 220, [](cairo_t* cr, int w, int h) {
        drawFlag(cr, w, h, palette::kCoral, Glyph::Swords);
    });
    list.addPicture("image/flag-win.png", 170, 220, [](cairo_t* cr, int w, int h) {
        drawFlag(cr, w, h, palette::kGold, Glyph::Check);
    });
    list.addPicture("image/flag-lock.png", 170, 220, [](cairo_t* cr, int w, int h) {
        drawFlag(cr, w, h, rgb(160, 164, 170), Glyph::Lock);
    });
    list.addPicture("image/guanka-list-goback.png", 150, 150, [](cairo_t* cr, int w, int h) {
        drawListButton(cr, w, h, Glyph::ChevronLeft);
    });
    list.addPicture("image/guanka-list-switch.png", 150, 150, [](cairo_t* cr, int w, int h) {
        drawListButton(cr, w, h, Glyph::Jump);
    });
    list.addPicture("image/guanka-list-rank.png", 150, 150, [](cairo_t* cr, int w, int h) {
        drawListButton(cr, w, h, Glyph::Trophy);
    });
}

}  // namespace vorlane::assetgen
