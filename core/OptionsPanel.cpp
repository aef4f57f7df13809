/*
 * Runs one volume and one full-screen switch through two layouts, each with its own slider and
 * with sizes taken from the window height. An update notes the button's state, moves the shown
 * slider, tests for clicks, passes a changed volume to the sound bank and then stores the button's
 * state for the next frame. Drawing uses the same button centres and hover test as the update, so
 * what lights up is what can be clicked. A snapshot of the pause layout can be compared with
 * another to find the boxes that need redrawing.
 */
#include "core/OptionsPanel.h"
#include <cmath>
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "core/SoundBank.h"

namespace {

// One row per layout: the pause menu's and the title menu's.
struct PanelLayout {
    // Everything here is a fraction of the window height, horizontal measures included, so the
    // panel keeps its shape at any window width. sliderY counts from the top of the window; the
    // button and label positions count from its centre.
    double sliderY, sliderHalfLength;
    bool smallCaps;
    double backY;
    double boxX, boxY;
    double volumeLabelY;
    double fullScreenLabelX, fullScreenLabelY;
    double labelWidth, labelHeight;
};
// In a window 1000 high the pause slider lies at y = 400 and reaches 100 to each side, and Back is
// centred at 500 + 140 = 640.
constexpr PanelLayout pauseLayout{0.4, 0.1, false, 0.14, 0.08, 0.015, -0.14, -0.04, 0.02, 0.24, 0.04};
constexpr PanelLayout titleLayout{0.512, 0.08, true, 0.1, 0.06, -0.07, -0.02, -0.023, -0.065, 0.192, 0.032};

constexpr double backHalfWidth = 0.12, buttonHalfHeight = 0.02, boxHalfSize = 0.02;
// Applied to half sizes, so 2 gives the full picture and 2.05 one that is 2.5% larger.
constexpr double hoverScale = 2.05, restScale = 2;
constexpr double boxFillSize = 0.021;
const ofColor hoverTint(100, 200, 250);
const ofColor white(255, 255, 255, 255);

const PanelLayout& layoutOf(bool inTitleMenu) { return inTitleMenu ? titleLayout : pauseLayout; }

// Where the handle stands along its track, 0 at the left end.
float handleFraction(const MultiHandleSlider& slider) {
    // The inverse of placeHandle.
    return (slider.handles[0].x - slider.trackLeft) / (slider.trackRight - slider.trackLeft);
}

// The track moves with the window, so both callers place the handle again afterwards.
void setUpSlider(MultiHandleSlider& slider, const PanelLayout& l, int W, int H) {
    slider.setup(W / 2.0f, int(l.sliderY * H), float(l.sliderHalfLength * H));
    slider.colors[0] = white;
}

void placeHandle(MultiHandleSlider& slider, float fraction) {
    slider.handles[0].x = (1 - fraction) * slider.trackLeft + fraction * slider.trackRight;
}

// Slider values 0 to 1 give 0.001 to 0.991. The volume must stay above zero because updateIn
// divides by the previous one.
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
    const PanelLayout& l = layoutOf(inTitleMenu);
    // drawIn paints the buttons first, and a hovered one leaves its tint set, which would colour
    // the labels.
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

    // The images are drawn with texture coordinates up to 1, which suit plain 2D textures and not
    // rectangle ones, addressed in pixels. The setting is put back for whatever is loaded next.
    const bool arbTexWasOn = kit::usingArbTex();
    ofDisableArbTex();
    backImage.loadImage("InGameMenu/6.png");
    volumeLabel.loadImage("InGameMenu/7.png");
    fullScreenLabel.loadImage("InGameMenu/8.png");
    boxImage.loadImage("InGameMenu/9.png");
    if (arbTexWasOn) ofEnableArbTex();

    // Full screen is inferred from the window being exactly as large as the screen.
    fullScreen = height == ofGetScreenHeight() && width == ofGetScreenWidth();
    volume = 1;
    lastVolume = 1;
}

void OptionsPanel::layout() {
    width = ofGetWidth();
    height = ofGetHeight();
    setUpSlider(pauseVolumeSlider, pauseLayout, width, height);
    setUpSlider(titleVolumeSlider, titleLayout, width, height);
    // The volume is the lasting value: both handles are placed again from it on the new tracks.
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
    // A gap in the frame numbers means the panel was away. With input last taken in frame 10 and
    // now in 14, a button already down is recorded as the previous state, so it does not look like
    // a new press.
    if (lastInputFrame != frame - 1) {
        prevLeftDown = held;
        pressArmed = false;
    }
    if (held && !prevLeftDown) pressArmed = true;
    lastInputFrame = frame;
}

// Must follow the click tests, which need the armed press and the previous state that this
// overwrites.
void OptionsPanel::endInput() {
    const bool held = getInputState().leftDown;
    if (!held) pressArmed = false;
    prevLeftDown = held;
}

