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
    // Set whenever the panel closes (its Back, or Escape in the pause menu); read and cleared by
    // the shell, which then keeps the menu beneath from taking presses for a while.
    bool closedUnseen = false;
    int width = 0;
    int height = 0;

    // One slider per layout; both always show the one volume.
    MultiHandleSlider pauseVolumeSlider;
    MultiHandleSlider titleVolumeSlider;
    float lastVolume = 1;       // the volume the sound bank was last scaled to
    bool prevLeftDown = false;  // the left button at the end of the panel's last drawing
    bool pressArmed = false;    // a press began while the panel was shown
    long lastDrawnFrame = -1;   // the last frame the panel took input in, in either layout
    ofImage backImage;
    ofImage volumeLabel;
    ofImage fullScreenLabel;
    ofImage boxImage;

    void setup();
    void layout();
    // Back to the menu beneath, as its Back button or Escape does.
    void close();
    void drawInPauseMenu();
    // The title's layout: its input in the title's update (true in the frame its back button is
    // clicked), its picture in the title's draw.
    bool updateInTitleMenu();
    void drawInTitleMenu();
    enum ButtonType : int { BackButton = 1, CheckBox = 2 };
    bool drawButton(float x, float y, int type);

private:
    // drawButton's two halves: its picture, and whether it was clicked in this frame.
    void paintButton(float x, float y, int type);
    bool buttonHovered(float x, float y, int type) const;
    bool buttonClicked(float x, float y, int type) const;
    void beginInput();
    void endInput();
    void drawLabels(bool inTitleMenu, float W, float H);
};

OptionsPanel& getOptionsPanel();
