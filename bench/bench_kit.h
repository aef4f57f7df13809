#pragma once
// The one kit run of the benchmark process: the harness's virtual window at the game's default
// size, with the game's application behind a switch, so that an empty frame and the game's
// scenes are measured in the same run, on the same window.
namespace bench {

constexpr int windowW = 1343, windowH = 756;  // the game's window on a 1920 x 1080 desktop

// Opens the window and sets the game up; later calls do nothing.
void startKit();

// While the game is switched off, a frame is the kit's own work alone and a clear of the
// window: dispatch, clear, present. Switching it on the first time runs the game's loading frames.
void runGame(bool on);

// One frame, waited for until the rasteriser has finished it.
void stepFrame();

}  // namespace bench
