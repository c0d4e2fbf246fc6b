/*
 * Implements the shared drawing helpers on top of cairo and Pango. The path helpers append an
 * outline to the current path and leave the painting to the caller, while the fill helpers build
 * that outline, set a colour and consume it. Both text functions get their layout from one private
 * helper, so a size measured first matches what is later drawn in the same style. A small
 * generator supplies repeatable noise.
 */
#include "Draw.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace vorlane::assetgen {

// Blends linearly, alpha included: t = 0 gives a, t = 1 gives b, and t is not clamped.
Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour withAlpha(Colour c, double a)
{
    c.a = a;
    return c;
}

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Half the shorter side is the largest radius that fits, so a bigger request ends up as a pill
    // shape. Without the new sub-path, cairo would draw a line from the previous point to the
    // first arc.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour c)
{
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, c);
    cairo_fill(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, Colour c)
{
    circle(cr, cx, cy, r);
    setColour(cr, c);
    cairo_fill(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha)
{
    const int steps = std::max(1, static_cast<int>(spread));
    for (int i = steps; i >= 1; --i) {
        const double grow = i;
        // Rings run from widest to narrowest and their alphas add up to about 1.1 * alpha under
        // the rectangle. With spread 10 and alpha 0.18 the outermost ring gets 0.0036 and the
        // innermost 0.036.
        const double a = alpha * (1.0 - static_cast<double>(i) / (steps + 1)) / steps * 2.2;
        fillRoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow,
                        rgb(0, 0, 0, a));
    }
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, (style.family + ",WenQuanYi Micro Hei").c_str());
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    if (style.condensed)
        pango_font_description_set_stretch(font, PANGO_STRETCH_CONDENSED);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can go at once.
    pango_font_description_free(font);
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                          static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width,
                 double& height)
{
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    width = ink.width;
    height = ink.height;
    g_object_unref(layout);
}

double drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy,
                Align align)
{
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // ink.x is the distance from the layout's origin to its ink. With cx 100, ink.x 3 and
    // ink.width 40, left is 77 and the ink covers 80 to 120.
    double left = cx - ink.x - ink.width / 2.0;
    if (align == Align::Left)
        left = cx - ink.x;
    else if (align == Align::Right)
        left = cx - ink.x - ink.width;
    const double top = cy - ink.y - ink.height / 2.0;
    cairo_save(cr);
    setColour(cr, style.colour);
    cairo_move_to(cr, left, top);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return ink.width;
}

double Noise::next()
{
    // xorshift32: cheap, and identical on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The low 24 bits divided by 2^24 give a value from 0 up to, but never reaching, 1.
    return (m_state & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace vorlane::assetgen
