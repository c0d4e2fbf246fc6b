// Texts drawn on fixed-size buttons and plaques must fit them in every language, measured
// with the fonts the game draws with.

#include "StringTableReader.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>

namespace {

using namespace asset_test;

// Width in pixels of one line of text in the game's system font at `size` pixels.
int textWidth(const std::string& text, double size, bool bold)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans,WenQuanYi Micro Hei");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold)
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return width;
}

struct Fit {
    const char* key;
    double fontSize;
    int chineseWidth;  // the box in the two Chinese languages
    int englishWidth;  // the box in English (some buttons are wider there)
    int formatArgument;  // filled into a "%d" text, else unused
};

// The boxes are the buttons' sizes less 20 pixels of breathing space.
const Fit kFits[] = {
    {"ALERT_VIEW_NO_MORE", 72, 280, 380, 0},   // alert buttons: 300, or 400 in English
    {"CLOSE", 72, 280, 380, 0},
    {"DELETE", 72, 380, 380, 0},               // saved-games bar button 400
    {"Done", 72, 380, 380, 0},
    {"REQ_COMMENT_OK", 72, 555, 555, 0},       // rating prompt buttons 575
    {"REQ_COMMENT_CANCEL", 72, 555, 555, 0},
    {"GAME_RESULT_PLAY_AGAIN_TITLE", 72, 600, 600, 0},  // result dialog pills 640
    {"GAME_RESULT_NEXT_GAME", 72, 600, 600, 0},
    {"GUANKA_PAGE_ITEM_TITLE", 55, 380, 380, 15000},     // stage plaque 400
    {"THEME_DIALOG_LABEL_CARD", 65, 1040, 1040, 0},
    {"THEME_DIALOG_LABEL_BACKGROUND", 65, 1040, 1040, 0},
};

class TextFitTest : public testing::TestWithParam<const char*> {};

TEST_P(TextFitTest, ButtonTextsFitTheirButtons)
{
    const StringTable table = loadLanguage(GetParam());
    const bool english = std::string(GetParam()) == "en";
    for (const Fit& fit : kFits) {
        const auto it = table.entries.find(fit.key);
        ASSERT_NE(it, table.entries.end()) << fit.key;
        std::string text = it->second;
        if (fit.formatArgument != 0) {
            char buffer[256];
            std::snprintf(buffer, sizeof buffer, text.c_str(), fit.formatArgument);
            text = buffer;
        }
        EXPECT_LE(textWidth(text, fit.fontSize, false), english ? fit.englishWidth : fit.chineseWidth)
            << fit.key << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, testing::Values("sc", "tr", "en"));

}  // namespace
