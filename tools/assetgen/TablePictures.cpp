// The table: empty free cells, foundation places, the selection frame, the five table
// backgrounds and their previews.

#include "Draw.h"
#include "Pictures.h"
#include "SuitShapes.h"

#include <cmath>
#include <string>

namespace vorlane::assetgen {
namespace {

// Common base of the free cell and foundation pictures. The 4-pixel border is centred 3 pixels in,
// so it covers pixels 1 to 5 and the picture's edge cuts none of it.
void drawSlot(cairo_t* cr, int w, int h)
{
    roundedRect(cr, 3, 3, w - 6, h - 6, 22);
    setColour(cr, rgb(0, 0, 0, 0.16));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, rgb(255, 255, 255, 0.45));
    cairo_stroke(cr);
    roundedRect(cr, 14, 14, w - 28, h - 28, 14);
    cairo_set_line_width(cr, 2);
    setColour(cr, rgb(255, 255, 255, 0.16));
    cairo_stroke(cr);
}

void drawFreeCell(cairo_t* cr, int w, int h)
{
    drawSlot(cr, w, h);
    // Four small diamonds in a ring: a free cell holds any card.
    const double cx = w / 2.0, cy = h / 2.0;
    circle(cr, cx, cy, 62);
    cairo_set_line_width(cr, 5);
    setColour(cr, rgb(255, 255, 255, 0.22));
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns place the diamonds right, bottom, left and top. Each is 26 high, so the
        // top and bottom ones reach 30 + 13 = 43 from the centre, inside the ring of radius 62.
        const double a = i * M_PI / 2;
        fillSuit(cr, Suit::Diamonds, cx + std::cos(a) * 30, cy + std::sin(a) * 30, 26,
                 rgb(255, 255, 255, 0.24));
    }
}

void drawFoundation(cairo_t* cr, int w, int h, Suit suit)
{
    drawSlot(cr, w, h);
    fillSuit(cr, suit, w / 2.0, h / 2.0 + 10, 150, rgb(255, 255, 255, 0.28));
    TextStyle ace;
    ace.bold = true;
    ace.pixelSize = 64;
    ace.colour = rgb(255, 255, 255, 0.32);
    drawText(cr, "A", ace, w / 2.0, h / 2.0 - 128);
}

void drawSelectFrame(cairo_t* cr, int w, int h)
{
    // A gold glow just outside the card's edge; the picture is 16 pixels larger than a face
    // so the glow rings the card when both are centred.
    const double inset = 8;
    for (int i = 8; i >= 1; --i) {
        roundedRect(cr, inset - i, inset - i, w - 2 * inset + 2 * i, h - 2 * inset + 2 * i,
                    22 + i);
        cairo_set_line_width(cr, 2);
        setColour(cr, rgb(255, 200, 60, 0.07 * (9 - i)));
        cairo_stroke(cr);
    }
    roundedRect(cr, inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2, 21);
    cairo_set_line_width(cr, 6);
    setColour(cr, rgb(255, 196, 40));
    cairo_stroke(cr);
    // The stroke used up the path, so it is built again for a faint tint over the card.
    roundedRect(cr, inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2, 21);
    setColour(cr, rgb(255, 214, 90, 0.16));
    cairo_fill(cr);
}

// ---- Table backgrounds: calm, low-contrast textures that keep the cards readable ----

struct BackgroundTheme {
    Colour centre, edge;
    int texture;  // 0 felt, 1 linen weave, 2 wood, 3 damask, 4 slate tiles
};

// The position in this table is the index passed to drawBackground: entry 0 becomes
// image/back1.png. The index also enters the grain's seed, so reordering the entries changes both
// the file names and the noise.
const BackgroundTheme kThemes[5] = {
    {rgb(38, 128, 80), rgb(14, 70, 44), 0},    // classic green felt
    {rgb(40, 84, 140), rgb(16, 38, 78), 1},    // blue linen
    {rgb(132, 88, 54), rgb(72, 42, 24), 2},    // walnut
    {rgb(128, 36, 52), rgb(64, 14, 26), 3},    // burgundy
    {rgb(58, 98, 104), rgb(28, 48, 54), 4},    // slate teal
};

