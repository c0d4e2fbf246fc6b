// Header, toolbar and dialog pictures: icons with their pressed faces, nine-slice panels,
// buttons, switches, marks and the busy spinner.

#include "Draw.h"
#include "InterfaceIcons.h"
#include "Pictures.h"
#include "SuitShapes.h"

#include <cmath>
#include <string>

namespace vorlane::assetgen {
namespace {

using namespace palette;

// Icons that sit on the translucent dark header and status bars: white, and a teal
// pressed face.
void addBarIcon(AssetList& list, const std::string& name, const std::string& pressed, Glyph glyph,
                int size, double glyphSize)
{
    // The callbacks capture the glyph and its size by value, so they do not depend on this call's
    // arguments staying alive.
    list.addPicture("image/" + name, size, size, [glyph, glyphSize](cairo_t* cr, int w, int h) {
        drawGlyph(cr, glyph, w / 2.0, h / 2.0, glyphSize, rgb(246, 246, 246));
    });
    // An empty pressed name means that the icon has no pressed picture, as for goback-white.png.
    if (!pressed.empty()) {
        list.addPicture("image/" + pressed, size, size,
                        [glyph, glyphSize](cairo_t* cr, int w, int h) {
                            fillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 1, rgb(255, 255, 255, 0.18));
                            drawGlyph(cr, glyph, w / 2.0, h / 2.0, glyphSize, kTeal);
                        });
    }
}

// Round toolbar buttons: a white disc with a teal glyph; pressed, a teal disc with a white one.
void addToolbarButton(AssetList& list, const std::string& stem, Glyph glyph)
{
    // One call registers both faces: the stem "undo" yields tb_undo.png and tb_undo_press.png. The
    // two share all measurements, so swapping them moves nothing, and kGreen changes from the
    // glyph's colour to the disc's.
    for (int pressed = 0; pressed < 2; ++pressed) {
        const std::string name = "image/tb_" + stem + (pressed != 0 ? "_press.png" : ".png");
        list.addPicture(name, 166, 166, [glyph, pressed](cairo_t* cr, int w, int h) {
            const double cx = w / 2.0, cy = h / 2.0, r = 70;
            // The shadow is 2 pixels larger and 4 lower than the disc. In the 166 pixel picture it
            // ends at 83 + 4 + 72 = 159, so it isn't cut off.
            fillCircle(cr, cx, cy + 4, r + 2, rgb(0, 0, 0, 0.22));
            fillCircle(cr, cx, cy, r, pressed != 0 ? kGreen : rgb(250, 250, 250));
            drawGlyph(cr, glyph, cx, cy, 74, pressed != 0 ? kWhite : kGreen);
        });
    }
}

void drawToolbarBack(cairo_t* cr, int w, int h)
{
    // The radius is half the bar's height, which makes both ends full semicircles: 91 for a
    // picture 206 high. The path is preserved after the fill so that the border follows the same
    // outline.
    roundedRect(cr, 24, 12, w - 48, h - 24, (h - 24) / 2.0);
    setColour(cr, rgb(0, 0, 0, 0.30));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColour(cr, rgb(255, 255, 255, 0.12));
    cairo_stroke(cr);
}

void drawFold(cairo_t* cr, int w, int h)
{
    // Extending the rectangle 40 below the picture pushes its lower corners out of view. At h = 72
    // they start to curve at y = 80, so the tab has round corners at the top and runs straight off
    // the bottom.
    roundedRect(cr, 2, 2, w - 4, h + 40, 34);
    setColour(cr, rgb(0, 0, 0, 0.35));
    cairo_fill(cr);
    drawGlyph(cr, Glyph::ChevronUp, w / 2.0, h / 2.0 + 2, 44, rgb(246, 246, 246));
}

void drawPlayBig(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0, cy = h / 2.0;
    fillCircle(cr, cx, cy, w / 2.0 - 4, rgb(255, 255, 255, 0.92));
    circle(cr, cx, cy, w / 2.0 - 4);
    cairo_set_line_width(cr, 6);
    setColour(cr, withAlpha(kTeal, 0.5));
    cairo_stroke(cr);
    // The play triangle's centroid lies a little left of the glyph's origin, about 3 pixels at
    // this size, and the 10 pixel shift carries it to the right of the disc's centre.
    drawGlyph(cr, Glyph::Play, cx + 10, cy, w * 0.42, kTeal);
}

// ---- Nine-slice panels: flat colour through the middle, so stretching shows no seams ----

void drawPlainPanel(cairo_t* cr, int w, int h, double radius, Colour fill)
{
    // For a stretchable panel, twice the radius must stay below the picture's side so that a flat
    // middle remains: radius 36 in a 120 pixel picture leaves 48. A radius of 0 gives a plain
    // square.
    fillRoundedRect(cr, 0, 0, w, h, radius, fill);
}

void drawMenuBack(cairo_t* cr, int w, int h)
{
    // The 12 pixel margin holds the shadow, whose widest ring grows by 10 and so stays 2 pixels
    // inside the picture.
    softShadow(cr, 12, 12, w - 24, h - 24, 22, 10, 0.18);
    fillRoundedRect(cr, 12, 12, w - 24, h - 24, 22, kWhite);
}

void drawThemeBack(cairo_t* cr, int w, int h)
{
    // The panel's inner area starts 40 in from the sides and 54 up from the bottom; the
    // shadow sits in that margin.
    softShadow(cr, 16, 10, w - 32, h - 36, 36, 12, 0.22);
    // The opaque panel covers the middle of the shadow rings and leaves just their rim visible.
    fillRoundedRect(cr, 16, 10, w - 32, h - 36, 36, kWhite);
}

void drawWinDialogBack(cairo_t* cr, int w, int h)
{
    // 204 x 251 with the stretch point at (102, 125): the top 125 rows keep their size, so the
    // tinted crown of the panel stays the same height however tall the panel is drawn.
    roundedRect(cr, 0, 0, w, h, 44);
    // The gradient ends at row 125, and cairo continues its last colour beyond that, so the rows
    // below are plain white and can stretch without a visible band. Moving the stretch point means
    // changing this 125 as well.
    cairo_pattern_t* tint = cairo_pattern_create_linear(0, 0, 0, 125);
    cairo_pattern_add_color_stop_rgb(tint, 0, 0.86, 0.96, 0.94);
    cairo_pattern_add_color_stop_rgb(tint, 1, 1, 1, 1);
    cairo_set_source(cr, tint);
    cairo_fill(cr);
    cairo_pattern_destroy(tint);
    roundedRect(cr, 10, 10, w - 20, h - 20, 36);
    cairo_set_line_width(cr, 4);
    setColour(cr, withAlpha(kTeal, 0.35));
    cairo_stroke(cr);
}

void drawMeLoginBack(cairo_t* cr, int w, int h)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, kTeal.r, kTeal.g, kTeal.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kGreen.r, kGreen.g, kGreen.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The half pixel offset puts the 1 pixel line on pixel centres, where it fills exactly one row
    // or column instead of blurring over two.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_line_width(cr, 1);
    setColour(cr, rgb(40, 130, 110));
    cairo_stroke(cr);
}

