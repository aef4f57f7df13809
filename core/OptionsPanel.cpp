#include "core/OptionsPanel.h"
#include <cmath>
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "core/SoundBank.h"

namespace {

// One row per layout: the pause menu's and the title menu's.
struct PanelLayout {
    double sliderY, sliderHalfLength;
    bool smallCaps;
    double backY;
    double boxX, boxY;
    double volumeLabelY;
    double fullScreenLabelX, fullScreenLabelY;
    double labelWidth, labelHeight;
};
constexpr PanelLayout pauseLayout{0.4, 0.1, false, 0.14, 0.08, 0.015, -0.14, -0.04, 0.02, 0.24, 0.04};
constexpr PanelLayout titleLayout{0.512, 0.08, true, 0.1, 0.06, -0.07, -0.02, -0.023, -0.065, 0.192, 0.032};

constexpr double backHalfWidth = 0.12, buttonHalfHeight = 0.02, boxHalfSize = 0.02;
constexpr double hoverScale = 2.05, restScale = 2;
constexpr double boxFillSize = 0.021;
const ofColor hoverTint(100, 200, 250);
const ofColor white(255, 255, 255, 255);

void setUpSlider(MultiHandleSlider& slider, const PanelLayout& l, int W, int H) {
    slider.setup(W / 2.0f, int(l.sliderY * H), float(l.sliderHalfLength * H));
    slider.colors[0] = white;
}

void placeHandle(MultiHandleSlider& slider, float fraction) {
    slider.handles[0].x = (1 - fraction) * slider.trackLeft + fraction * slider.trackRight;
}

float volumeFromSlider(const MultiHandleSlider& slider) {
    return slider.value[0] * OptionsPanel::volumeSpan + OptionsPanel::minVolume;
}

void drawImageQuad(ofImage& image, float x, float y, float w, float h) {
    image.bind();
    DrawHelper::drawQuad(x, y, w, h, 1, 1);
    image.unbind();
}

}  // namespace

void OptionsPanel::drawLabels(bool inTitleMenu, float W, float H) {
    const PanelLayout& l = inTitleMenu ? titleLayout : pauseLayout;
    ofSetColor(white);
    const float w = float(l.labelWidth * H), h = float(l.labelHeight * H);
    drawImageQuad(volumeLabel, W / 2, float(H / 2 + l.volumeLabelY * H), w, h);
    drawImageQuad(fullScreenLabel, float(W / 2 + l.fullScreenLabelX * H), float(H / 2 + l.fullScreenLabelY * H), w, h);
}

OptionsPanel& getOptionsPanel() {
    static OptionsPanel panel;
    return panel;
}

void OptionsPanel::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    open = false;
    closedUnseen = false;
    setUpSlider(pauseVolumeSlider, pauseLayout, width, height);
    placeHandle(pauseVolumeSlider, 1);
    setUpSlider(titleVolumeSlider, titleLayout, width, height);
    placeHandle(titleVolumeSlider, 1);

    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    backImage.loadImage("InGameMenu/6.png");
    volumeLabel.loadImage("InGameMenu/7.png");
    fullScreenLabel.loadImage("InGameMenu/8.png");
    boxImage.loadImage("InGameMenu/9.png");
    if (arbTexWasOn) ofEnableArbTex();

    fullScreen = height == ofGetScreenHeight() && width == ofGetScreenWidth();
    volume = 1;
    lastVolume = 1;
}

void OptionsPanel::layout() {
    width = ofGetWidth();
    height = ofGetHeight();
    setUpSlider(pauseVolumeSlider, pauseLayout, width, height);
    setUpSlider(titleVolumeSlider, titleLayout, width, height);
    const float v = (volume - minVolume) / volumeSpan;
    placeHandle(pauseVolumeSlider, v);
    placeHandle(titleVolumeSlider, v);
    volume = v * volumeSpan + minVolume;
}

void OptionsPanel::close() {
    open = false;
    closedUnseen = true;
}

// A button acts on the release of a press the panel itself saw begin: one held down while the
// panel was not shown, or released over it after it reappears, is not a click on it.
void OptionsPanel::beginInput() {
    const bool held = getInputState().leftDown;
    const long frame = kit::frameNumber();
    if (lastDrawnFrame != frame - 1) {
        prevLeftDown = held;
        pressArmed = false;
    }
    if (held && !prevLeftDown) pressArmed = true;
    lastDrawnFrame = frame;
}

void OptionsPanel::endInput() {
    const bool held = getInputState().leftDown;
    if (!held) pressArmed = false;
    prevLeftDown = held;
}

