#pragma once
// Small drawing vocabulary shared by every picture: the palette, rounded shapes, text.

#include <cairo.h>

#include <string>

namespace vorlane::assetgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Colour rgb(int r, int g, int b, double a = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}
Colour mix(Colour a, Colour b, double t);
Colour withAlpha(Colour c, double a);

// The palette. The greys and accents are the ones the pages use for texts and layers, so
// pictures and widgets read as one design.
namespace palette {
inline constexpr Colour kTitle = rgb(51, 51, 51);
inline constexpr Colour kSecondary = rgb(102, 102, 102);
inline constexpr Colour kMuted = rgb(153, 153, 153);
inline constexpr Colour kSeparator = rgb(213, 213, 213);
inline constexpr Colour kHeader = rgb(226, 226, 226);
inline constexpr Colour kPage = rgb(237, 237, 237);
inline constexpr Colour kTeal = rgb(75, 196, 185);
inline constexpr Colour kGreen = rgb(56, 164, 129);
inline constexpr Colour kDeepGreen = rgb(74, 171, 140);
inline constexpr Colour kMint = rgb(80, 209, 155);
inline constexpr Colour kBlue = rgb(79, 114, 220);
inline constexpr Colour kCoral = rgb(253, 119, 81);
inline constexpr Colour kGold = rgb(244, 190, 72);
inline constexpr Colour kDarkGold = rgb(194, 128, 48);
inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kCardRed = rgb(200, 24, 44);
inline constexpr Colour kCardBlack = rgb(28, 30, 40);
}  // namespace palette

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour c);
void circle(cairo_t* cr, double cx, double cy, double r);
void fillCircle(cairo_t* cr, double cx, double cy, double r, Colour c);
// A soft shadow under a rounded rectangle: a few widening translucent rings.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha);

enum class Align { Left, Centre, Right };

struct TextStyle {
    std::string family = "DejaVu Sans";
    double pixelSize = 40;
    bool bold = false;
    bool condensed = false;
    Colour colour = palette::kTitle;
    double letterSpacing = 0;  // in pixels
};

// Draws one line of text with its ink box centred on (cx, cy) (Align::Centre) or its left or
// right ink edge at cx. Centring the ink rather than the line box keeps glyphs optically
// centred in badges and on cards. Answers the ink width.
double drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy,
                Align align = Align::Centre);
// Ink size of a line of text.
void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width,
                 double& height);

// Deterministic noise for textures, so every build draws the same pixels.
class Noise {
public:
    explicit Noise(unsigned seed) : m_state(seed * 2654435761u + 1u) {}
    double next();  // 0..1
    double signedNext() { return next() * 2.0 - 1.0; }

private:
    unsigned m_state;
};

}  // namespace vorlane::assetgen
