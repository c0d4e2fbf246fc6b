#pragma once
// The jack, queen and king pictures: a double-ended figure in a frame, in two styles.

#include "SuitShapes.h"

#include <cairo.h>

namespace vorlane::assetgen {

enum class CourtStyle {
    Classic,  // "%s_%d_1.png", the default: ornate, outlined, traditional colours
    Modern,   // "%s_%d.png": flat geometric shapes in the suit's colour
};

// Draws the framed picture of rank 11, 12 or 13 into the rectangle (x, y, w, h).
void drawCourtPicture(cairo_t* cr, double x, double y, double w, double h, Suit suit, int rank,
                      CourtStyle style);

}  // namespace vorlane::assetgen
