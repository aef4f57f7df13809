#pragma once
// What the studio's render tests share: one harness window per test process and its resizes; a
// small studio tool with a known, lopsided design in its result buffer (so a flipped or
// channel-swapped picture shows), a model and a drawing; counts in the exported text; and runs of
// the external programs that check the exported files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/DrawHelper.h"
#include "kit/of.h"
#include "studio/ExportFormats.h"
#include "studio/Tool.h"
#include "support/harness_fixture.h"

extern char** environ;

namespace studiotest {

// The test process's window, w x h, drawing through the hook app.
inline void startStudioKit(int w, int h) {
    kit::harness::Options options = gameHarnessOptions();
    options.windowWidth = w;
    options.windowHeight = h;
    testsupport::startHarness(options, &testsupport::hookApp());
}

// The window at a new size, as the next frame sees it.
inline void resizeWindow(int w, int h) {
    kit::harness::inject(kit::Event::size(w, h));
    kit::harness::step(1);
    ASSERT_EQ(ofGetWidth(), w);
}

// One frame of a tool as the shell runs it: its update, then its draw.
inline void toolFrame(Tool& tool) {
    testsupport::runFrame([&] {
        tool.update();
        tool.draw();
    });
}

// A red block in the top-left quarter and a blue one in the bottom-right, on transparent white.
class SampleTool : public Tool {
public:
    enum class Shape { WindowSized, Square };
    Shape shape;
    bool hasModel = true, hasDrawing = true;
    ofImage* modelTexture = nullptr;
    int strokes = 3;  // ribbon samples and drawing lines: the design

    explicit SampleTool(Shape s = Shape::WindowSized) : Tool(ToolRules{}), shape(s) {}

    void resetDesign() override { strokes = 3; }
    void layout() override {
        int h = ofGetHeight();
        result.allocate(shape == Shape::Square ? h : ofGetWidth(), h, GL_RGBA, 4);
    }
    void updateDesign() override {}
    void render() override {
        float w = result.getWidth(), h = result.getHeight();
        result.begin();
        ofBackground(255, 255, 255, 0);
        ofSetColor(220, 0, 0);
        DrawHelper::drawQuad(w * 0.25f, h * 0.25f, w * 0.3f, h * 0.3f, 1, 1);
        ofSetColor(0, 0, 220);
        DrawHelper::drawQuad(w * 0.75f, h * 0.75f, w * 0.2f, h * 0.2f, 1, 1);
        result.end();
    }
    void drawControls() override {}
    bool writeModel(ObjModel& model) override {
        if (!hasModel) return false;
        if (modelTexture) model.materialLibrary(*modelTexture);
        model.setCentre(result.getWidth() / 2, result.getHeight() / 2);
        for (int i = 0; i < strokes; ++i) model.ribbonSample(100.f + 40 * i, 80.f + 10 * i, 40, 10, 2);
        model.ribbonFaces();
        return true;
    }
    bool writeDrawing(SvgDrawing& drawing) override {
        if (!hasDrawing) return false;
        for (int i = 0; i < strokes; ++i) drawing.line(300.f + 50 * i, 300, 500, 700.f - 50 * i);
        drawing.elements << "<path d=\"\n";
        drawing.moveTo(400, 500);
        drawing.arcTo(100, 500, 600);
        drawing.elements << " \" stroke=\"black\" fill=\"none\" stroke-width=\"2\"/>\n";
        return true;
    }
};

inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

inline int linesStartingWith(const std::string& text, const std::string& start) {
    int n = 0;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, start.size(), start) == 0) ++n;
        at = text.find('\n', at);
        if (at == std::string::npos) break;
        ++at;
    }
    return n;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program from an argument vector (no shell); its output goes to `outputFile`.
inline int runProgram(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace studiotest
