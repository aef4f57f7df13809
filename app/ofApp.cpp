// The application object: set-up order, the frame's update and draw, re-layout and input.
#include "app/ofApp.h"

#include "app/SceneRoutes.h"
#include "chapters/PlayFrame.h"
#include "chapters/PlayScreen.h"
#include "core/DrawHelper.h"
#include "core/FadeOverlay.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/PatternRenderer.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "core/ShellVignette.h"
#include "core/SoundBank.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/Tool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {
ofApp* theApp = nullptr;

constexpr float hubSetupTitleClock = 5;

// The corner back button, in units of the window height.
constexpr float backButtonX = 0.1f, backButtonY = 0.9f;
constexpr float backButtonSize = 0.1f, backButtonHoverSize = 0.12f, backButtonReach = 0.04f;
constexpr int backButtonHoverGrey = 205;

// The pointers the shell draws, in units of the window height.
constexpr float selectPointerSize = 0.03f;


float width() { return float(ofGetWidth()); }
float height() { return float(ofGetHeight()); }

// Over the screen just drawn, unless its own picture already holds it.
void drawShadow(int alpha) {
    if (!getShellVignette().paintedByScreen) ShellVignette::draw(alpha, width(), height());
}

void drawPlayScene(const PlayRoute& route) {
    if (route.screen->coversBackground()) {
        // Nothing under the screen's own picture would show.
    } else if (route.background == PlayBackground::Backdrop) {
        bool dim = route.dimBackdropLevel && route.screen->level == route.dimBackdropLevel;
        getPlayBackdrop().draw(dim ? PlayBackdrop::kindDim : PlayBackdrop::kindPlain, route.shadowAlpha);
    } else {
        getPlayFrame().draw(route.shadowAlpha);
    }
    route.screen->draw();
}

// Where the shell's pointer of the scene can reach with its tip at (x, y); nothing for a scene
// whose screen draws its own.
FrameChange pointerReach(int scene, float x, float y) {
    if (selectRouteOf(scene)) {
        const float half = selectPointerSize * height() / 2;
        return FrameChange::box(x - half, y - half, x + half, y + half);
    }
    if (scene == Scene::ToolsMenu) return studioPointerReach(x, y);
    return FrameChange::nothing();
}

bool drawsBackButton(int scene) { return selectRouteOf(scene) || scene == Scene::ToolsMenu; }

// The pause menu or the fade veil over the scene, drawn or about to be.
bool overlaysShown() {
    const PauseMenu& pause = getPauseMenu();
    return pause.coversScene || pause.shownFade > 0 || pause.open || pause.fade > 0 ||
           getFadeOverlay().mode != FadeMode::Idle;
}

void drawPointer(int scene) {
    const InputState& in = getInputState();
    ImageBank& images = getImageBank();
    if (selectRouteOf(scene)) {
        float size = selectPointerSize * height();
        ofSetColor(255, 255, 255, 255);
        images.davat.bind();
        DrawHelper::drawQuad(in.mouseX, in.mouseY, size, size, 1, 1);
        images.davat.unbind();
    } else if (scene == Scene::ToolsMenu) {
        drawStudioPointer();
    }
}

void loadResourcesOnce() {
    ShellState& s = getShellState();
    if (s.resourcesLoaded || s.frameCount <= 0) return;
    getImageBank().load();
    getSoundBank().load();
    s.resourcesLoaded = true;
    titleMenu.setup();
}
}  // namespace

ofApp* getApp() { return theApp; }

ShellState& getShellState() {
    static ShellState state;
    return state;
}

ofApp::ofApp() { theApp = this; }

ofApp::~ofApp() {
    if (theApp == this) theApp = nullptr;
}