void drawTextField(cairo_t* cr, int w, int h)
{
    fillRoundedRect(cr, 0, 0, w, h, 18, kWhite);
    // Insetting by half the line width keeps the 3 pixel border entirely inside the field, with
    // its outer edge on the picture's edge.
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 17);
    cairo_set_line_width(cr, 3);
    setColour(cr, kSeparator);
    cairo_stroke(cr);
}

void drawPill(cairo_t* cr, int w, int h, Colour fill, Colour border, double borderWidth)
{
    // The radius is slightly more than half the pill's height, and roundedRect trims it: at h =
    // 150 it is 71, while a pill 140 high takes 70. The ends are therefore full semicircles.
    const double r = (h - 8) / 2.0;
    // The shadow has the pill's size but lies 4 pixels lower, so a thin crescent of it shows along
    // the bottom.
    fillRoundedRect(cr, 4, 8, w - 8, h - 10, r, rgb(0, 0, 0, 0.12));
    fillRoundedRect(cr, 4, 4, w - 8, h - 10, r, fill);
    if (borderWidth > 0) {
        // The path moves inwards by half the border, so the stroke stays within the filled pill
        // and doesn't widen the button. A width of 0 skips the border altogether.
        roundedRect(cr, 4 + borderWidth / 2, 4 + borderWidth / 2, w - 8 - borderWidth,
                    h - 10 - borderWidth, r - borderWidth / 2);
        cairo_set_line_width(cr, borderWidth);
        setColour(cr, border);
        cairo_stroke(cr);
    }
}

