// The scene machine: every switch between screens, with its fade, input block and music.
#include "app/SceneRoutes.h"
#include "app/ofApp.h"
#include "chapters/PlayScreen.h"
#include "chapters/PlayFrame.h"
#include "core/FadeOverlay.h"
#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "core/SoundBank.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/Tool.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {
constexpr int firstStage = 1;
constexpr int lastChapterStage = 6;

// The hub numbers its facade parts its own way: picks 1 to 6 open chapters 1, 2, 3, 5, 4, 6.
constexpr int hubPickScene[HubScreen::doorPick + 1] = {
    -1, Scene::Select1, Scene::Select2, Scene::Select3, Scene::Select5, Scene::Select4, Scene::Select6,
    Scene::ToolsMenu};
constexpr int hubPickMusic[HubScreen::doorPick + 1] = {
    noMusic, int(SoundSlot::MusicChapters12), int(SoundSlot::MusicChapters12), int(SoundSlot::MusicChapters34),
    int(SoundSlot::MusicChapters56), int(SoundSlot::MusicChapters34), int(SoundSlot::MusicChapters56), noMusic};

// Each chapter-pair music and the select scenes it plays on.
struct PairMusic {
    SoundSlot slot;
    int sceneA, sceneB;
};
constexpr PairMusic pairMusics[] = {
    {SoundSlot::MusicChapters12, Scene::Select1, Scene::Select2},
    {SoundSlot::MusicChapters34, Scene::Select3, Scene::Select4},
    {SoundSlot::MusicChapters56, Scene::Select5, Scene::Select6},
};

ofSoundPlayer& music(int slot) { return getSoundBank().players[slot]; }

float frameTime() { return float(ofGetLastFrameTime()); }

// Back up towards the options volume at 1 per second, never above it.
void rampMusic(int slot) {
    ofSoundPlayer& p = music(slot);
    float target = getOptionsPanel().volume;
    if (target > p.getVolume()) p.setVolume(p.getVolume() + frameTime());
    if (p.getVolume() > target) p.setVolume(target);
}

// Down to silence at 1 per second.
void fadeMusic(int slot) {
    ofSoundPlayer& p = music(slot);
    if (p.getVolume() > 0) p.setVolume(p.getVolume() - frameTime());
    if (p.getVolume() < 0) p.setVolume(0);
}

void requestSwitch(int target) {
    ShellState& s = getShellState();
    s.sceneSwitchCountdown = switchCountdownStart;
    s.pendingScene = target;
}

void setUpStudioOnce() {
    ShellState& s = getShellState();
    if (s.studioReady) return;
    getToolPanel().setup();
    // A tool's buffers are made again as it is entered: until then they would only take memory,
    // and each let go of leaves the next its memory to take.
    for (int tool = 1; tool <= toolCount; ++tool) {
        studioTool(tool).setup();
        studioTool(tool).releasePictures();
    }
    toolsMenu.setup();
    s.studioReady = true;
}

// A select or play screen the shell's logic switches to is drawn in the same frame: its update
// runs then too, so that the frame shows the screen's own moment and its clocks start with it.
void updateEnteredScreen(int scene) {
    const SceneRoute* route = sceneRouteOf(scene);
    const PlayRoute* play = playRouteOf(scene);
    const bool runs = play ? play->updateWhileDone || !play->screen->done : selectRouteOf(scene) != nullptr;
    if (route && runs) route->screen->update();
}

void setUpSelectScreensForNewGame() {
    // New Game's own order, not the start-up one; like it, it no longer matters, since each
    // set-up touches only its own screen.
    constexpr int newGameOrder[] = {1, 2, 4, 5, 3, 6};
    for (int chapter : newGameOrder) selectScreenOf(chapter).setup();
}
}  // namespace

void blockInput() {
    getShellState().inputBlockTimer = inputBlockStart;
    getInputState().leftDown = false;
}