void paintVignette(cairo_t* cr, int w, int h, const BackgroundTheme& theme)
{
    // At 1440 by 2560 the outer circle has its centre at (720, 1280) and a radius of 1843, while a
    // corner is about 1469 away. The gradient therefore spans the whole picture, and the corners
    // stop short of the pure edge colour. The brightest point sits higher, at 42% of the height.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(w / 2.0, h * 0.42, 0, w / 2.0, h * 0.5, h * 0.72);
    cairo_pattern_add_color_stop_rgb(glow, 0, theme.centre.r, theme.centre.g, theme.centre.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, theme.edge.r, theme.edge.g, theme.edge.b);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// Per-pixel grain on the image data: fine noise for felt, stretched noise for wood.
void addGrain(cairo_surface_t* surface, int texture, unsigned seed)
{
    // Direct pixel access needs pending drawing flushed first and the surface marked dirty
    // afterwards, or cairo may go on with stale content.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    Noise noise(seed);
    // Holds one value per column x, reused on every row, which gives the wood its lines down the
    // picture. The values are drawn for the other textures too, so moving this into the wood
    // branch would shift the noise sequence and change their grain.
    std::vector<double> rowNoise(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        rowNoise[static_cast<size_t>(x)] = noise.signedNext();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            double n = noise.signedNext();
            double amount = 7;
            if (texture == 2) {
                // Wood: grain runs down the board, with slow waves across it.
                const double wave = std::sin(x * 0.045 + std::sin(y * 0.004) * 3.0) * 0.5 +
                                    std::sin(x * 0.21 + y * 0.002) * 0.25;
                n = rowNoise[static_cast<size_t>(x)] * 0.6 + wave * 0.7 + n * 0.25;
                amount = 11;
            } else if (texture == 1) {
                // Makes checks of 3 by 3 pixels: x = 4, y = 1 gives 1 + 0, which is odd, so -0.35,
                // or about 2 levels darker before the noise.
                const double weave = ((x / 3 + y / 3) % 2 == 0) ? 0.35 : -0.35;
                n = n * 0.6 + weave;
                amount = 6;
            }
            // The same offset goes to red, green and blue, so the grain adds no colour of its own;
            // the clamp below keeps a channel from spilling into its neighbour when packed.
            const int delta = static_cast<int>(std::lround(n * amount));
            uint32_t px = row[x];
            int r = static_cast<int>((px >> 16) & 0xFF) + delta;
            int g = static_cast<int>((px >> 8) & 0xFF) + delta;
            int b = static_cast<int>(px & 0xFF) + delta;
            r = std::clamp(r, 0, 255);
            g = std::clamp(g, 0, 255);
            b = std::clamp(b, 0, 255);
            row[x] = 0xFF000000u | (static_cast<uint32_t>(r) << 16) |
                     (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void drawDamask(cairo_t* cr, int w, int h)
{
    // A faint repeating lattice of suit-like motifs.
    const double step = 180;
    for (double y = -step; y < h + step; y += step) {
        for (double x = -step; x < w + step; x += step) {
            // Every other row is shifted by half a step. The first row has y / step = -1, whose
            // remainder in C++ is -1, so the test compares with 0 and not with 1.
            const double ox = (static_cast<int>(y / step) % 2 != 0) ? step / 2 : 0;
            fillSuit(cr, Suit::Diamonds, x + ox, y, 70, rgb(255, 255, 255, 0.035));
            circle(cr, x + ox, y, 60);
            cairo_set_line_width(cr, 2);
            setColour(cr, rgb(255, 255, 255, 0.03));
            cairo_stroke(cr);
        }
    }
}

void drawTiles(cairo_t* cr, int w, int h)
{
    const double size = 160;
    for (double y = 0; y < h; y += size) {
        for (double x = 0; x < w; x += size) {
            // For column c and row r this is (c + 7r) % 5, which moves the pattern by two tiles
            // from row to row. Column 1, row 1 gives 8 % 5 = 3, a dark tile. The vignette shows
            // through the 4-pixel gaps as joints.
            const int k = static_cast<int>(x / size + y / size * 7) % 5;
            cairo_rectangle(cr, x + 2, y + 2, size - 4, size - 4);
            setColour(cr, k % 2 == 0 ? rgb(255, 255, 255, 0.025) : rgb(0, 0, 0, 0.035));
            cairo_fill(cr);
        }
    }
}

void drawBackground(cairo_t* cr, int w, int h, int index)
{
    const BackgroundTheme& theme = kThemes[index];
    paintVignette(cr, w, h, theme);
    if (theme.texture == 3)
        drawDamask(cr, w, h);
    if (theme.texture == 4)
        drawTiles(cr, w, h);
    // The grain comes last because it edits finished pixels. The target must be an image surface
    // with 32-bit pixels, and the context's translation does not affect the grain.
    addGrain(cairo_get_target(cr), theme.texture, 1000u + static_cast<unsigned>(index));
}

void drawBackgroundPreview(cairo_t* cr, int w, int h, int index)
{
    // A swatch of the texture, scaled from a full-size crop around the table's middle.
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 720, 640);
    cairo_t* fcr = cairo_create(full);
    // The crop starts at (360, 960), so its centre falls on (720, 1280), the middle of the full
    // background. At 180 by 160 it is then scaled by 0.25 both ways.
    cairo_translate(fcr, -360, -960);
    drawBackground(fcr, 1440, 2560, index);
    cairo_destroy(fcr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    cairo_save(cr);
    // The current path is not part of the saved state, so it outlives the restore. The border
    // below follows the same outline, no longer clipped and with its line width unscaled.
    cairo_clip_preserve(cr);
    cairo_scale(cr, w / 720.0, h / 640.0);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, rgb(255, 255, 255, 0.9));
    cairo_stroke(cr);
    cairo_surface_destroy(full);
}

}  // namespace

void addTablePictures(AssetList& list)
{
    list.addPicture("image/card/freecell.png", kCardWidth, kCardHeight, drawFreeCell);
    for (int s = 0; s < 4; ++s) {
        // The callbacks run later, from runAll, when this function has returned, so they capture
        // the suit, and the index further down, by value.
        const Suit suit = static_cast<Suit>(s);
        list.addPicture(std::string("image/card/stack_") + suitLetter(suit) + ".png", kCardWidth,
                        kCardHeight,
                        [suit](cairo_t* cr, int w, int h) { drawFoundation(cr, w, h, suit); });
    }
    list.addPicture("image/card/cell_select.png", kCardWidth + 16, kCardHeight + 16,
                    drawSelectFrame);
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        list.addPicture("image/back" + n + ".png", 1440, 2560,
                        [i](cairo_t* cr, int w, int h) { drawBackground(cr, w, h, i); });
        list.addPicture("image/back" + n + "_small.png", 180, 160,
                        [i](cairo_t* cr, int w, int h) { drawBackgroundPreview(cr, w, h, i); });
    }
}

}  // namespace vorlane::assetgen
