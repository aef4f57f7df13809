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
#include "core/Pen.h"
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

void drawUnderPlayScreen(const PlayRoute& route) {
    if (route.screen->coversBackground()) return;  // nothing under the screen's own picture would show
    if (route.background == PlayBackground::Backdrop) {
        bool dim = route.dimBackdropLevel && route.screen->level == route.dimBackdropLevel;
        getPlayBackdrop().draw(dim ? PlayBackdrop::kindDim : PlayBackdrop::kindPlain, route.shadowAlpha);
    } else {
        getPlayFrame().draw(route.shadowAlpha);
    }
}

// Where the shell's pointer can reach with its tip at (x, y).
FrameChange pointerReach(ShellPointer pointer, float x, float y) {
    switch (pointer) {
        case ShellPointer::Davat: {
            const float half = selectPointerSize * height() / 2;
            return FrameChange::box(x - half, y - half, x + half, y + half);
        }
        case ShellPointer::Studio: return studioPointerReach(x, y);
        case ShellPointer::None: break;
    }
    return FrameChange::nothing();
}

void drawPointer(ShellPointer pointer) {
    const InputState& in = getInputState();
    ImageBank& images = getImageBank();
    switch (pointer) {
        case ShellPointer::Davat: {
            float size = selectPointerSize * height();
            ofSetColor(255, 255, 255, 255);
            images.davat.bind();
            DrawHelper::drawQuad(in.mouseX, in.mouseY, size, size, 1, 1);
            images.davat.unbind();
            break;
        }
        case ShellPointer::Studio: drawStudioPointer(); break;
        case ShellPointer::None: break;
    }
}

// The fade veil over the scene, drawn or about to be.
bool overlaysShown() { return getFadeOverlay().mode != FadeMode::Idle; }

bool backButtonHovered() {
    const InputState& in = getInputState();
    const float h = height(), dx = in.mouseX - backButtonX * h, dy = in.mouseY - backButtonY * h;
    return dx * dx + dy * dy < (backButtonReach * h) * (backButtonReach * h);
}

// Whether the pictures of `other` stay while `shown` is shown: the screens a player comes back to
// from it at once and most often, the select screen and the play screen of one chapter, and the
// tools menu under a tool.
bool keptWhileShown(int shown, int other) {
    if (other == shown) return true;
    const int chapter = chapterOfSelectScene(shown) + chapterOfPlayScene(shown);
    if (chapter) return other == selectSceneOf[chapter] || other == playSceneOf[chapter];
    return isToolScene(shown) && other == Scene::ToolsMenu;
}

void loadResourcesOnce() {
    ShellState& s = getShellState();
    if (s.resourcesLoaded || s.frameCount < firstDrawnFrame) return;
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
    s.frameCount += 1;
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
    // A screen that steps once the shell is done steps in every frame it is shown in, the frame it
    // is entered in too, whichever way: its first frame shows a step taken from its set-up or
    // from where it was left.
    const SceneRoute* shown = sceneRouteOf(scene);
    if (shown && shown->updatesOnceShellIsDone && !pause.visible) shown->screen->update();
    getFadeOverlay().update();
    pause.update();

    // The shell's own input, for the scene about to be drawn.
    serveBackButton();
    const InputState& in = getInputState();
    if (s.prevSpaceDown && !in.spaceDown) kit::bringWindowToFront();
    s.prevSpaceDown = in.spaceDown;
    s.prevLeftDown = in.leftDown;
    releaseLeftScreens();
    planFrame();
}

void ofApp::releaseLeftScreens() {
    ShellState& s = getShellState();
    // What the releases and the resizes freed goes back once the frame after them was drawn, so
    // that what that frame made again took the freed memory first.
    if (s.freedMemoryDue && s.drawnScene == scene && s.drawnResizes == s.resizes) {
        kit::returnFreedMemory();
        s.freedMemoryDue = false;
    }
    if (scene == s.keptScene) return;
    s.keptScene = scene;
    for (const SceneRoute& route : allSceneRoutes())
        if (!keptWhileShown(scene, route.scene)) route.screen->releasePictures();
    // The shell's own layers under the play screens, and the pen's ink, which only a chapter's
    // screens show.
    if (!chapterOfSelectScene(scene) && !chapterOfPlayScene(scene)) {
        getPlayFrame().picture.release();
        getPlayBackdrop().picture.release();
        releasePenBuffer();
    }
    s.freedMemoryDue = true;
}

void ofApp::planFrame() {
    ShellState& s = getShellState();
    s.plan.coversWindow = screenCoversWindow();
    s.plan.change = frameChange();
}

