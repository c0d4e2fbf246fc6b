// The multi-line text field with the renderer's real text measurement: one keystroke in a
// feedback text of the largest size the server takes (8 KiB), as words and as Chinese, in the
// feedback page's field (1312 x 552 design pixels, font size 60).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/TextEditor.h"
#include "engine/render/Renderer.h"

namespace {

using namespace vorlane::engine;

void typeIntoFullField(benchmark::State& state, const std::string& unit) {
  Engine engine;
  engine.setFrameSize(1080, 1920);
  Renderer renderer(engine);  // the text measurement the game uses
  auto page = Scene::create();
  engine.pages().run(page);
  auto field = TextEditor::create({1312, 552}, 60);
  page->addChild(field);
  std::string text;
  while (text.size() + unit.size() <= 8 * 1024 - 64) text += unit;
  field->setValue(text);
  field->beginEditing();
  field->setCaret(text.size() / 2);
  for (auto _ : state) {
    field->insertText("x");
    field->deleteBackward();
  }
  state.counters["lines"] = static_cast<double>(field->lines().size());
}

void BM_KeystrokeInWords(benchmark::State& state) { typeIntoFullField(state, "word "); }
void BM_KeystrokeInChinese(benchmark::State& state) { typeIntoFullField(state, "反馈"); }

BENCHMARK(BM_KeystrokeInWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInChinese)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