void drawCloseButton(cairo_t* cr, int w, int h, bool pressed)
{
    // The 6 pixel ring is centred on this radius and reaches 3 pixels beyond it, which leaves 3
    // pixels free at the picture's edge.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 6;
    fillCircle(cr, cx, cy, r, pressed ? rgb(255, 255, 255, 0.35) : rgb(0, 0, 0, 0.25));
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, 6);
    setColour(cr, kWhite);
    cairo_stroke(cr);
    drawGlyph(cr, Glyph::Close, cx, cy, w * 0.5, kWhite);
}

// Layers the trophy from back to front: rays, handles, bowl with stem, base, rim, star, sparkles.
// Vertical positions are mostly fractions of h while many widths are fixed pixels, so a different
// picture size would change the cup's proportions.
void drawCup(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0;
    // Rays behind the cup.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        // Moving to the centre first makes cairo join it to the arc, which gives a wedge. Sixteen
        // wedges, one every 22.5 degrees and about 9 degrees wide, go round the full circle and
        // are filled together.
        cairo_move_to(cr, cx, h * 0.42);
        cairo_arc(cr, cx, h * 0.42, w * 0.5, a - 0.08, a + 0.08);
        cairo_close_path(cr);
    }
    setColour(cr, rgb(255, 214, 90, 0.22));
    cairo_fill(cr);

    // One gradient serves the handles, bowl, stem and upper base, so their highlights line up. The
    // handles reach outside its 200 pixel span and take the end colours there. It can be released
    // only after the last of these fills.
    cairo_pattern_t* gold = cairo_pattern_create_linear(cx - 100, 0, cx + 100, 0);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.93, 0.66, 0.16);
    cairo_pattern_add_color_stop_rgb(gold, 0.45, 1.0, 0.86, 0.38);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.86, 0.56, 0.12);
    // Handles.
    cairo_set_line_width(cr, 18);
    cairo_arc(cr, cx - 92, h * 0.32, 40, M_PI * 0.5, M_PI * 1.5);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    // This arc runs the opposite way to the left one, from the bottom through the right side to
    // the top, so the handle bulges outwards. A plain cairo_arc between these angles would curve
    // towards the bowl.
    cairo_arc_negative(cr, cx + 92, h * 0.32, 40, M_PI * 0.5, -M_PI * 0.5);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    // Bowl, stem and base.
    cairo_move_to(cr, cx - 104, h * 0.14);
    cairo_line_to(cr, cx + 104, h * 0.14);
    cairo_curve_to(cr, cx + 104, h * 0.50, cx + 60, h * 0.62, cx, h * 0.62);
    cairo_curve_to(cr, cx - 60, h * 0.62, cx - 104, h * 0.50, cx - 104, h * 0.14);
    cairo_close_path(cr);
    // The stem joins the bowl's path and overlaps it between 0.60 and 0.62 of the height. Both
    // outlines run clockwise, so cairo's default winding rule fills the overlap; opposite
    // directions would leave a hole there.
    cairo_rectangle(cr, cx - 18, h * 0.60, 36, h * 0.16);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    roundedRect(cr, cx - 80, h * 0.76, 160, h * 0.09, 10);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    roundedRect(cr, cx - 104, h * 0.84, 208, h * 0.10, 12);
    setColour(cr, rgb(120, 70, 30));
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // The lip starts above the bowl's top edge and covers it.
    fillRoundedRect(cr, cx - 104, h * 0.12, 208, 14, 7, rgb(255, 236, 150));
    // A star on the bowl, and sparkles.
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.36);
    cairo_move_to(cr, 0, -40);
    // The ten corners are 36 degrees apart and alternate between radius 40 for the points and 17
    // for the notches. Corner 0 is the move to (0, -40) above; i = 1 lands at about (10, -14).
    for (int i = 1; i < 10; ++i) {
        const double r = i % 2 != 0 ? 17 : 40;
        const double a = -M_PI / 2 + i * M_PI / 5;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    setColour(cr, rgb(255, 250, 226));
    cairo_fill(cr);
    cairo_restore(cr);
    for (auto [x, y, r] : {std::tuple{cx - 150, h * 0.12, 10.0}, {cx + 156, h * 0.2, 8.0},
                           {cx + 128, h * 0.05, 6.0}, {cx - 132, h * 0.55, 7.0}}) {
        cairo_move_to(cr, x, y - r * 2);
        // Both control points sit at the sparkle's centre, which pulls each side inwards and
        // leaves four sharp tips. They reach 2 * r, so r = 10 gives a sparkle 40 pixels across.
        cairo_curve_to(cr, x, y, x, y, x + r * 2, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r * 2);
        cairo_curve_to(cr, x, y, x, y, x - r * 2, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r * 2);
        setColour(cr, rgb(255, 240, 170));
        cairo_fill(cr);
    }
}

