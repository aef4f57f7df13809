#pragma once
// Master volume and full screen, shown inside the pause menu and the title menu.
#include "core/FrameChange.h"
#include "core/Sliders.h"
#include "kit/of.h"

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
    bool prevLeftDown = false;  // the left button at the end of the panel's last input
    bool pressArmed = false;    // a press began while the panel was shown
    long lastInputFrame = -1;   // the last frame the panel took input in, in either layout
    ofImage backImage;
    ofImage volumeLabel;
    ofImage fullScreenLabel;
    ofImage boxImage;

    // What the pause layout's picture is drawn from, for a window of one size.
    struct Look {
        float handleX = 0;
        bool backHovered = false, boxHovered = false, fullScreen = false;
        bool operator==(const Look&) const = default;
    };

    void setup();
    void layout();
    // Back to the menu beneath, as its Back button or Escape does.
    void close();
    // Each layout's input, volume and full screen, in the update of the menu it shows in (true in
    // the frame its Back is clicked), and its picture, in that menu's draw.
    bool updateInPauseMenu();
    void drawInPauseMenu();
    bool updateInTitleMenu();
    void drawInTitleMenu();
    Look lookInPauseMenu() const;
    // Where the pause layout's picture of `to` differs from that of `from`, at one window size.
    FrameChange changeInPauseMenu(const Look& from, const Look& to) const;
    enum ButtonType : int { BackButton = 1, CheckBox = 2 };

private:
    // One layout's halves: the pause menu's, or the title menu's.
    bool updateIn(bool inTitleMenu);
    void drawIn(bool inTitleMenu);
    void beginInput();
    void endInput();
    void drawLabels(bool inTitleMenu, float W, float H);
    ofVec2f buttonCentre(bool inTitleMenu, int type) const;
    bool buttonHovered(ofVec2f centre, int type) const;
    // The box a button's picture can reach, hovered or not.
    FrameChange buttonReach(ofVec2f centre, int type) const;
    void paintButton(ofVec2f centre, int type);
};

OptionsPanel& getOptionsPanel();