void ofApp::setup() {
    ShellState& s = getShellState();
    scene = Scene::Title;
    s.inputBlockTimer = 0;
    s.backButtonCooldown = 0;
    s.studioReady = s.resourcesLoaded = s.hubReady = s.prevSpaceDown = false;
    getPatternRenderer().setup();
    getInputState().clearKeysAndButtons();
    getPauseMenu().setup();
    ofEnableAntiAliasing();
    // The shell clears the window itself, once it knows what the screen will draw over it.
    ofSetBackgroundAuto(false);
    getProgress().load();
    ofHideCursor();
    ofSetEscapeQuitsApp(false);
    // The order the game has always set them up in. It no longer matters: a set-up resets only
    // its own screen from the progress and the window (its pictures load when it is first shown),
    // so any order gives the same six screens.
    constexpr int startupOrder[] = {1, 2, 5, 3, 6, 4};
    for (int chapter : startupOrder) selectScreenOf(chapter).setup();
    // Neither is set up again: after a resize the frame is drawn stretched, the backdrop always fits.
    getPlayBackdrop().setup();
    getPlayFrame().setup();
}

void ofApp::update() {
    getInputState().startUpdate();
    ShellState& s = getShellState();
    float dt = float(ofGetLastFrameTime());
    if (s.backButtonCooldown < backButtonCooldownCap) s.backButtonCooldown += dt;
    if (s.inputBlockTimer > 0) {
        getInputState().leftDown = false;
        s.inputBlockTimer -= inputBlockDecay * dt;
    }
    // A double click on the options panel's Back closes the panel with its first click; its second
    // would land on the menu beneath, where Exit lies under Back on both menus.
    OptionsPanel& options = getOptionsPanel();
    if (options.closedUnseen) {
        options.closedUnseen = false;
        blockInput();
    }
    loadResourcesOnce();
    if (titleMenu.clock > hubSetupTitleClock && !s.hubReady) {
        hubScreen.setup();
        s.hubReady = true;
    }
    runPendingSwitch();
    // The screen whose logic runs now answers for this frame, also when that logic leaves it: a
    // level that ends during its sequence keeps the menu shut in the frame it hands over in.
    const int steppedScene = scene;
    // A Leave is served when made, even while the menu is still fading in, so that it is never
    // kept for a later opening.
    PauseMenu& pause = getPauseMenu();
    if (pause.leaveRequested)
        serveLeaveRequest();
    else if (!pause.visible)
        updateScene();
    // After the scene's logic, so that a screen forbids the menu in the frame its state calls for it.
    pause.disabled = !pauseMenuAllowed(steppedScene);
    pause.handleEscape();
    // The hub steps in every frame it is shown in, the frame it is entered in too, whichever way:
    // its first frame shows a step taken from its set-up or from where it was left.
    if (scene == Scene::Hub && !pause.visible) hubScreen.update();
    getFadeOverlay().update();
    pause.update();
}

void ofApp::draw() {
    ShellState& s = getShellState();
    InputState& in = getInputState();
    if (s.prevSpaceDown && !in.spaceDown) kit::bringWindowToFront();
    s.prevSpaceDown = in.spaceDown;

    s.windowColourCleared = !screenCoversWindow();
    const FrameChange change = frameChange();
    s.drawnChange = change;
    if (!change.whole) kit::limitFrameTo(change.x0, change.y0, change.x1 - change.x0, change.y1 - change.y0);
    // A tool's draw begins with a clear of its own (its colour, and depth and stencil where a pass
    // drawn straight onto the window tests them) or covers the window with its still picture: in
    // a frame it draws, the shell's would be cleared over at once, and in a limited frame, where
    // a clear fills its box as a quad, paid for twice.
    const bool toolClears = toolRouteOf(scene) && !getPauseMenu().coversScene && s.frameCount >= 1;
    // A screen that covers the window leaves its colour alone; its depth and stencil are cleared
    // only in a frame that tests depth on the window, which most screens never do.
    if (!toolClears) {
        if (s.windowColourCleared)
            ofBackground(0, 255);
        else
            kit::clearDepthAndStencilBeforeDepthTest();
    }
    s.resizedSinceDraw = false;
    s.frameCount += 1;
    if (s.frameCount < 2) return;  // the first frame stays black while the banks load behind it

    ofSetColor(0, 0, 0, 255);
    ofSetLineWidth(1);
    getShellVignette().paintedByScreen = false;
    if (!getPauseMenu().coversScene) {
        if (scene == Scene::Title) {
            titleMenu.draw();
        } else if (scene == Scene::Hub) {
            hubScreen.draw();
        } else if (const SelectRoute* select = selectRouteOf(scene)) {
            select->screen->draw();
            drawShadow(ShellVignette::selectAlpha);
            drawBackButton();
        } else if (const PlayRoute* play = playRouteOf(scene)) {
            drawPlayScene(*play);
        } else if (scene == Scene::ToolsMenu) {
            toolsMenu.draw();
            drawShadow(ShellVignette::toolsMenuAlpha);
            drawBackButton();
        } else if (const ToolRoute* tool = toolRouteOf(scene)) {
            tool->tool->draw();
        }
    }
    ofFill();
    ofSetLineWidth(0);
    ofSetColor(255, 255, 255, 150);
    drawPointer(scene);
    s.prevLeftDown = in.leftDown;
    getFadeOverlay().draw();
    getPauseMenu().draw();
}