void drawSelectionFrame(cairo_t* cr, int w, int h, double radius)
{
    // The 8 pixel stroke lies between 1 and 9 pixels from the picture's edge. The rest of the
    // middle stays unpainted, so whatever is framed shows through.
    roundedRect(cr, 5, 5, w - 10, h - 10, radius);
    cairo_set_line_width(cr, 8);
    setColour(cr, kTeal);
    cairo_stroke(cr);
    // The badge overlaps the frame's lower right corner. With its white outline it reaches 28
    // pixels from its centre, 2 short of the picture's edge.
    const double bx = w - 30, by = h - 30;
    fillCircle(cr, bx, by, 26, kTeal);
    circle(cr, bx, by, 26);
    cairo_set_line_width(cr, 4);
    setColour(cr, kWhite);
    cairo_stroke(cr);
    drawGlyph(cr, Glyph::Check, bx, by, 34, kWhite);
}

void drawSwitch(cairo_t* cr, int w, int h, bool on)
{
    const double r = h / 2.0 - 4;
    fillRoundedRect(cr, 4, 4, w - 8, h - 8, r, on ? kTeal : rgb(204, 204, 204));
    // The knob's centre coincides with the centre of the track's rounded end. At 150 by 86, r is
    // 39, so it sits at x = 43 when off and at 107 when on.
    const double knobX = on ? w - 4 - r : 4 + r;
    fillCircle(cr, knobX, h / 2.0 + 2, r - 5, rgb(0, 0, 0, 0.15));
    fillCircle(cr, knobX, h / 2.0, r - 5, kWhite);
}

void drawSelectMark(cairo_t* cr, int w, int h, bool marked)
{
    // Both states use the same circle, so the mark doesn't shift when it is toggled.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 5;
    if (marked) {
        fillCircle(cr, cx, cy, r, kTeal);
        drawGlyph(cr, Glyph::Check, cx, cy, w * 0.55, kWhite);
    } else {
        circle(cr, cx, cy, r);
        cairo_set_line_width(cr, 5);
        setColour(cr, rgb(190, 190, 190));
        cairo_stroke(cr);
    }
}