void OptionsPanel::drawInPauseMenu() {
    beginInput();
    width = ofGetWidth();
    height = ofGetHeight();
    ofSetColor(white);
    pauseVolumeSlider.update(1, 0);
    pauseVolumeSlider.draw(1, 0, pauseLayout.smallCaps);
    float W = float(width), H = float(height);
    if (drawButton(W / 2, float(H / 2 + pauseLayout.backY * H), BackButton)) close();
    if (drawButton(float(W / 2 + pauseLayout.boxX * H), float(H / 2 + pauseLayout.boxY * H), CheckBox)) {
        fullScreen = !fullScreen;
        ofSetFullscreen(fullScreen);  // resizes at once: layout() runs inside this call
    }
    volume = volumeFromSlider(pauseVolumeSlider);
    if (volume != lastVolume) getSoundBank().scaleVolumes(volume / lastVolume);
    W = float(width);
    H = float(height);
    drawLabels(false, W, H);
    lastVolume = volume;
    endInput();
}

bool OptionsPanel::updateInTitleMenu() {
    beginInput();
    width = ofGetWidth();
    height = ofGetHeight();
    titleVolumeSlider.update(1, 0);
    const float W = float(width), H = float(height);
    if (buttonClicked(W / 2, float(H / 2 + titleLayout.backY * H), BackButton)) {
        close();
        endInput();
        return true;
    }
    if (buttonClicked(float(W / 2 + titleLayout.boxX * H), float(H / 2 + titleLayout.boxY * H), CheckBox)) {
        fullScreen = !fullScreen;
        ofSetFullscreen(fullScreen);  // resizes at once: layout() runs inside this call
    }
    volume = volumeFromSlider(titleVolumeSlider);
    if (volume != lastVolume) {
        getSoundBank().scaleVolumes(volume / lastVolume);
        // The pause menu's slider follows, so both show the one volume.
        const float fraction = (titleVolumeSlider.handles[0].x - titleVolumeSlider.trackLeft) /
                               (titleVolumeSlider.trackRight - titleVolumeSlider.trackLeft);
        pauseVolumeSlider.handles[0].x =
            pauseVolumeSlider.trackLeft + fraction * (pauseVolumeSlider.trackRight - pauseVolumeSlider.trackLeft);
    }
    lastVolume = volume;
    endInput();
    return false;
}

void OptionsPanel::drawInTitleMenu() {
    const float W = float(width), H = float(height);
    ofSetColor(white);
    titleVolumeSlider.draw(1, 0, titleLayout.smallCaps);
    paintButton(W / 2, float(H / 2 + titleLayout.backY * H), BackButton);
    paintButton(float(W / 2 + titleLayout.boxX * H), float(H / 2 + titleLayout.boxY * H), CheckBox);
    drawLabels(true, W, H);
}

bool OptionsPanel::drawButton(float x, float y, int type) {
    paintButton(x, y, type);
    return buttonClicked(x, y, type);
}

bool OptionsPanel::buttonHovered(float x, float y, int type) const {
    if (type != BackButton && type != CheckBox) return false;
    const float H = float(height);
    const int bw = int((type == BackButton ? backHalfWidth : boxHalfSize) * H);
    const int bh = int((type == BackButton ? buttonHalfHeight : boxHalfSize) * H);
    const InputState& input = getInputState();
    return std::abs(input.mouseX - x) < bw && std::abs(input.mouseY - y) < bh;
}

// Acts on the release of the left button over it.
bool OptionsPanel::buttonClicked(float x, float y, int type) const {
    return buttonHovered(x, y, type) && pressArmed && prevLeftDown && !getInputState().leftDown;
}

void OptionsPanel::paintButton(float x, float y, int type) {
    if (type != BackButton && type != CheckBox) return;
    const float H = float(height);
    const int bw = int((type == BackButton ? backHalfWidth : boxHalfSize) * H);
    const int bh = int((type == BackButton ? buttonHalfHeight : boxHalfSize) * H);
    ofImage& image = type == BackButton ? backImage : boxImage;
    const bool hovered = buttonHovered(x, y, type);
    const ofColor& tint = hovered ? hoverTint : white;
    const double scale = hovered ? hoverScale : restScale;
    ofSetColor(tint);
    drawImageQuad(image, x, y, float(scale * bw), float(scale * bh));
    if (type == CheckBox && fullScreen) {
        const float fill = float(boxFillSize * H);
        DrawHelper::drawQuad(x, y, fill, fill, 1, 1);
    }
}
