// The pause menu and its options on the real game, driven by the replay script
// tests/scripts/core_pause_options.txt: the menu at rest keeps the window and a drag of the
// volume changes only its slider (the replays of core_pause_options_frames.txt check those
// frames against whole ones), the volume reaches the sound players, the box resizes the window
// once, and Leave on a select screen returns to the hub.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Scene.h"
#include "app/game.h"
#include "play/app_shell_support.h"
#include "core/OptionsPanel.h"
#include "core/PauseMenu.h"
#include "kit/harness.h"
#include "kit/of.h"
#include "tools/replay/ReplayScript.h"

namespace {

replay::Script loadScript(const std::string& name) {
    std::ifstream in(std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    replay::Script script;
    replay::ScriptError error;
    EXPECT_TRUE(replay::parseScript(text.str(), script, error)) << name << ":" << error.line << ": " << error.problem;
    return script;
}

// The last volume set on each file.
std::map<std::string, double> lastVolumes() {
    std::map<std::string, double> volumes;
    for (const kit::harness::SoundCall& c : kit::harness::soundLog())
        if (c.operation == "setVolume") volumes[c.file] = c.value;
    return volumes;
}

class CorePauseOptionsScript : public ::testing::Test {
protected:
    replay::Script script = loadScript("core_pause_options.txt");
    size_t next = 0;

    void SetUp() override {
        kit::harness::configure(gameHarnessOptions());
        runGame();
        kit::harness::step(2);
        enterSceneForTest(Scene::Select1, 1);  // as the replay tool's --scene 2 does
    }
    void TearDown() override { kit::harness::finish(); }

    // Runs frames up to and including `last`, delivering the script's input on the way.
    void runTo(int last) {
        while (kit::harness::frame() < last) {
            const int upcoming = int(kit::harness::frame()) + 1;
            for (; next < script.actions.size() && script.actions[next].frame <= upcoming; ++next)
                if (script.actions[next].kind == replay::Action::Kind::Input)
                    kit::harness::inject(script.actions[next].event);
            ASSERT_TRUE(kit::harness::step(1));
        }
    }
};

TEST_F(CorePauseOptionsScript, VolumeFullScreenAndLeaveReachTheGame) {
    runTo(35);
    EXPECT_TRUE(getPauseMenu().visible);
    EXPECT_EQ(currentScene(), Scene::Select1);

    runTo(39);
    EXPECT_TRUE(getShellState().drawnChange.isEmpty()) << "the menu at rest changes nothing";

    runTo(45);
    ASSERT_TRUE(getOptionsPanel().open);

    runTo(60);
    const FrameChange& dragged = getShellState().drawnChange;
    EXPECT_FALSE(dragged.whole || dragged.isEmpty()) << "the dragged handle changes its slider alone";

    runTo(95);
    const float volume = getOptionsPanel().volume;
    EXPECT_NEAR(volume, 0.001, 1e-4);
    std::map<std::string, double> volumes = lastVolumes();
    for (const char* scaled : {"key.wav", "Music/bass4.wav", "Music/bass.wav", "Music/bass3.wav", "Music/meno.mp3",
                               "Music/theme2.mp3", "Music/Credits.mp3"}) {
        ASSERT_TRUE(volumes.count(scaled)) << scaled;
        EXPECT_NEAR(volumes[scaled], volume, 1e-6) << scaled;
    }
    // The select screens' unlock and landing effects keep full volume.
    EXPECT_FALSE(volumes.count("Music/effect0.mp3"));
    EXPECT_FALSE(volumes.count("Music/effect1.wav"));

    const int resizesBefore = kit::harness::resizeCount();
    EXPECT_FALSE(getOptionsPanel().fullScreen);
    runTo(105);
    EXPECT_TRUE(getOptionsPanel().fullScreen);
    EXPECT_EQ(kit::harness::resizeCount(), resizesBefore + 1);
    EXPECT_EQ(ofGetWidth(), 1920);
    EXPECT_EQ(ofGetHeight(), 1080);
    EXPECT_NEAR(getOptionsPanel().volume, volume, 1e-5) << "the resize keeps the volume";

    runTo(115);
    EXPECT_FALSE(getOptionsPanel().open);
    EXPECT_TRUE(getPauseMenu().visible);

    runTo(script.lastFrame);
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_FALSE(getPauseMenu().visible);
    EXPECT_FALSE(getPauseMenu().leaveRequested);
    EXPECT_EQ(kit::harness::resizeCount(), resizesBefore + 1);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Options opened while the menu is still fading in, over a screen that keeps running, and that
// screen then forbids the menu: the options close with it instead of staying on over the scene.
TEST_F(ShellRun, OptionsOpenedWhileTheMenuFadesInCloseWhenAScreenDisablesIt) {
    startIn(Scene::Select1);
    inject(kit::Event::keyDown(glfwEscape));
    frames(1);
    inject(kit::Event::keyUp(glfwEscape));
    const int x = smallW / 2, y = int(smallH / 2 + 0.07 * smallH);  // the Options button
    inject(kit::Event::move(x, y));
    frames(1);
    click(x, y);
    ASSERT_TRUE(getPauseMenu().optionsOpen);
    ASSERT_TRUE(getOptionsPanel().open);
    ASSERT_FALSE(getPauseMenu().visible) << "still fading in: the screen below still runs";

    enterSceneForTest(Scene::Title, 1);  // a screen that forbids the menu in every frame
    frames(1);
    EXPECT_FALSE(getPauseMenu().optionsOpen);
    EXPECT_FALSE(getOptionsPanel().open);
    frames(30);
    EXPECT_LE(getPauseMenu().fade, 0.0f) << "the menu faded out";
}

}  // namespace