void drawMenuArrow(cairo_t* cr, int w, int h)
{
    // The triangle fills the whole picture, with its apex at the top and its base on the bottom
    // edge. Its white is the one drawMenuBack uses, so the two join without a visible line.
    cairo_move_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

// One frame of the spinner: twelve spokes, the brightest at `frame`, fading behind it.
void drawSpinnerFrame(cairo_t* cr, double cx, double cy, double size, int frame)
{
    for (int i = 0; i < 12; ++i) {
        // Counts how many steps ago spoke i was the brightest. In C++ a negative left operand
        // gives a negative remainder, hence the added 12: frame 0 and spoke 1 give -1, then 11.
        const int age = ((frame - i) % 12 + 12) % 12;
        // Spoke 0 points straight up, and higher numbers follow clockwise.
        const double a = i * M_PI / 6 - M_PI / 2;
        // At size 120 a spoke ends 52.8 from the centre and its round cap adds 5.1. That stays
        // within the 60 pixel half, so frames on the sheet don't run into each other.
        const double inner = size * 0.22, outer = size * 0.44;
        cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
        cairo_line_to(cr, cx + std::cos(a) * outer, cy + std::sin(a) * outer);
        cairo_set_line_width(cr, size * 0.085);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Opacity falls by 0.075 per step, from 1 for the brightest spoke to 0.175 for the oldest,
        // so none disappears.
        setColour(cr, withAlpha(kMint, 1.0 - age * 0.075));
        cairo_stroke(cr);
    }
}

void drawNewGame(cairo_t* cr, int w, int h, int lang)
{
    // Indexed directly by lang, which must be 0, 1 or 2: simplified Chinese, traditional Chinese,
    // English.
    static const char* const words[] = {"新游戏", "新遊戲", "New game"};
    drawGlyph(cr, Glyph::NewGame, 50, h / 2.0, 84, rgb(246, 246, 246));
    TextStyle style;
    style.pixelSize = 50;
    style.bold = true;
    style.colour = rgb(246, 246, 246);
    // The word shrinks to the room beside the icon, so no language is cut off.
    const double room = w - 104 - 6;
    double tw = 0, th = 0;
    measureText(cr, words[lang], style, tw, th);
    // In the 360 pixel picture the room is 250, so a word measuring 300 at size 50 is drawn at
    // about 41.7. Shorter words keep size 50 and are never enlarged.
    if (tw > room)
        style.pixelSize *= room / tw;
    // Left alignment puts the first inked pixel at x = 104, whatever side bearing the first glyph
    // has.
    drawText(cr, words[lang], style, 104, h / 2.0, Align::Left);
}

// Paints nothing, so the picture keeps the contents it was handed over with.
void drawTransparent(cairo_t*, int, int) {}

}  // namespace

