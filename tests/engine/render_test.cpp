/*
 * Renders real scenes into a frame in memory and compares single pixels with the expected colours.
 * The fixture writes two small PNG files once for the suite, then gives each test an engine, a
 * renderer and an empty running page; at() draws if needed and reads the pixel under a design
 * point. Further tests measure labels, follow pictures from a loading thread through the
 * main-thread queue into the cache, and write a frame to disk.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Sprite.h"
#include "engine/render/Frame.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "support/ScratchDir.h"

namespace vorlane::engine {
namespace {

namespace fs = std::filesystem;

// Writes a PNG made of filled rectangles (image pixels, top-left origin).
struct Fill {
  double x, y, w, h;
  Color c;
};
// Paints the fills in the order given, so a later one covers an earlier one. The function must
// return void because ASSERT_EQ leaves it with a plain return.
void writePicture(const fs::path& path, int w, int h, std::initializer_list<Fill> fills) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  for (const auto& f : fills) {
    // Cairo takes colour channels from 0 to 1, hence the division: 128 becomes about 0.502.
    cairo_set_source_rgba(cr, f.c.r / 255.0, f.c.g / 255.0, f.c.b / 255.0, f.c.a / 255.0);
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

// Black is also what the frame shows where a page draws nothing, so the tests use it to mean
// "outside".
constexpr Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per process: ctest runs the cases of this file side by side.
    dir_ = fs::temp_directory_path() / ("vorlane_render_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    writePicture(dir_ / "halves.png", 40, 20, {{0, 0, 20, 20, kRed}, {20, 0, 20, 20, kBlue}});
    // A blue square of 10 x 10 inside a green border 10 pixels wide, matching the insets the
    // nine-slice test passes.
    writePicture(dir_ / "panel.png", 30, 30, {{0, 0, 30, 30, kGreen}, {10, 10, 10, 10, kBlue}});
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override { use(1440, 2560); }
  // Engine and frame must change size together, since at() uses the engine's scale to index the
  // frame's pixels. The new page starts empty, so a test may call this repeatedly.
  void use(int w, int h) {
    engine.setFrameSize(w, h);
    frame.resize(w, h);
    page = Scene::create();
    engine.pages().run(page);
  }
  std::string picture(const char* name) { return (dir_ / name).string(); }
  // The colour at a design point.
  Color at(float x, float y) {
    // Design y grows upwards and pixel rows grow downwards, hence the flip. In a 720 x 1280 frame
    // the scale is 0.5, and the point (650, 1280) reads pixel (325, 640). Keep y above 0: y = 0
    // would give the row just past the last.
    renderer.render(frame);
    float s = engine.pixelScale();
    return frame.pixel(static_cast<int>(x * s), static_cast<int>((2560 - y) * s));
  }

  static fs::path dir_;
  Engine engine;
  // Declared after the engine it is built on, so it is also destroyed before it.
  Renderer renderer{engine};
  Frame frame{1440, 2560};
  Ref<Scene> page;
};
fs::path RenderTest::dir_;

TEST_F(RenderTest, ColourLayerFillsItsRectangleWithItsOpacity) {
  auto layer = ColorLayer::create({255, 0, 0, 255}, {200, 100});
  layer->setPosition(100, 100);
  page->addChild(layer);
  EXPECT_EQ(at(150, 150), kRed);
  // The layer spans 100 to 300 across and 100 to 200 up; this probe and the next lie one unit
  // inside opposite corners.
  EXPECT_EQ(at(101, 101), kRed);
  EXPECT_EQ(at(299, 199), kRed);
  EXPECT_EQ(at(50, 150), kBlack);
  EXPECT_EQ(at(150, 205), kBlack);
  layer->setOpacity(128);
  // Over black, red at opacity 128 gives 255 * 128 / 255 = 128; the tolerance allows for rounding
  // in the blend.
  Color half = at(150, 150);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
}

TEST_F(RenderTest, SpriteIsDrawnScaledAtEveryFrameSize) {
  // The scales are 1, 0.5 and 0.75, yet the probes stay the same because they are in design units.
  for (auto [w, h] : {std::pair{1440, 2560}, std::pair{720, 1280}, std::pair{1080, 1920}}) {
    use(w, h);
    auto sprite = Sprite::create(picture("halves.png"));
    ASSERT_TRUE(sprite);
    sprite->setScale(4);  // 160 x 80 design pixels around the centre
    sprite->setPosition(720, 1280);
    page->addChild(sprite);
    // The sprite reaches 80 units to either side of x = 720 and 40 above and below y = 1280. The
    // probes at 85 and 45 are therefore 5 units outside.
    EXPECT_EQ(at(650, 1280), kRed) << w;
    EXPECT_EQ(at(790, 1280), kBlue) << w;
    EXPECT_EQ(at(720 - 85, 1280), kBlack) << w;
    EXPECT_EQ(at(720, 1280 + 45), kBlack) << w;
  }
}

TEST_F(RenderTest, NineSliceKeepsItsBordersAndStretchesTheCentre) {
  auto panel = NineSliceSprite::create(picture("panel.png"), {10, 10, 10, 10});
  ASSERT_TRUE(panel);
  panel->setAnchorPoint({0, 0});
  // The borders stay 10 wide while the centre grows to 280 x 80. Plain stretching would make the
  // left border 100 wide, and the probe at x = 112 would then read green instead of blue.
  panel->setContentSize({300, 100});
  panel->setPosition(100, 100);
  page->addChild(panel);
  struct Probe {
    float x, y;
    Color expected;
    const char* what;
  } probes[] = {
      {105, 150, kGreen, "left border"},     {395, 150, kGreen, "right border"},
      {250, 105, kGreen, "bottom border"},   {250, 195, kGreen, "top border"},
      {102, 198, kGreen, "top-left corner"}, {112, 150, kBlue, "centre just inside the border"},
      {250, 150, kBlue, "centre"},           {388, 188, kBlue, "centre near the far corner"},
      {95, 150, kBlack, "outside"},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.what;
}

TEST_F(RenderTest, MissingOrBrokenPicturesGiveNoSprite) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // sprite tries to read it.
  std::ofstream(dir_ / "broken.png") << "not a png";
  EXPECT_FALSE(Sprite::create(picture("broken.png")));
  EXPECT_FALSE(Sprite::create(picture("absent.png")));
  EXPECT_FALSE(NineSliceSprite::createWithCentreSquare(picture("absent.png")));
}

TEST_F(RenderTest, LabelGrowsWithItsTextAndWrapsAtItsWidth) {
  auto label = Label::create("Vorlane", 72);
  Size one = label->contentSize();
  // The text is measured with real fonts, whose widths differ between machines, so the checks use
  // loose bounds instead of exact sizes.
  EXPECT_GT(one.width, 72 * 2);
  EXPECT_GT(one.height, 72 * 0.9f);
  label->setText("Vorlane Vorlane");
  Size two = label->contentSize();
  EXPECT_GT(two.width, one.width * 1.8f);
  EXPECT_NEAR(two.height, one.height, 1);

  // Wide enough for one word but not for two, which forces the break at the space.
  label->setWrapWidth(one.width * 1.2f);
  Size wrapped = label->contentSize();
  EXPECT_LE(wrapped.width, one.width * 1.2f + 1);
  EXPECT_NEAR(wrapped.height, one.height * 2, 2) << "two lines";

  label->setBold(true);
  EXPECT_GE(label->contentSize().width, wrapped.width) << "bold is not narrower";

  auto chinese = Label::create("你好", 72);
  EXPECT_GT(chinese->contentSize().width, 72 * 1.5f) << "a CJK font was found";
}

TEST_F(RenderTest, LabelTextLandsInsideItsAlignedBox) {
  auto white = ColorLayer::create({255, 255, 255, 255});
  // The white background makes the dark glyphs countable, as an empty page would itself be black.
  page->addChild(white);
  auto label = Label::create("IIII", 100, {0, 0, 0, 255});
  label->setBoxSize({1000, 300});
  label->setAlignment(HAlign::Right, VAlign::Top);
  label->setAnchorPoint({0, 0});
  label->setPosition(200, 1000);
  page->addChild(label);
  renderer.render(frame);
  // Count dark pixels in the box's four quadrants: only the top-right one holds text.
  auto dark = [&](float x0, float y0, float x1, float y1) {
    // Takes a sample every second unit, so a quadrant of 500 x 150 gives 250 * 75 = 18750 samples.
    // Each at() asks for a render, but the scene is unchanged and is not drawn again.
    int n = 0;
    for (float y = y0; y < y1; y += 2)
      for (float x = x0; x < x1; x += 2)
        if (at(x, y).r < 100) ++n;
    return n;
  };
  // The box spans 200 to 1200 across and 1000 to 1300 up, so it divides at x = 700 and y = 1150.
  EXPECT_GT(dark(700, 1150, 1200, 1300), 50);
  EXPECT_EQ(dark(200, 1150, 700, 1300), 0);
  EXPECT_EQ(dark(200, 1000, 1200, 1150), 0);
}

TEST_F(RenderTest, AClippingNodeCutsItsSubtreeAtItsEdges) {
  auto window = Node::create();
  window->setContentSize({200, 200});
  window->setPosition(100, 100);
  window->setClipsChildren(true);
  page->addChild(window);
  auto content = ColorLayer::create(kRed, {600, 600});
  // In the page the content covers 0 to 600 and the window 100 to 300, so without the clip the
  // probes at 95 and 305 would be red.
  content->setPosition(-100, -100);
  content->setOpacity(200);  // drawn with a clip of its own inside the parent's clip
  window->addChild(content);
  EXPECT_GT(at(200, 200).r, 150);
  EXPECT_EQ(at(95, 200), kBlack);
  EXPECT_EQ(at(305, 200), kBlack);
  EXPECT_EQ(at(200, 305), kBlack);
  // Touches outside the clip do not reach the clipped content.
  int began = 0;
  auto l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return ++began, true; };
  content->addTouchListener(l);
  // This point lies inside the content's own rectangle, so the window's clip alone can keep the
  // touch away.
  engine.touchBegan({350, 350});
  engine.touchEnded({350, 350});
  EXPECT_EQ(began, 0);
  engine.touchBegan({150, 150});
  engine.touchEnded({150, 150});
  EXPECT_EQ(began, 1);
}

TEST_F(RenderTest, AnUnchangedSceneIsNotDrawnAgain) {
  auto layer = ColorLayer::create(kRed, {10, 10});
  page->addChild(layer);
  // render() returns whether it drew. The first call has new content and the second finds nothing
  // changed; passing true draws regardless.
  EXPECT_TRUE(renderer.render(frame));
  EXPECT_FALSE(renderer.render(frame));
  layer->setPosition(5, 5);
  EXPECT_TRUE(renderer.render(frame));
  layer->setPosition(5, 5);  // no real change
  EXPECT_FALSE(renderer.render(frame));
  EXPECT_TRUE(renderer.render(frame, true));
}

TEST_F(RenderTest, PicturesLoadAsynchronouslyAndArriveOnTheMainThread) {
  Ref<Texture> loaded, missing;
  bool loadedDone = false, missingDone = false;
  const auto mainId = std::this_thread::get_id();
  bool onMain = true;
  // The completions write to locals by reference, so the test waits for both before it goes on.
  renderer.pictures().loadAsync(picture("panel.png"), [&](Ref<Texture> t) {
    onMain = onMain && std::this_thread::get_id() == mainId;
    loaded = t;
    loadedDone = true;
  });
  renderer.pictures().loadAsync(picture("absent.png"), [&](Ref<Texture> t) {
    missing = t;
    missingDone = true;
  });
  EXPECT_FALSE(loadedDone) << "never called from inside loadAsync";
  // The deadline turns a lost completion into a failed check instead of an endless loop.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(loadedDone && missingDone) && std::chrono::steady_clock::now() < deadline) {
    engine.step(1.0f / 60);  // the frame loop drains the main-thread queue
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(loadedDone && missingDone);
  EXPECT_TRUE(onMain);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixelWidth(), 30);
  // A picture that cannot be loaded still completes, with an empty reference.
  EXPECT_FALSE(missing);
  // Now cached: a sprite gets the very same texture.
  auto sprite = Sprite::create(picture("panel.png"));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->frame().texture.get(), loaded.get());
}

// A picture decoded for a completion that never runs is freed with the completion (the leak
// checker of the sanitizer build tells), and one arriving after its cache has gone is dropped.
TEST_F(RenderTest, PicturesOfCompletionsThatNeverRunAreFreed) {
  for (bool drainAfterwards : {false, true}) {
    // Declared outside the block so that it outlives the cache while the finished picture still
    // waits in it.
    MainThreadQueue queue;
    bool called = false;
    {
      PictureCache cache(queue);
      cache.loadAsync(picture("panel.png"), [&](Ref<Texture>) { called = true; });
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // Waits for the decoded picture to be queued; the cache is then destroyed with the
      // completion still pending.
      while (queue.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_FALSE(queue.empty());
    }
    if (drainAfterwards) {
      // The entry does run and counts as one, but its cache is gone, so the callback is not
      // called. In the other round the queue is destroyed with the entry still in it.
      EXPECT_EQ(queue.drain(), 1u);
    }
    EXPECT_FALSE(called);
  }
}

TEST_F(RenderTest, FadeTransitionDarkensTowardsItsMiddle) {
  auto red = ColorLayer::create(kRed);
  page->addChild(red);
  auto next = Scene::create();
  next->addChild(ColorLayer::create(kBlue));
  engine.pages().push(next, PageTransition::fade(1.0f));
  // The first half of the fade takes red down to black at 0.5 s, so a quarter of the way leaves
  // half of it: 255 * 0.5, about 128. At 0.75 s the blue page has come back up by the same amount.
  engine.advance(0.25);
  Color quarter = at(10, 10);
  EXPECT_NEAR(quarter.r, 128, 3);
  engine.advance(0.5);
  Color threeQuarters = at(10, 10);
  EXPECT_NEAR(threeQuarters.b, 128, 3);
  engine.advance(0.25);
  EXPECT_EQ(at(10, 10), kBlue);
}

TEST(Frame, WritesAPngAndReportsAnUnwritablePath) {
  Frame frame(8, 4);
  const vorlane::testing::ScratchDir scratch;
  const auto path = scratch / "frame.png";
  ASSERT_EQ(frame.writePng(path.string()), "");
  // Reading the file back with Cairo shows that a real PNG of the frame's width was written.
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(back), 8);
  cairo_surface_destroy(back);
  fs::remove(path);
  EXPECT_NE(frame.writePng("/nonexistent/dir/shot.png"), "");
}

}  // namespace
}  // namespace vorlane::engine
