// Time per frame of a card table's worth of drawing, offscreen at 1080 x 1920: a full-screen
// background, 60 card sprites each running a move, and 20 labels. The pictures are made here
// with cairo, so the benchmark needs no art. The second benchmark draws the same frame straight
// with cairo from pre-scaled pictures, as the floor to compare with.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"

namespace {

using namespace vorlane::engine;
namespace fs = std::filesystem;

// Measures the same kind of card-table frame twice: through the engine's scene, actions and
// renderer, and with plain cairo calls. Both benchmarks take their background and card from PNG
// files that are drawn once per process into a temporary directory. The engine version lays out in
// design pixels, 1440 x 2560, and leaves scaling to the renderer; the cairo version scales its
// pictures before the loop and works in frame pixels. The card and label counts are shared, so
// changing them keeps the two comparable.
constexpr int kWidth = 1080, kHeight = 1920, kCards = 60, kLabels = 20;

// The static initialiser runs the drawing on the first call; later calls just return the path. The
// directory name is fixed, so a later run overwrites the same two files.
fs::path pictureDir() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "vorlane_frame_bench";
    fs::create_directories(d);
    // A gradient background of the design size.
    cairo_surface_t* bg = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1440, 2560);
    cairo_t* cr = cairo_create(bg);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 2560);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.4, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.0, 0.2, 0.1);
    // The context takes its own reference to the gradient, so the pattern can be released below
    // while cr still exists.
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    cairo_surface_write_to_png(bg, (d / "background.png").c_str());
    cairo_surface_destroy(bg);
    // A card face with rounded corners (transparent outside), twice the drawn size.
    cairo_surface_t* card = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 348, 488);
    cr = cairo_create(card);
    double r = 24;
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so these quarter circles run clockwise from the top right
    // corner, and each arc call joins itself to the previous one with a straight edge.
    cairo_arc(cr, 348 - r, r, r, -1.5708, 0);
    cairo_arc(cr, 348 - r, 488 - r, r, 0, 1.5708);
    cairo_arc(cr, r, 488 - r, r, 1.5708, 3.14159);
    cairo_arc(cr, r, r, r, 3.14159, 4.71239);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.96);
    // Keeps the outline as the current path, because the stroke below draws its border along it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    // The stroke has cleared the path, so this circle starts a new one and is not joined to the
    // outline.
    cairo_arc(cr, 174, 244, 80, 0, 6.28318);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(card, (d / "card.png").c_str());
    cairo_surface_destroy(card);
    return d;
  }();
  return dir;
}