// Registers each picture under its path with its size and the callback that draws it. Many drawing
// functions above contain fixed pixel distances matched to the sizes given here, so a size and its
// function have to be changed together.
void addInterfacePictures(AssetList& list)
{
    // Header of the play page.
    list.addLocalisedPicture("newgame.png", 360, 120, drawNewGame);
    // Each call names the normal and the pressed file, then the picture's side and the smaller
    // side of the glyph within it, which leaves a margin around the glyph.
    addBarIcon(list, "menu.png", "menu-press.png", Glyph::Menu, 110, 66);
    addBarIcon(list, "ranking.png", "ranking-press.png", Glyph::Trophy, 110, 74);
    addBarIcon(list, "theme.png", "theme-press.png", Glyph::Palette, 110, 70);
    addBarIcon(list, "chuangguan.png", "chuangguan-press.png", Glyph::StageFlag, 110, 70);
    addBarIcon(list, "goback-white.png", "", Glyph::ChevronLeft, 80, 60);
    // Registered directly, since addBarIcon draws its normal face in near white and this arrow
    // needs the dark title colour.
    list.addPicture("image/goback-btn.png", 80, 80, [](cairo_t* cr, int w, int h) {
        drawGlyph(cr, Glyph::ChevronLeft, w / 2.0, h / 2.0, 60, kTitle);
    });
    list.addPicture("image/menu-normal-btn.png", 110, 110, [](cairo_t* cr, int w, int h) {
        drawGlyph(cr, Glyph::Dots, w / 2.0, h / 2.0, 70, kTitle);
    });
    list.addPicture("image/menu-normal-btn-press.png", 110, 110, [](cairo_t* cr, int w, int h) {
        fillCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 1, rgb(0, 0, 0, 0.08));
        drawGlyph(cr, Glyph::Dots, w / 2.0, h / 2.0, 70, kGreen);
    });

    // Status bar timer and the pause mask.
    addBarIcon(list, "pause-btn.png", "", Glyph::Pause, 60, 44);
    addBarIcon(list, "play-btn.png", "", Glyph::Play, 60, 44);
    list.addPicture("image/play-big.png", 300, 300, drawPlayBig);

    // Toolbar.
    list.addPicture("image/tb_back.png", 1440, 206, drawToolbarBack);
    addToolbarButton(list, "restart", Glyph::Restart);
    addToolbarButton(list, "hint", Glyph::Bulb);
    addToolbarButton(list, "undo", Glyph::Undo);
    addToolbarButton(list, "answer", Glyph::Answer);
    addToolbarButton(list, "prev", Glyph::Previous);
    addToolbarButton(list, "next", Glyph::Next);
    list.addPicture("image/fold.png", 200, 72, drawFold);

    // Menus.
    list.addPicture("image/menu-back.png", 120, 120, drawMenuBack);
    list.addPicture("image/menu-arrow.png", 48, 26, drawMenuArrow);
    // With radius 0 the menu rows fill their pictures completely, so neighbouring rows meet
    // without notches at the corners.
    list.addPicture("image/menu-item-normal-1.png", 20, 20,
                    [](cairo_t* cr, int w, int h) { drawPlainPanel(cr, w, h, 0, kWhite); });
    list.addPicture("image/menu-item-press-1.png", 20, 20,
                    [](cairo_t* cr, int w, int h) { drawPlainPanel(cr, w, h, 0, kPage); });
    list.addPicture("image/transparent.png", 10, 10, drawTransparent);
    list.addPicture("image/transparent1.png", 10, 10, drawTransparent);

    // Dialogs and notices.
    list.addPicture("image/dlg-back.png", 120, 120,
                    [](cairo_t* cr, int w, int h) { drawPlainPanel(cr, w, h, 36, kWhite); });
    list.addPicture("image/dlg-close.png", 130, 130,
                    [](cairo_t* cr, int w, int h) { drawCloseButton(cr, w, h, false); });
    list.addPicture("image/dlg-close-press.png", 130, 130,
                    [](cairo_t* cr, int w, int h) { drawCloseButton(cr, w, h, true); });
    list.addPicture("image/infor-notify-back.png", 64, 64, [](cairo_t* cr, int w, int h) {
        drawPlainPanel(cr, w, h, 24, rgb(0, 0, 0, 0.74));
    });
    list.addPicture("image/textfield_bg.png", 1010, 130, drawTextField);
    list.addPicture("image/theme-back.png", 160, 160, drawThemeBack);
    // The frame is 28 pixels larger than a card in each direction. Centred on the card, it leaves
    // 14 pixels per side, and since its stroke ends 9 pixels in, a 5 pixel gap remains.
    list.addPicture("image/theme_select_card.png", kCardWidth + 28, kCardHeight + 28,
                    [](cairo_t* cr, int w, int h) { drawSelectionFrame(cr, w, h, 28); });
    list.addPicture("image/theme_select_back.png", 180 + 24, 160 + 24,
                    [](cairo_t* cr, int w, int h) { drawSelectionFrame(cr, w, h, 20); });

    // Result dialog.
    list.addPicture("image/win_dlg_back.png", 204, 251, drawWinDialogBack);
    list.addPicture("image/win_cup.png", 380, 360, drawCup);
    // The two result buttons have the same size and shape; this one is white with a 5 pixel green
    // border, the next one solid teal with none.
    list.addPicture("image/frame_btn_back1.png", 640, 150, [](cairo_t* cr, int w, int h) {
        drawPill(cr, w, h, kWhite, kDeepGreen, 5);
    });
    list.addPicture("image/win_next_btn.png", 640, 150, [](cairo_t* cr, int w, int h) {
        drawPill(cr, w, h, kTeal, kTeal, 0);
    });

    // Settings, lists and account pages.
    list.addPicture("image/switch-open.png", 150, 86,
                    [](cairo_t* cr, int w, int h) { drawSwitch(cr, w, h, true); });
    list.addPicture("image/switch-close.png", 150, 86,
                    [](cairo_t* cr, int w, int h) { drawSwitch(cr, w, h, false); });
    list.addPicture("image/cell_arrow.png", 34, 56, [](cairo_t* cr, int w, int h) {
        drawGlyph(cr, Glyph::ChevronRight, w / 2.0, h / 2.0, 44, rgb(187, 187, 187));
    });
    list.addPicture("image/item-select-n.png", 72, 72,
                    [](cairo_t* cr, int w, int h) { drawSelectMark(cr, w, h, false); });
    list.addPicture("image/item-select-y.png", 72, 72,
                    [](cairo_t* cr, int w, int h) { drawSelectMark(cr, w, h, true); });
    list.addPicture("image/me-login-back.png", 64, 64, drawMeLoginBack);
    list.addPicture("image/name.png", 72, 72, [](cairo_t* cr, int w, int h) {
        drawGlyph(cr, Glyph::Person, w / 2.0, h / 2.0, 60, kMuted);
    });
    list.addPicture("image/password.png", 72, 72, [](cairo_t* cr, int w, int h) {
        drawGlyph(cr, Glyph::Lock, w / 2.0, h / 2.0, 60, kMuted);
    });
    list.addPicture("image/blue-btn.png", 96, 96,
                    [](cairo_t* cr, int w, int h) { drawPlainPanel(cr, w, h, 28, kBlue); });
    list.addPicture("image/blue-btn-press.png", 96, 96, [](cairo_t* cr, int w, int h) {
        drawPlainPanel(cr, w, h, 28, rgb(58, 88, 186));
    });

    // The busy spinner: twelve frames, and the same frames side by side as one sheet.
    for (int frame = 1; frame <= 12; ++frame) {
        // File names count from 1 but drawSpinnerFrame counts from 0, so spinner_1.png has its
        // brightest spoke at the top.
        list.addPicture("image/spinner/spinner_" + std::to_string(frame) + ".png", 120, 120,
                        [frame](cairo_t* cr, int w, int h) {
                            drawSpinnerFrame(cr, w / 2.0, h / 2.0, w, frame - 1);
                        });
    }
    // Frame k is centred at k * 120 + 60, so the last one, at 1380, ends exactly at the sheet's
    // width of 1440.
    list.addPicture("image/spinner.png", 12 * 120, 120, [](cairo_t* cr, int, int h) {
        for (int frame = 0; frame < 12; ++frame)
            drawSpinnerFrame(cr, frame * 120 + 60, h / 2.0, 120, frame);
    });
    // The sheet's description in the engine's format: frame rectangles from the top left.
    std::string sheet = "{\"image\": \"image/spinner.png\", \"frames\": {";
    // The rectangles repeat the 120 pixel spacing used to draw the sheet, and both must change
    // together. The first entry is "spinner_1.png": [0, 0, 120, 120] and the twelfth starts at x =
    // 1320. The comma goes before every entry but the first, which keeps the JSON valid.
    for (int frame = 1; frame <= 12; ++frame) {
        sheet += (frame > 1 ? ", " : "") + std::string("\"spinner_") + std::to_string(frame) +
                 ".png\": [" + std::to_string((frame - 1) * 120) + ", 0, 120, 120]";
    }
    sheet += "}}\n";
    list.addTextFile("image/spinner.json", sheet);
}

}  // namespace vorlane::assetgen
