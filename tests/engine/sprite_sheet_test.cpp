/*
 * Feeds one scratch file with a run of JSON texts and loads each into the shared frame cache,
 * first a good sheet and then broken ones. Frames from the good load must still be there after
 * every failure. Because the cache outlives the test, it is cleared at both ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "support/ScratchDir.h"

namespace vorlane::engine {
namespace {

namespace fs = std::filesystem;

TEST(SpriteSheet, ReadsFramesAndRefusesBadDescriptionsWithoutChangingTheCache) {
  testing::EngineFixture f;
  SpriteFrameCache& cache = SpriteFrameCache::shared();
  cache.clear();
  const vorlane::testing::ScratchDir scratch;
  const fs::path file = scratch / "sheet.json";
  auto load = [&](const std::string& json) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // addSheet reads it.
    std::ofstream(file) << json;
    return cache.addSheet(file.string());
  };

  // An empty string means success; a failure returns its message.
  ASSERT_EQ(load(R"({"image": "pic_64x32.png", "frames": {"a": [0, 0, 32, 32], "b": [32, 0, 32, 16]}})"), "");
  SpriteFrame b = cache.frame("b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b.rect, (Rect{32, 0, 32, 16}));
  auto sprite = Sprite::createWithFrameName("b");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->contentSize(), (Size{32, 16}));
  EXPECT_FALSE(Sprite::createWithFrameName("nope"));

  // In the last entry frame c would reach 40 + 32 = 72, past a width of 64, while "ok" is valid by
  // itself.
  struct Bad {
    const char* json;
    const char* reason;
  } bad[] = {
      {"{not json", "not a JSON object"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"frames": {}})", "needs \"image\" and \"frames\""},
      {R"({"image": "missing.png", "frames": {}})", "cannot load missing.png"},
      {R"({"image": "pic_64x32.png", "frames": {"c": [0, 0, 32]}})", "frame c is not [x, y, w, h]"},
      {R"({"image": "pic_64x32.png", "frames": {"c": [0, 0, "w", 1]}})", "frame c has a non-number"},
      {R"({"image": "pic_64x32.png", "frames": {"ok": [0, 0, 1, 1], "c": [40, 0, 32, 32]}})",
       "frame c lies outside the picture"},
  };
  for (const auto& c : bad) {
    std::string error = load(c.json);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
  EXPECT_FALSE(cache.frame("ok")) << "a sheet with an error adds none of its frames";
  EXPECT_TRUE(cache.frame("a"));

  // A file that is gone has to be reported as an error too.
  fs::remove(file);
  EXPECT_NE(cache.addSheet(file.string()), "");
  cache.clear();
}

}  // namespace
}  // namespace vorlane::engine
