// One reveal build at the default window (N = 205), stage by stage, and the flood-fill stage
// alone at several image sizes. Each GL stage waits for its drawing to finish, so its time is its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_kit.h"
#include "core/PatternRenderer.h"
#include "core/PatternRecipe.h"
#include "kit/of.h"

namespace {

constexpr int windowH = bench::windowH;
constexpr int builder = 14;  // chapter 4 level 5: a ring, the centre and the outside

// The arms chapter 4 level 5 measures, about 0.24 H in all.
PatternArms typicalArms() {
    const float unit = 0.04f * windowH;
    PatternArms arms;
    arms.turn3 = 12;
    arms.turn2 = 4;
    arms.lengths[0] = 3 * unit;
    arms.lengths[1] = 2 * unit;
    arms.lengths[2] = unit;
    arms.startAngle = patternRecipe(builder).startAngle;
    return arms;
}

PatternRenderer& preparedRenderer() {
    bench::startKit();
    ofEnableAlphaBlending();
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    renderer.radius = 6 * 0.04f * windowH / 0.9f;
    return renderer;
}

void BM_WholeBuild(benchmark::State& state) {
    PatternRenderer& renderer = preparedRenderer();
    const float unit = 0.04f * windowH;
    for (auto _ : state) {
        renderer.buildPattern14(12, 4, 3 * unit, 2 * unit, unit);
        kit::finishDrawing();
    }
    state.counters["N"] = renderer.size;
}
BENCHMARK(BM_WholeBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

enum Stage { Mask, Line, ReadBack, Fill, Upload, Preview };

void BM_BuildStage(benchmark::State& state) {
    PatternRenderer& renderer = preparedRenderer();
    const PatternRecipe& recipe = patternRecipe(builder);
    const PatternArms arms = typicalArms();
    const Stage stage = Stage(state.range(0));
    // The fill works on a read-back made once; every run starts from the same pixels.
    drawPatternLine(renderer, recipe, arms);
    readPatternBack(renderer);
    const ofPixels lineOnly = patternPixels;
    for (auto _ : state) {
        switch (stage) {
        case Mask: drawPatternMask(renderer, recipe, arms); break;
        case Line: drawPatternLine(renderer, recipe, arms); break;
        case ReadBack: readPatternBack(renderer); break;
        case Fill:
            state.PauseTiming();
            patternPixels = lineOnly;
            state.ResumeTiming();
            colourPattern(recipe, arms);
            break;
        case Upload: uploadPatternImage(renderer); break;
        case Preview: drawPatternPreview(renderer, recipe, arms); break;
        }
        kit::finishDrawing();
    }
    ofEnableArbTex();
}
BENCHMARK(BM_BuildStage)
    ->ArgName("stage(0 mask,1 line,2 readback,3 fill,4 upload,5 preview)")
    ->DenseRange(Mask, Preview)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The fill stage at other image sizes: the line is traced into a buffer of that size.
void BM_FillAtSize(benchmark::State& state) {
    PatternRenderer& renderer = preparedRenderer();
    const int n = int(state.range(0));
    renderer.size = n;
    renderer.imageFbo.allocate(n, n, GL_RGBA, 0);
    const PatternRecipe& recipe = patternRecipe(builder);
    const PatternArms arms = typicalArms();
    drawPatternLine(renderer, recipe, arms);
    readPatternBack(renderer);
    const ofPixels lineOnly = patternPixels;
    for (auto _ : state) {
        state.PauseTiming();
        patternPixels = lineOnly;
        state.ResumeTiming();
        colourPattern(recipe, arms);
    }
    renderer.setup();
}
BENCHMARK(BM_FillAtSize)->ArgName("N")->Arg(200)->Arg(205)->Arg(250)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
