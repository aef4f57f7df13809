#pragma once
// Master volume and full screen, shown inside the pause menu and the title menu.
#include "kit/of.h"
#include "core/Sliders.h"

class OptionsPanel {
public:
    static constexpr float minVolume = 0.001f;
    static constexpr float volumeSpan = 0.99f;  // volume = slider value x 0.99 + 0.001

    float volume = 1;
    bool fullScreen = false;
    bool open = false;
    int width = 0;
    int height = 0;

    void setup();
    void layout();
    void drawInPauseMenu();
    bool drawInTitleMenu();  // true in the frame its back button is clicked
    enum ButtonType : int { BackButton = 1, CheckBox = 2 };
    bool drawButton(float x, float y, int type);

private:
    void beginInput();
    void endInput();
};

OptionsPanel& getOptionsPanel();

extern float optionsLastVolume;
extern bool optionsPrevLeftDown;
extern bool optionsPressArmed;  // a press began while the panel was shown
extern MultiHandleSlider pauseVolumeSlider;
extern MultiHandleSlider titleVolumeSlider;
extern ofImage optionsBackImage;
extern ofImage optionsVolumeLabel;
extern ofImage optionsFullScreenLabel;
extern ofImage optionsBoxImage;
