#include "core/OptionsPanel.h"

float optionsLastVolume = 1;
bool optionsPrevLeftDown = false;
MultiHandleSlider pauseVolumeSlider;
MultiHandleSlider titleVolumeSlider;
ofImage optionsBackImage;
ofImage optionsVolumeLabel;
ofImage optionsFullScreenLabel;
ofImage optionsBoxImage;

OptionsPanel& getOptionsPanel() {
    static OptionsPanel panel;
    return panel;
}

void OptionsPanel::setup() {}
void OptionsPanel::layout() {}
void OptionsPanel::drawInPauseMenu() {}
bool OptionsPanel::drawInTitleMenu() { return false; }
bool OptionsPanel::drawButton(float, float, int) { return false; }