bool OptionsPanel::updateIn(bool inTitleMenu) {
    beginInput();
    width = ofGetWidth();
    height = ofGetHeight();
    MultiHandleSlider& slider = inTitleMenu ? titleVolumeSlider : pauseVolumeSlider;
    MultiHandleSlider& other = inTitleMenu ? pauseVolumeSlider : titleVolumeSlider;
    slider.update(1, 0);
    // Acts on the release of the left button over it.
    const auto clicked = [&](int type) {
        // True in one frame only: the button was down at the end of the last input, is up now, and
        // its press was armed.
        return buttonHovered(buttonCentre(inTitleMenu, type), type) && pressArmed && prevLeftDown &&
               !getInputState().leftDown;
    };
    const bool back = clicked(BackButton);
    if (back) {
        // Back is tested first and excludes the check box, so one release does one thing.
        close();
    } else if (clicked(CheckBox)) {
        fullScreen = !fullScreen;
        ofSetFullscreen(fullScreen);  // resizes at once: layout() runs inside this call
        width = ofGetWidth();
        height = ofGetHeight();
    }
    volume = volumeFromSlider(slider);
    if (volume != lastVolume) {
        // The bank takes a ratio, so lastVolume must be the volume it was last scaled to. Moving
        // the slider from 1 to 0.5 takes the volume from 0.991 to 0.496, a factor of about 0.5005.
        getSoundBank().scaleVolumes(volume / lastVolume);
        // The other layout's slider follows, so both show the one volume.
        placeHandle(other, handleFraction(slider));
    }
    lastVolume = volume;
    endInput();
    return back;
}

void OptionsPanel::drawIn(bool inTitleMenu) {
    const PanelLayout& l = layoutOf(inTitleMenu);
    const float W = float(width), H = float(height);
    ofSetColor(white);
    (inTitleMenu ? titleVolumeSlider : pauseVolumeSlider).draw(1, 0, l.smallCaps);
    paintButton(buttonCentre(inTitleMenu, BackButton), BackButton);
    paintButton(buttonCentre(inTitleMenu, CheckBox), CheckBox);
    drawLabels(inTitleMenu, W, H);
}

bool OptionsPanel::updateInPauseMenu() { return updateIn(false); }
void OptionsPanel::drawInPauseMenu() { drawIn(false); }
bool OptionsPanel::updateInTitleMenu() { return updateIn(true); }
void OptionsPanel::drawInTitleMenu() { drawIn(true); }

OptionsPanel::Look OptionsPanel::lookInPauseMenu() const {
    Look look;
    look.handleX = pauseVolumeSlider.handles[0].x;
    look.backHovered = buttonHovered(buttonCentre(false, BackButton), BackButton);
    look.boxHovered = buttonHovered(buttonCentre(false, CheckBox), CheckBox);
    look.fullScreen = fullScreen;
    return look;
}

// Both looks must come from the same window size, as the boxes are worked out from the present
// one.
FrameChange OptionsPanel::changeInPauseMenu(const Look& from, const Look& to) const {
    FrameChange change = FrameChange::nothing();
    // The slider's reach holds its handle wherever along the track it stood: within its caps.
    if (from.handleX != to.handleX) change.add(pauseVolumeSlider.reach(1, 0, pauseLayout.smallCaps));
    if (from.backHovered != to.backHovered) change.add(buttonReach(buttonCentre(false, BackButton), BackButton));
    // The check mark is drawn inside the box picture, so a full-screen change needs no box of its
    // own.
    if (from.boxHovered != to.boxHovered || from.fullScreen != to.fullScreen)
        change.add(buttonReach(buttonCentre(false, CheckBox), CheckBox));
    return change;
}

ofVec2f OptionsPanel::buttonCentre(bool inTitleMenu, int type) const {
    const PanelLayout& l = layoutOf(inTitleMenu);
    const float W = float(width), H = float(height);
    if (type == CheckBox) return {float(W / 2 + l.boxX * H), float(H / 2 + l.boxY * H)};
    return {W / 2, float(H / 2 + l.backY * H)};
}

namespace {
struct ButtonSize {
    int halfWidth, halfHeight;
};
// Sizes are cut to whole pixels: at a height of 768 the Back button's halves are 92 and 15.
ButtonSize buttonSize(int type, float H) {
    return {int((type == OptionsPanel::BackButton ? backHalfWidth : boxHalfSize) * H),
            int((type == OptionsPanel::BackButton ? buttonHalfHeight : boxHalfSize) * H)};
}
}  // namespace

bool OptionsPanel::buttonHovered(ofVec2f centre, int type) const {
    const ButtonSize size = buttonSize(type, float(height));
    const InputState& input = getInputState();
    // This area equals the resting picture. The growth on hover does not widen it, so the picture
    // cannot keep itself hovered.
    return std::abs(input.mouseX - centre.x) < size.halfWidth && std::abs(input.mouseY - centre.y) < size.halfHeight;
}

FrameChange OptionsPanel::buttonReach(ofVec2f centre, int type) const {
    const ButtonSize size = buttonSize(type, float(height));
    // The hovered picture, the larger, drawn at twice the half sizes and a little more.
    const float halfW = float(hoverScale * size.halfWidth / 2), halfH = float(hoverScale * size.halfHeight / 2);
    return FrameChange::box(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH);
}

void OptionsPanel::paintButton(ofVec2f centre, int type) {
    const float H = float(height);
    const ButtonSize size = buttonSize(type, H);
    ofImage& image = type == BackButton ? backImage : boxImage;
    const bool hovered = buttonHovered(centre, type);
    const double scale = hovered ? hoverScale : restScale;
    ofSetColor(hovered ? hoverTint : white);
    drawImageQuad(image, centre.x, centre.y, float(scale * size.halfWidth), float(scale * size.halfHeight));
    // No image is bound any more, so the mark is a plain square in the current colour, tinted
    // along with a hovered box.
    if (type == CheckBox && fullScreen) {
        const float fill = float(boxFillSize * H);
        DrawHelper::drawQuad(centre.x, centre.y, fill, fill, 1, 1);
    }
}
