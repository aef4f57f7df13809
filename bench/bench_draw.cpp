// 10,000 thick segments in one pass, the load of the busiest curve tracers, drawn into a
// window-sized multisampled buffer so the figure does not depend on the other benchmarks' app.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "core/DrawHelper.h"
#include "kit/of.h"

namespace {

constexpr int samples = 4;  // as the window has
constexpr int segmentsPerPass = 10000;

void drawSegments(int count) {
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 100) * 13, y = float(i / 100) * 7;
        DrawHelper::drawSegment(x, y, x + 11, y + 5, 1.5f);
    }
}

void BM_DrawSegmentPass(benchmark::State& state) {
    bench::startKit();
    const int count = int(state.range(0));
    ofFbo target;
    target.allocate(bench::windowW, bench::windowH, GL_RGBA, samples);
    for (auto _ : state) {
        target.begin();
        ofSetColor(255, 255, 255, 255);
        drawSegments(count);
        target.end();
        kit::finishDrawing();  // the rasterising counts, not only the submission
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawSegmentPass)->Arg(0)->Arg(segmentsPerPass)->Unit(benchmark::kMillisecond);

}  // namespace