void ofApp::runPendingSwitch() {
    ShellState& s = getShellState();
    if (s.sceneSwitchCountdown <= 0) return;
    s.sceneSwitchCountdown -= switchCountdownRate * frameTime();
    if (s.sceneSwitchCountdown > 0) return;

    s.sceneSwitchCountdown = 0;
    scene = s.pendingScene;
    // Before the screen entered makes its pictures, so that they take the memory the screen left
    // freed.
    releaseLeftScreens();
    blockInput();
    if (scene == Scene::ToolsMenu) {
        setUpStudioOnce();
        layOutStudioIfStale();  // the window may have changed outside the studio
    }
    int pick = hubScreen.pick;
    if (pick >= 0 && pick <= HubScreen::doorPick && hubPickMusic[pick] != noMusic) {
        ofSoundPlayer& p = music(hubPickMusic[pick]);
        if (!p.getIsPlaying()) p.play();
    }
    hubScreen.pick = 0;
    getFadeOverlay().startFadeFromBlack();
    if (scene != Scene::Hub && scene != Scene::ToolsMenu) {
        for (const PairMusic& m : pairMusics)
            if (scene != m.sceneA && scene != m.sceneB) getSoundBank()[m.slot].stop();
        getSoundBank()[SoundSlot::TitleMusic].stop();
    }
    s.pendingScene = -1;
}

// Leave goes from a level to its select screen and from anywhere else to the hub, with no fade,
// no block and no music change; the screen left is set up afresh when next entered.
void ofApp::serveLeaveRequest() {
    getPauseMenu().leaveRequested = false;
    int chapter = chapterOfPlayScene(scene);
    scene = chapter ? selectSceneOf[chapter] : int(Scene::Hub);
    if (chapter) updateEnteredScreen(scene);
}

namespace {
// Each kind first serves the value its screen's last update left (a choice, a pick, a chosen
// level, a done flag, a request); a screen still shown then runs its own update.
void updateTitle(ofApp& app, Screen& screen) {
    if (titleMenu.choice <= TitleChoice::None) {
        // The title is set up once the banks have loaded, in the update before its first draw.
        if (getShellState().resourcesLoaded) screen.update();
        return;
    }
    blockInput();
    app.scene = Scene::Hub;
    hubScreen.setup();
    if (titleMenu.choice == TitleChoice::NewGame) {
        titleMenu.choice = TitleChoice::None;
        hubScreen.resetForNewGame();
        Progress& progress = getProgress();
        progress.stage = firstStage;
        progress.resetChapter(firstStage);  // a new game at stage 1 must not keep the levels solved so far
        progress.save();
        // Read back at once: the table is rebuilt from the file as a fresh game's, whatever rows
        // the old game left in it.
        progress.load();
        setUpSelectScreensForNewGame();
    } else {
        getFadeOverlay().startFadeFromBlack();
    }
    // A step for leaving the title, besides the frame's own (ofApp::update): the hub's first frame
    // shows its second.
    hubScreen.update();
    titleMenu.choice = TitleChoice::None;
}

void updateHub() {
    Progress& progress = getProgress();
    if (progress.stage >= firstStage && progress.stage <= lastChapterStage &&
        progress.levels[progress.stage][progress.levelCount[progress.stage]] == LevelState::Solved) {
        // Saved when made: a player who left the select screen during its completion animation
        // finds the new chapter in the file too.
        progress.stage += 1;
        progress.save();
    }

    float volume = getOptionsPanel().volume;
    for (const PairMusic& m : pairMusics) getSoundBank()[m.slot].setVolume(volume);

    // The pick the hub's step in the frame before made.
    int pick = hubScreen.pick;
    if (getShellState().sceneSwitchCountdown > 0 || pick < 1 || pick > HubScreen::doorPick) return;
    requestSwitch(hubPickScene[pick]);
}

void enterLevel(ofApp& app, const SelectRoute& select, int level) {
    const PlayRoute& play = playRouteOfChapter(select.chapter);
    play.screen->enter(level);
    if (select.blockOnEntry) blockInput();
    play.screen->setup();
    app.scene = play.scene;
    play.screen->enteredThisFrame = true;
    updateEnteredScreen(app.scene);
}

void updateSelect(ofApp& app, const SelectRoute& route, Screen& screen) {
    if (route.rampedMusic != noMusic) rampMusic(route.rampedMusic);
    // The level the screen's update chose in the frame before; the screen updates only in a
    // frame it stays for.
    int selected = route.screen->selected;
    if (selected == SelectResult::None) {
        screen.update();
        return;
    }
    if (route.frameVariant != noFrame) getPlayFrame().render(route.frameVariant);
    getFadeOverlay().startFadeFromBlack();
    if (selected == SelectResult::BackToHub) {
        if (route.blockOnBack) blockInput();
        app.scene = Scene::Hub;
    } else {
        enterLevel(app, route, selected);
    }
    route.screen->selected = SelectResult::None;
}

void returnFromLevel(ofApp& app, const PlayRoute& route) {
    getFadeOverlay().startFadeFromBlack();
    blockInput();
    if (route.rampOnReturn) rampMusic(route.finaleMusic);
    PlayScreen& screen = *route.screen;
    screen.handBack();
    if (route.clearsDoneOnReturn) screen.done = false;
    if (route.resetsLevelOnReturn) screen.level = -1;
    SelectScreen& select = selectScreenOf(route.chapter);
    if (route.delaysSelectInput) select.inputDelay = selectReturnDelay;
    app.scene = selectSceneOf[route.chapter];
    if (route.clearsSelectionOnReturn) select.selected = SelectResult::None;
    updateEnteredScreen(app.scene);
}

void updatePlay(ofApp& app, const PlayRoute& route, Screen& shown) {
    PlayScreen& screen = *route.screen;
    if (route.updateWhileDone || !screen.done) shown.update();
    if (route.finaleMusic != noMusic) {
        if (progressLevelOf(route) == route.finaleLevel)
            fadeMusic(route.finaleMusic);
        else if (route.rampBeforeFinale)
            rampMusic(route.finaleMusic);
    }
    if (screen.done) returnFromLevel(app, route);
}

void updateToolsMenu(ofApp& app, Screen& screen) {
    int tool = toolsMenu.chosenTool;
    if (tool >= 1 && tool <= toolCount) {
        app.scene = Scene::ToolsMenu + tool;
        blockInput();
        toolsMenu.chosenTool = -1;
        studioTool(tool).enter();  // not its set-up: a design survives leaving the tool
    }
    screen.update();
}

// The panel's exit and reset, raised by its buttons in the tool's last update, are served before
// the tool's next one.
void updateTool(ofApp& app, Tool& tool, Screen& screen) {
    ToolPanel& panel = getToolPanel();
    if (panel.exitRequested) {
        getShellState().backButtonCooldown = 0;
        panel.exitRequested = false;
        app.scene = Scene::ToolsMenu;
        blockInput();
        return;
    }
    if (!tool.servesOwnReset && panel.resetRequested) {
        panel.resetRequested = false;
        tool.setup();
    }
    screen.update();
}
}  // namespace

