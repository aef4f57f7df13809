// Frame cost of the kit itself: one frame through kit::stepFrame with an app that does nothing,
// on the harness's virtual window, so the figure is the floor under every game frame.
#include <benchmark/benchmark.h>

#include "kit/harness.h"
#include "kit/of.h"

namespace {

class EmptyApp : public ofBaseApp {};

// The kit holds one window and one app per process: whichever benchmark starts it first,
// the others step the same run.
void startKitOnce() {
    if (kit::harness::active()) return;
    kit::harness::configure(kit::harness::Options{});
    ofSetupOpenGL(1343, 756, OF_WINDOW);
    ofRunApp(new EmptyApp);
}

void BM_EmptyFrame(benchmark::State& state) {
    startKitOnce();
    for (auto _ : state) benchmark::DoNotOptimize(kit::harness::step(1));
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks' one main: it also ends the harness run, which removes its temporary folder.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kit::harness::finish();
    return 0;
}
