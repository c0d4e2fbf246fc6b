#include "ContactSheet.h"

#include "Draw.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vorlane::assetgen {
namespace {

constexpr int kLabel = 34;
constexpr int kGap = 10;

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const int square = 10;
    for (int row = 0; row * square < h; ++row) {
        for (int col = 0; col * square < w; ++col) {
            const bool dark = (row + col) % 2 != 0;
            setColour(cr, dark ? rgb(128, 134, 140) : rgb(156, 162, 168));
            cairo_rectangle(cr, x + col * square, y + row * square, square, square);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

std::string displayName(const std::string& path)
{
    const std::string image = kImageFolder;
    return path.rfind(image, 0) == 0 ? path.substr(image.size()) : path;
}

}  // namespace

std::string writeContactSheet(const AssetList& list, const std::string& root,
                              const std::string& path, const std::string& only, int cell)
{
    std::vector<PictureEntry> pictures;
    for (const PictureEntry& p : list.pictures()) {
        if (only.empty() || p.path.find(only) != std::string::npos)
            pictures.push_back(p);
    }
    const int kCell = cell;
    const int kColumns = std::max(1, std::min(static_cast<int>(pictures.size()), 2400 / cell));
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    const int width = kColumns * (kCell + kGap) + kGap;
    const int height = rows * (kCell + kLabel + kGap) + kGap;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheet(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sheet.get()),
                                                          &cairo_destroy);
    setColour(cr.get(), rgb(250, 250, 250));
    cairo_paint(cr.get());

    TextStyle label;
    label.pixelSize = 13;
    label.colour = palette::kTitle;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = kGap + static_cast<int>(i % kColumns) * (kCell + kGap);
        const int y = kGap + static_cast<int>(i / kColumns) * (kCell + kLabel + kGap);
        checkerboard(cr.get(), x, y, kCell, kCell);
        const std::string file = root + "/" + pictures[i].path;
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
            cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
            return "cannot read back " + file;
        const double pw = cairo_image_surface_get_width(picture.get());
        const double ph = cairo_image_surface_get_height(picture.get());
        const double scale = std::min({1.0, kCell / pw, kCell / ph});
        cairo_save(cr.get());
        cairo_translate(cr.get(), x + (kCell - pw * scale) / 2, y + (kCell - ph * scale) / 2);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        drawText(cr.get(), displayName(pictures[i].path), label, x + kCell / 2.0,
                 y + kCell + 10);
        TextStyle size = label;
        size.pixelSize = 11;
        size.colour = palette::kMuted;
        drawText(cr.get(),
                 std::to_string(static_cast<int>(pw)) + "x" + std::to_string(static_cast<int>(ph)),
                 size, x + kCell / 2.0, y + kCell + 26);
    }
    if (cairo_surface_write_to_png(sheet.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return "cannot write " + path;
    return {};
}

}  // namespace vorlane::assetgen
