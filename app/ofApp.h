#pragma once
// The one application object: it routes the kit's hooks to the scene machine and the screens.
#include "kit/of.h"

#include "app/Scene.h"
#include "core/FrameChange.h"

class ofApp : public ofBaseApp {
public:
    int scene = Scene::Title;

    ofApp();
    ~ofApp() override;

    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;
    void windowResized(int w, int h) override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void dragEvent(ofDragInfo info) override;
    void gotMessage(ofMessage msg) override;

    // The corner button of the select screens and the tools menu that leads to the hub.
    void drawBackButton() const;
    // Its click, served in update for the scene about to be drawn.
    void serveBackButton();

    // Whether the frame about to be drawn covers every colour sample of the window with opaque
    // drawing before anything else reaches it: its screen's picture copied or drawn unblended
    // over the whole window. Such a frame clears only the window's depth and stencil, since a
    // colour clear would be written over at once.
    bool screenCoversWindow() const;

    // What the frame about to be drawn changes of the window since the last one drawn: the
    // screen's own answer (core/FrameChange.h says how a screen answers), with the shell's
    // pointers and back button where they moved, or the whole window for whatever the shell
    // cannot vouch for. Compares the moment update left with what the last draw showed.
    FrameChange frameChange() const;

    // Whether Escape may open the pause menu over the scene, as its screen says. The shell alone
    // writes PauseMenu::disabled, from this, once a frame.
    bool pauseMenuAllowed(int ofScene) const;

    // The frame about to be drawn, worked out once update is done (ShellState::plan).
    void planFrame();
    // Once the scene shown changed: every screen but the one shown and those a return to it
    // waits for lets go of its pictures (Screen::releasePictures).
    void releaseLeftScreens();

    // The panel, the tool shown and the tools menu laid out for the window; the second only when
    // the window changed size since, as after a resize made outside the studio.
    void layOutStudio();
    void layOutStudioIfStale();

    // The scene machine's share of update.
    void runPendingSwitch();
    void serveLeaveRequest();
    void updateScene();
    void enterScene(int newScene, int level);  // direct entry, as the normal road in would
};

// The one ofApp, once it exists; nullptr before.
ofApp* getApp();

// What the shell's draw does with the frame, as update leaves it: worked out from the screen's
// answers and from what the last draw showed, so that the draw only draws it.
struct FramePlan {
    bool coversWindow = false;  // ofApp::screenCoversWindow
    FrameChange change;         // ofApp::frameChange: what the frame is limited to
};

// The first frame only clears the window (black) while the banks load in the next update.
constexpr int firstDrawnFrame = 2;

// The shell's and the scene machine's own values, kept beside the application object.
struct ShellState {
    int frameCount = 0;           // frames so far, this one counted from the start of its update
    bool resourcesLoaded = false; // image and sound banks loaded, title set up
    bool hubReady = false;
    bool studioReady = false;     // the studio's objects were set up at the first door pick
    bool prevSpaceDown = false;   // Space as the previous update saw it
    bool prevLeftDown = false;    // the left button as the previous update saw it
    int resizes = 0;              // changes of the window's size so far
    FramePlan plan;               // the frame about to be drawn
    // What the last draw showed, which the next frame's plan compares with. Drawing one moment
    // twice leaves them as one draw does.
    bool windowColourCleared = true;  // the last draw cleared the window's colour
    int drawnResizes = 0;             // `resizes` as the last draw found it
    int drawnScene = -1;
    float drawnPointerX = 0, drawnPointerY = 0;
    bool overlaysShown = false;       // the fade veil was drawn
    FrameChange drawnChange;          // what the last draw was limited to
    // The scene whose pictures the shell last kept (releaseLeftScreens), and whether memory the
    // released pictures or a resize freed is to go back to the system once the next frame is drawn.
    int keptScene = -1;
    bool freedMemoryDue = false;

    int pendingScene = -1;        // target of a requested switch; -1 none
    float sceneSwitchCountdown = 0;
    float inputBlockTimer = 0;    // while above 0 the left button counts as up
    float backButtonCooldown = 0; // seconds since the back button or a tool's exit was used
};

ShellState& getShellState();

// The left button counts as up, and a press of it is lost, for the input-block time: after a
// scene switch, and once the options panel closes over the menu beneath it.
void blockInput();

// Scene-switch timings.
constexpr float switchCountdownStart = 1;
constexpr float switchCountdownRate = 1000;  // per second: the switch lands in the next update
constexpr float inputBlockStart = 1;
constexpr float inputBlockDecay = 1.8f;      // per second: a block lasts about 0.56 s
constexpr float backButtonCooldownCap = 2;
constexpr float backButtonReadyAfter = 1.5f;
