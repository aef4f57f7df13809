#pragma once
// The hub's frame: the intro clock and the fades of its timeline.

// Intro time from the elapsed time: it runs to 3 s and then goes on from 9 s, so the stretch
// in between is never seen.
float introClock(float elapsed, float introStart);

// The scene fade past which the pause menu may open.
constexpr float pauseAllowedAbove = 252;