bool ofApp::screenCoversWindow() const {
    const ShellState& s = getShellState();
    // The first frame draws nothing, the pause menu hides the screen, and a new window size may
    // hold anything until every picture of the old one is painted again.
    if (s.frameCount < 1 || getPauseMenu().coversScene || s.resizedSinceDraw) return false;
    if (scene == Scene::Title) return titleMenu.coversWindow();
    if (scene == Scene::Hub) return hubScreen.coversWindow();
    if (const SelectRoute* select = selectRouteOf(scene)) return select->screen->coversWindow();
    // The frame or the backdrop, or the screen's own opaque cover over them (coversBackground).
    if (playRouteOf(scene)) return true;
    if (scene == Scene::ToolsMenu) return toolsMenu.coversWindow();
    return false;  // a tool clears the window to its own background before it knows what it draws
}

FrameChange ofApp::frameChange() {
    ShellState& s = getShellState();
    const InputState& in = getInputState();
    const bool shown = overlaysShown();
    const bool wasShown = s.overlaysShown;
    const bool sameScene = scene == s.drawnScene;
    const float lastX = s.drawnPointerX, lastY = s.drawnPointerY;
    s.overlaysShown = shown;
    s.drawnScene = scene;
    s.drawnPointerX = in.mouseX;
    s.drawnPointerY = in.mouseY;
    // The first frames load the banks and draw nothing but the clear.
    if (!kit::windowHoldsLastFrame() || s.frameCount < 2 || s.resizedSinceDraw || !sameScene || shown || wasShown)
        return FrameChange::everything();
    FrameChange change = screenChange();
    if (lastX != in.mouseX || lastY != in.mouseY) {
        change.add(pointerReach(scene, lastX, lastY));
        change.add(pointerReach(scene, in.mouseX, in.mouseY));
        if (drawsBackButton(scene)) {
            const float h = height(), half = backButtonHoverSize * h / 2;
            change.add(FrameChange::box(backButtonX * h - half, backButtonY * h - half, backButtonX * h + half,
                                        backButtonY * h + half));
        }
    }
    return change;
}

FrameChange ofApp::screenChange() {
    if (scene == Scene::Title) return titleMenu.frameChange();
    if (scene == Scene::Hub) return hubScreen.frameChange();
    if (scene == Scene::ToolsMenu) return toolsMenu.frameChange();
    if (const ToolRoute* tool = toolRouteOf(scene)) return tool->tool->frameChange();
    return FrameChange::everything();
}