void ofApp::draw() {
    ShellState& s = getShellState();
    const InputState& in = getInputState();
    const FramePlan& plan = s.plan;
    s.windowColourCleared = !plan.coversWindow;
    s.drawnChange = plan.change;
    s.drawnResizes = s.resizes;
    s.drawnScene = scene;
    s.drawnPointerX = in.mouseX;
    s.drawnPointerY = in.mouseY;
    s.overlaysShown = overlaysShown();
    const FrameChange& change = plan.change;
    if (!change.whole) kit::limitFrameTo(change.x0, change.y0, change.x1 - change.x0, change.y1 - change.y0);

    const SceneRoute* route = sceneRouteOf(scene);
    const bool screenShown = route && !getPauseMenu().coversScene && s.frameCount >= firstDrawnFrame;
    // A tool's draw begins with a clear of its own (its colour, and depth and stencil where a pass
    // drawn straight onto the window tests them) or covers the window with its still picture: in
    // a frame it draws, the shell's would be cleared over at once, and in a limited frame, where
    // a clear fills its box as a quad, paid for twice.
    // A screen that covers the window leaves its colour alone; its depth and stencil are cleared
    // only in a frame that tests depth on the window, which most screens never do.
    if (!(screenShown && route->clearsWindowItself)) {
        if (!plan.coversWindow)
            ofBackground(0, 255);
        else
            kit::clearDepthAndStencilBeforeDepthTest();
    }
    if (s.frameCount < firstDrawnFrame) return;  // the first frame stays black while the banks load behind it

    ofSetColor(0, 0, 0, 255);
    ofSetLineWidth(1);
    if (screenShown) {
        if (route->play) drawUnderPlayScreen(*route->play);
        route->screen->draw();
        if (route->vignetteAlpha > 0 && !route->screen->paintsShellVignette())
            ShellVignette::draw(route->vignetteAlpha, width(), height());
        if (route->backButton) drawBackButton();
    }
    ofFill();
    ofSetLineWidth(0);
    ofSetColor(255, 255, 255, 150);
    if (route) drawPointer(route->pointer);
    getFadeOverlay().draw();
    getPauseMenu().draw();
}

bool ofApp::screenCoversWindow() const {
    const ShellState& s = getShellState();
    // The first frame draws nothing, the pause menu hides the screen, and a new window size may
    // hold anything until every picture of the old one is painted again.
    if (s.frameCount < firstDrawnFrame || getPauseMenu().coversScene || s.resizes != s.drawnResizes) return false;
    const SceneRoute* route = sceneRouteOf(scene);
    // The frame or the backdrop under a play screen, or the screen's own opaque cover over them
    // (coversBackground). A tool clears the window to its own background before it knows what
    // it draws.
    return route && (route->play || route->screen->coversWindow());
}

FrameChange ofApp::frameChange() const {
    const ShellState& s = getShellState();
    const InputState& in = getInputState();
    const SceneRoute* route = sceneRouteOf(scene);
    // The first frames load the banks and draw the first picture whole.
    if (!route || !kit::windowHoldsLastFrame() || s.frameCount <= firstDrawnFrame || s.resizes != s.drawnResizes ||
        scene != s.drawnScene || overlaysShown() || s.overlaysShown)
        return FrameChange::everything();
    // A screen the pause menu covers is not drawn; the menu answers for its own layer.
    const PauseMenu& pause = getPauseMenu();
    FrameChange change = pause.coversScene ? FrameChange::nothing() : route->screen->frameChange();
    change.add(pause.frameChange());
    const float lastX = s.drawnPointerX, lastY = s.drawnPointerY;
    if (lastX != in.mouseX || lastY != in.mouseY) {
        change.add(pointerReach(route->pointer, lastX, lastY));
        change.add(pointerReach(route->pointer, in.mouseX, in.mouseY));
        if (route->backButton) {
            const float h = height(), half = backButtonHoverSize * h / 2;
            change.add(FrameChange::box(backButtonX * h - half, backButtonY * h - half, backButtonX * h + half,
                                        backButtonY * h + half));
        }
    }
    return change;
}

bool ofApp::pauseMenuAllowed(int ofScene) const {
    const SceneRoute* route = sceneRouteOf(ofScene);
    return !route || route->screen->pauseMenuAllowed();
}

void ofApp::drawBackButton() const {
    ImageBank& images = getImageBank();
    float h = height();
    float x = backButtonX * h, y = backButtonY * h;

    ofSetColor(255, 255, 255, 255);
    images.masjedIcon.bind();
    DrawHelper::drawRotatedQuad(x, y, backButtonSize * h, backButtonSize * h, 1, 1, 0);
    images.masjedIcon.unbind();

    if (!backButtonHovered()) return;
    ofSetColor(backButtonHoverGrey);
    images.masjedIcon4.bind();
    DrawHelper::drawRotatedQuad(x, y, backButtonHoverSize * h, backButtonHoverSize * h, 1, 1, 0);
    images.masjedIcon4.unbind();
}

// The button takes a release over it in a frame that draws it.
void ofApp::serveBackButton() {
    ShellState& s = getShellState();
    const SceneRoute* route = sceneRouteOf(scene);
    if (!route || !route->backButton || getPauseMenu().coversScene || s.frameCount < firstDrawnFrame) return;
    const bool released = s.prevLeftDown && !getInputState().leftDown;
    if (released && backButtonHovered() && s.backButtonCooldown > backButtonReadyAfter) {
        s.backButtonCooldown = 0;
        s.sceneSwitchCountdown = switchCountdownStart;
        s.pendingScene = Scene::Hub;
    }
}

void ofApp::exit() {}

void ofApp::windowResized(int, int) {
    ShellState& s = getShellState();
    s.resizes += 1;
    getPatternRenderer().setup();
    getOptionsPanel().layout();
    hubScreen.resize();
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        const SelectRoute& select = selectRouteOfChapter(chapter);
        if (select.relaysOnResize) select.screen->resize();
    }
    if (const PlayRoute* play = playRouteOf(scene)) play->screen->setup();  // restarts the running level
    if (isStudioScene(scene)) layOutStudio();
    // What the screens not shown keep was made at the old size, and any buffer a set-up above
    // made for one at the new size is not needed before it is shown: they let go of them all,
    // the screens a return waits for too. The screen shown makes its own again as it draws.
    for (const SceneRoute& route : allSceneRoutes())
        if (route.scene != scene) route.screen->releasePictures();
    s.freedMemoryDue = true;
}

void ofApp::layOutStudio() {
    getToolPanel().setup();
    // Only the tool shown: every tool is laid out as it is entered (Tool::enter, a direct entry),
    // at the size then current, so the others would make buffers only to let go of them.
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
