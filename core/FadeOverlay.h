#pragma once
// The full-window black veil drawn over every scene at scene switches.

enum class FadeMode : int { Idle = 0, ToBlack = 1, FromBlack = 2 };

class FadeOverlay {
public:
    static constexpr float toBlackSpeed = 8.0f;  // alpha per second
    static constexpr float fromBlackSpeed = 1.5f;
    static constexpr float maxStep = 1.0f / 24.0f;  // a fade never takes fewer than 24 frames

    float speed = 0;
    float alpha = 0;  // 0 clear, 1 black
    FadeMode mode = FadeMode::Idle;

    void startFadeToBlack();
    void startFadeFromBlack();
    // Advances the veil; once per frame, in the shell's update.
    void update();
    // The veil as update() left it; once per frame, after the scene and before the pause menu.
    void draw();
};

FadeOverlay& getFadeOverlay();
