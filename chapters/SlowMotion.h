#pragma once
// Slow motion, shared by the chapters whose mechanisms keep running: while the right button or
// Ctrl is held, and the screen allows it, the mechanism's rates are scaled down.
#include "core/InputState.h"

// The factor each chapter slows its mechanism by.
constexpr float slowMotionChapters3And6 = 0.1f;
constexpr float slowMotionChapters4And5 = 0.05f;

// The rate factor of this frame: slowRate while asked for and allowed, else 1.
inline float slowMotionSpeed(float slowRate, bool allowed) {
    const InputState& input = getInputState();
    return allowed && (input.ctrlDown || input.rightDown) ? slowRate : 1.0f;
}