void BM_EngineFrame(benchmark::State& state) {
  fs::path dir = pictureDir();
  Engine engine;
  engine.setFrameSize(kWidth, kHeight);
  Renderer renderer(engine);
  Frame frame(kWidth, kHeight);
  auto page = Scene::create();
  engine.pages().run(page);

  auto background = Sprite::create((dir / "background.png").string());
  background->setAnchorPoint({0, 0});
  page->addChild(background);
  // Eight columns of 171 with gaps of 6 take 8 * 171 + 7 * 6 = 1410, which leaves a margin of 15
  // on both sides of the 1440 design width.
  const float cardWidth = (1440 - 72) / 8.0f;
  for (int i = 0; i < kCards; ++i) {
    auto card = Sprite::create((dir / "card.png").string());
    card->setScale(cardWidth / 348);
    // Positions are card centres, hence the half width. Card 9 is in column 1, row 1: x = 15 + 177
    // + 85.5 = 277.5 and y = 2000 - 110 = 1890.
    Point from{15 + (i % 8) * (cardWidth + 6) + cardWidth / 2, 2000 - (i / 8) * 110.0f};
    // The remainder steers the cards by turns: 300 to one side, straight, or 300 to the other,
    // with y always 600 less.
    Point to{from.x + 300 * ((i % 3) - 1), from.y - 600};
    card->setPosition(from);
    // Rising z order puts each card above the ones before it; rows are 110 apart but a scaled card
    // is about 240 high, so they overlap.
    page->addChild(card, 300 + i);
    // Every card keeps moving, so every frame really is drawn again.
    card->runAction(RepeatForever::create(Sequence::create(
        {EaseInOut::create(MoveTo::create(0.6f, to), 2.5f), EaseInOut::create(MoveTo::create(0.6f, from), 2.5f)})));
  }
  for (int i = 0; i < kLabels; ++i) {
    // Each label has its own text, so one cached text picture cannot serve them all.
    auto label = Label::create("Moves: " + std::to_string(i * 37) + "  Level " + std::to_string(i), 36,
                               {238, 238, 238, 255});
    label->setPosition(300 + (i % 2) * 800, 2450 - (i / 2) * 60.0f);
    // Above the cards, whose z order ends at 359.
    page->addChild(label, 1000);
  }

  for (int i = 0; i < 5; ++i) {  // warm the picture and text caches
    engine.step(1.0f / 60);
    renderer.render(frame);
  }
  for (auto _ : state) {
    engine.step(1.0f / 60);
    bool drew = renderer.render(frame);
    benchmark::DoNotOptimize(drew);
    benchmark::DoNotOptimize(frame.data());
  }
  // A rate counter is divided by the measured time, which turns the iteration count into frames
  // per second.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DirectCairoFrame(benchmark::State& state) {
  fs::path dir = pictureDir();
  // 1920 / 2560 = 0.75, which also fits the width: 1440 * 0.75 = 1080.
  const double s = kHeight / 2560.0;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  // Resamples a picture once to its final size. The caller owns the returned surface and must
  // destroy it.
  auto scaledCopy = [](const fs::path& file, int w, int h) {
    cairo_surface_t* src = cairo_image_surface_create_from_png(file.c_str());
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(dst);
    cairo_scale(cr, static_cast<double>(w) / cairo_image_surface_get_width(src),
                static_cast<double>(h) / cairo_image_surface_get_height(src));
    cairo_set_source_surface(cr, src, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source and
    // before painting.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    return dst;
  };
  const double cardWidth = (1440 - 72) / 8.0 * s;
  cairo_surface_t* bg = scaledCopy(dir / "background.png", kWidth, kHeight);
  // 171 * 0.75 = 128.25, so the cast gives a card 128 pixels wide and 179 high.
  cairo_surface_t* card = scaledCopy(dir / "card.png", static_cast<int>(cardWidth), static_cast<int>(cardWidth * 488 / 348));
  // Nothing is drawn into this surface, so it stays transparent: the loop pays for blending
  // label-sized areas, not for shaping text.
  cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 30);
  int tick = 0;
  for (auto _ : state) {
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_surface(cr, bg, 0, 0);
    cairo_paint(cr);
    for (int i = 0; i < kCards; ++i) {
      // 177 is the column pitch, 171 plus the gap of 6. The tick shifts all cards by up to 59
      // pixels across and 39 down before starting over.
      double x = (15 + (i % 8) * 177) * s + (tick % 60), y = (500 + (i / 8) * 110) * s + (tick % 40);
      // Whole-pixel positions match card pixels to frame pixels one to one, so no resampling is
      // needed.
      cairo_set_source_surface(cr, card, static_cast<int>(x), static_cast<int>(y));
      cairo_rectangle(cr, static_cast<int>(x), static_cast<int>(y), cairo_image_surface_get_width(card),
                      cairo_image_surface_get_height(card));
      cairo_fill(cr);
    }
    for (int i = 0; i < kLabels; ++i) {
      cairo_set_source_surface(cr, text, 100 + (i % 2) * 500, 40 + (i / 2) * 45);
      cairo_rectangle(cr, 100 + (i % 2) * 500, 40 + (i / 2) * 45, 300, 30);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    ++tick;
    benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
  }
  cairo_surface_destroy(text);
  cairo_surface_destroy(card);
  cairo_surface_destroy(bg);
  cairo_surface_destroy(frame);
}
BENCHMARK(BM_DirectCairoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
