// Frame cost of the kit itself: one frame through kit::stepFrame with the game switched off, on
// the harness's virtual window, so the figure is the floor under every game frame.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "kit/harness.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    bench::runGame(false);
    for (auto _ : state) bench::stepFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace bench {
void registerSceneBenchmarks();
}

// The benchmarks' one main: it also ends the harness run, which removes its temporary folder.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::registerSceneBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kit::harness::finish();
    return 0;
}
