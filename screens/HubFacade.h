#pragma once
// The six facade parts: locked or open, the current chapter's part revealed through its
// windows, the hovered part lit.

// One frame of a part's reveal: the current chapter's part rises to exactly 1 at 1 per second,
// every other part falls to exactly 0 (a value may stand just past its end for one frame).
float advanceReveal(float reveal, bool current, float dt);

// The size factor of copy j (0..9) of the fan of window copies that contracts onto the current
// part as it reveals.
float revealFanScale(int j, float reveal);
constexpr int revealFanCopies = 10;