bool ofApp::pauseMenuAllowed(int ofScene) const {
    if (ofScene == Scene::Title) return titleMenu.pauseMenuAllowed();
    if (ofScene == Scene::Hub) return hubScreen.pauseMenuAllowed();
    if (const SelectRoute* select = selectRouteOf(ofScene)) return select->screen->pauseMenuAllowed();
    if (const PlayRoute* play = playRouteOf(ofScene)) return play->screen->pauseMenuAllowed();
    if (ofScene == Scene::ToolsMenu) return toolsMenu.pauseMenuAllowed();
    if (const ToolRoute* tool = toolRouteOf(ofScene)) return tool->tool->pauseMenuAllowed();
    return true;
}

void ofApp::drawBackButton() {
    ShellState& s = getShellState();
    const InputState& in = getInputState();
    ImageBank& images = getImageBank();
    float h = height();
    float x = backButtonX * h, y = backButtonY * h;

    ofSetColor(255, 255, 255, 255);
    images.masjedIcon.bind();
    DrawHelper::drawRotatedQuad(x, y, backButtonSize * h, backButtonSize * h, 1, 1, 0);
    images.masjedIcon.unbind();

    float dx = in.mouseX - x, dy = in.mouseY - y;
    if (dx * dx + dy * dy >= (backButtonReach * h) * (backButtonReach * h)) return;
    ofSetColor(backButtonHoverGrey);
    images.masjedIcon4.bind();
    DrawHelper::drawRotatedQuad(x, y, backButtonHoverSize * h, backButtonHoverSize * h, 1, 1, 0);
    images.masjedIcon4.unbind();
    bool clicked = s.prevLeftDown && !in.leftDown;
    if (clicked && s.backButtonCooldown > backButtonReadyAfter) {
        s.backButtonCooldown = 0;
        s.sceneSwitchCountdown = switchCountdownStart;
        s.pendingScene = Scene::Hub;
    }
}

void ofApp::exit() {}

void ofApp::windowResized(int, int) {
    getShellState().resizedSinceDraw = true;
    getPatternRenderer().setup();
    getOptionsPanel().layout();
    hubScreen.resize();
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        const SelectRoute& select = selectRouteOfChapter(chapter);
        if (select.relaysOnResize) select.screen->resize();
    }
    if (const PlayRoute* play = playRouteOf(scene)) play->screen->setup();  // restarts the running level
    if (isStudioScene(scene)) layOutStudio();
}

void ofApp::layOutStudio() {
    getToolPanel().setup();
    for (int tool = 1; tool <= toolCount; ++tool) studioTool(tool).layout();
    // Once more for the tool shown, so that its panel layout is the one in force.
    if (const ToolRoute* tool = toolRouteOf(scene)) tool->tool->layout();
    toolsMenu.setup();
}

void ofApp::layOutStudioIfStale() {
    const ToolPanel& panel = getToolPanel();
    bool stale = panel.windowWidth != ofGetWidth() || panel.windowHeight != ofGetHeight() ||
                 toolsMenu.windowWidth != ofGetWidth() || toolsMenu.windowHeight != ofGetHeight();
    if (getShellState().studioReady && stale) layOutStudio();
}

void ofApp::keyPressed(int key) {
    InputState& in = getInputState();
    // Only a real press toggles: Enter's auto-repeat would otherwise flicker the window.
    if (key == OF_KEY_RETURN && in.altDown && !kit::isRepeat()) ofToggleFullscreen();
    in.recordKeyPressed(key);
}

void ofApp::keyReleased(int key) { getInputState().recordKeyReleased(key); }

void ofApp::mouseMoved(int x, int y) { getInputState().recordMousePosition(x, y); }

void ofApp::mouseDragged(int x, int y, int) { getInputState().recordMousePosition(x, y); }

void ofApp::mousePressed(int x, int y, int button) {
    getInputState().recordMousePressed(x, y, button, getShellState().inputBlockTimer > 0);
}

void ofApp::mouseReleased(int x, int y, int button) { getInputState().recordMouseReleased(x, y, button); }

void ofApp::dragEvent(ofDragInfo) {}

void ofApp::gotMessage(ofMessage) {}
