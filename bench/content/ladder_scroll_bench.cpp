// Frame time of the stage ladder scrolling from stage 1 to stage 15000, offscreen at
// 1080 x 1920 with the built pictures: each frame moves the ladder on, lets the list reuse
// and refill its rows, and draws the whole frame. Goal: at most 4 ms a frame on one core,
// so the scroll holds 60 frames a second with room to spare.
//
//   build/content_ladder_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/GuankaList.h"
#include "engine/core/Engine.h"
#include "engine/core/FileAccess.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/services/PreferenceStore.h"
#include "online/ScoreUtility.h"
#include "shell/LocalizableUtil.h"
#include "storage/FcUserDefault.h"

namespace {

using namespace vorlane;
using namespace vorlane::engine;

constexpr int kWidth = 1080, kHeight = 1920;

// `step` design pixels a frame: a steady drag (40), a fast fling (400), and a row a frame
// (2560), where every frame refills a row and the whole ladder passes in 3000 frames.
void BM_LadderScroll(benchmark::State& state) {
  const float step = static_cast<float>(state.range(0));
  FileAccess::shared().setResourceRoot(std::filesystem::path(VORLANE_BINARY_DIR) / "assets");
  PreferenceStore store;
  FcUserDefault::useStore(&store);
  Engine engine;
  engine.setFrameSize(kWidth, kHeight);
  Renderer renderer(engine);
  Frame frame(kWidth, kHeight);
  LocalizableUtil::getInstance()->updateWithLanguage(2);

  Ref<Scene> scene = GuankaList::createScene(nullptr);
  engine.pages().run(scene);
  auto* ladder = dynamic_cast<GuankaList*>(scene->children().front().get());
  if (!ladder) {
    state.SkipWithError("the ladder could not be built (are the assets built?)");
    return;
  }
  TableView& list = ladder->listView();
  for (int i = 0; i < 5; ++i) {  // warm the picture and text caches
    engine.step(1.0f / 60);
    renderer.render(frame);
  }
  long frames = 0, drawn = 0, laps = 0;
  for (auto _ : state) {
    // From the bottom (stage 1) up to the top (stage 15000), then round again.
    float y = list.contentOffset().y - step;
    if (y < list.minOffset().y) {
      y = 0;
      ++laps;
    }
    list.setContentOffset({0, y});
    engine.step(1.0f / 60);
    if (renderer.render(frame)) ++drawn;
    benchmark::DoNotOptimize(frame.data());
    ++frames;
  }
  // Every frame moved the ladder, so every frame must have been drawn again.
  state.counters["drawn"] = frames > 0 ? static_cast<double>(drawn) / static_cast<double>(frames) : 0;
  state.counters["rows_in_tree"] = static_cast<double>(list.container().children().size());
  state.counters["laps"] = static_cast<double>(laps);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  engine.pages().run(Scene::create());
  ScoreUtility::releaseInstance();
  FcUserDefault::useStore(nullptr);
}
BENCHMARK(BM_LadderScroll)->Arg(40)->Arg(400)->Arg(2560)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