void ofApp::updateScene() {
    const SceneRoute* route = sceneRouteOf(scene);
    if (!route) return;
    Screen& screen = *route->screen;
    if (scene == Scene::Title) {
        updateTitle(*this, screen);
    } else if (scene == Scene::Hub) {
        updateHub();
    } else if (const SelectRoute* select = selectRouteOf(scene)) {
        updateSelect(*this, *select, screen);
    } else if (const PlayRoute* play = playRouteOf(scene)) {
        updatePlay(*this, *play, screen);
    } else if (scene == Scene::ToolsMenu) {
        updateToolsMenu(*this, screen);
    } else if (const ToolRoute* tool = toolRouteOf(scene)) {
        updateTool(*this, *tool->tool, screen);
    }
}

void ofApp::enterScene(int newScene, int level) {
    if (const PlayRoute* play = playRouteOf(newScene)) {
        // The frame the select screen would have rendered on the way in.
        const SelectRoute& select = selectRouteOfChapter(play->chapter);
        if (select.frameVariant != noFrame) getPlayFrame().render(select.frameVariant);
        play->screen->enter(level);
        play->screen->setup();
    } else if (newScene == Scene::Hub) {
        hubScreen.setup();
        getShellState().hubReady = true;
    } else if (isStudioScene(newScene)) {
        setUpStudioOnce();
        scene = newScene;
        layOutStudioIfStale();
        if (const ToolRoute* tool = toolRouteOf(newScene)) tool->tool->layout();
    }
    scene = newScene;
}
