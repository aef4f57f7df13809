// Saving a design through the save dialog: where the files go, that the picture is the result
// buffer as drawn, that other programs read the drawing and the model, and what a cancel, a
// refused name or a bad target leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "render/kit_gfx_support.h"
#include "render/studio_support.h"
#include "studio/DesignExport.h"
#include "studio/ToolPanel.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using studiotest::SampleTool;
using studiotest::occurrences;
using studiotest::readFile;
using studiotest::runProgram;

constexpr int windowW = 320, windowH = 180;

std::string currentFolder() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// The save button's request served in a frame's draw, as a tool's frame does it.
void saveThroughDialog(SampleTool& tool, std::optional<std::string> answer) {
    kit::harness::queueDialogAnswer(answer);
    getToolPanel().saveRequested = true;
    testsupport::runFrame([&] {
        tool.render();
        exportDesign(tool);
    });
}

bool hasLeftovers(const std::string& folder) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(".part", 0) == 0) return true;
    return false;
}

int countFiles(const std::string& folder) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

bool isOpaqueNear(const ofColor& c, int r, int g, int b) {
    return c.a == 255 && std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
}

class StudioExport : public ::testing::Test {
protected:
    void SetUp() override {
        studiotest::startStudioKit(windowW, windowH);
        folder = testsupport::makeScratchFolder("studio-export");
    }
    std::string folder;
};

TEST_F(StudioExport, PictureModelAndDrawingGoIntoAFolderNamedAfterTheChoice) {
    struct Case { SampleTool::Shape shape; const char* name; int width, height; };
    // A name with blanks and shell characters is used as it stands.
    const Case cases[] = {{SampleTool::Shape::WindowSized, "my $(x) \"design\"", windowW, windowH},
                          {SampleTool::Shape::Square, "square", windowH, windowH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleTool tool(c.shape);
        tool.layout();
        const std::string cwd = currentFolder();
        const int calls = kit::harness::dialogCalls();
        saveThroughDialog(tool, folder + "/" + c.name);

        EXPECT_EQ(kit::harness::dialogCalls(), calls + 1);
        EXPECT_FALSE(getToolPanel().saveRequested);
        EXPECT_EQ(currentFolder(), cwd) << "the dialog leaves the working folder alone";
        ExportPaths paths{folder + "/" + c.name, c.name};
        ASSERT_TRUE(fs::is_regular_file(paths.picture()));
        ASSERT_TRUE(fs::is_regular_file(paths.model()));
        ASSERT_TRUE(fs::is_regular_file(paths.drawing()));
        EXPECT_FALSE(hasLeftovers(paths.folder));

        // The picture is the buffer as drawn: upright, red where red was, clear where nothing was.
        kitgfx::DecodedPng png;
        ASSERT_TRUE(kitgfx::readPng(paths.picture(), png));
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGBA);
        EXPECT_EQ(png.at(0, 0).a, 0) << "transparent background";
        EXPECT_EQ(png.at(c.width - 1, 0).a, 0);
        EXPECT_TRUE(isOpaqueNear(png.at(c.width / 4, c.height / 4), 220, 0, 0)) << testsupport::describe(png.at(c.width / 4, c.height / 4));
        EXPECT_TRUE(isOpaqueNear(png.at(3 * c.width / 4, 3 * c.height / 4), 0, 0, 220));

        const std::string rendered = folder + "/rendered.png", log = folder + "/tool.log";
        EXPECT_EQ(runProgram({"rsvg-convert", "-o", rendered, paths.drawing()}, log), 0) << readFile(log);
        kitgfx::DecodedPng svg;
        ASSERT_TRUE(kitgfx::readPng(rendered, svg));
        EXPECT_EQ(svg.width, svgSize);
        bool inked = false;
        for (size_t i = 3; i < svg.rgba.size() && !inked; i += 4) inked = svg.rgba[i] > 0;
        EXPECT_TRUE(inked) << "the drawing renders to something";

        EXPECT_EQ(runProgram({"assimp", "info", paths.model()}, log), 0) << readFile(log);
        EXPECT_NE(readFile(log).find(" / 0 / 4 | triangle]"), std::string::npos) << "four faces\n" << readFile(log);
    }
}

TEST_F(StudioExport, ATexturedModelHasItsMaterialAndTextureBeside) {
    SampleTool tool;
    tool.layout();
    ofImage texture;
    ofPixels px;
    px.allocate(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) px.setColor(x, y, ofColor(0, 60, 80, 255));
    texture.setFromPixels(px);
    tool.modelTexture = &texture;
    saveThroughDialog(tool, folder + "/tower");

    const std::string models = folder + "/tower/3DModel/";
    EXPECT_EQ(readFile(models + "mat.mtl"), materialText);
    kitgfx::DecodedPng tile;
    ASSERT_TRUE(kitgfx::readPng(models + "tile001.png", tile));
    EXPECT_EQ(tile.width, 8);
    EXPECT_EQ(readFile(models + "tower.obj").rfind("mtllib mat.mtl\n", 0), 0u);
    const std::string log = folder + "/assimp.log";
    EXPECT_EQ(runProgram({"assimp", "info", models + "tower.obj"}, log), 0) << readFile(log);
}

TEST_F(StudioExport, ACancelOrARefusedNameWritesNothing) {
    SampleTool tool;
    tool.layout();
    struct Case { const char* what; std::optional<std::string> answer; };
    const Case cases[] = {
        {"cancel", std::nullopt},
        {"a path ending in a separator", folder + "/sub/"},
        {"the folder itself", folder + "/."},
        {"its parent", folder + "/.."},
        {"a control character", folder + "/two\nlines"},
    };
    for (const Case& c : cases) {
        const int calls = kit::harness::dialogCalls();
        saveThroughDialog(tool, c.answer);
        EXPECT_EQ(kit::harness::dialogCalls(), calls + 1) << c.what;
        EXPECT_FALSE(getToolPanel().saveRequested) << c.what;
        EXPECT_TRUE(fs::is_empty(folder)) << c.what;
        EXPECT_FALSE(fs::exists(folder + "/../Image")) << c.what;
    }
}

// Running as root, permissions do not stop a write; sysfs refuses new folders to everyone.
std::string unwritableFolder(const std::string& scratch) {
    if (geteuid() == 0) return "/sys";
    std::string locked = scratch + "/locked";
    fs::create_directory(locked);
    chmod(locked.c_str(), 0555);
    return locked;
}

TEST_F(StudioExport, ABadTargetLeavesNothingHalfWrittenAndTheLogSaysWhy) {
    SampleTool tool;
    tool.layout();
    const std::string existing = folder + "/taken";
    { std::ofstream(existing) << "someone's file"; }
    struct Case { const char* what; std::string path; std::string logged; };
    const Case cases[] = {
        {"an existing file", existing, "\"" + existing + "\": a file of that name is in the way"},
        {"a missing parent folder", folder + "/missing/design", "\"" + folder + "/missing/design\": No such file"},
        {"an unwritable folder", unwritableFolder(folder) + "/design", "\"" + unwritableFolder(folder) + "/design\": "},
    };
    for (const Case& c : cases) {
        const int before = countFiles(folder);
        testing::internal::CaptureStderr();
        saveThroughDialog(tool, c.path);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[error] exportDesign: couldn't make the folder " + c.logged), std::string::npos)
            << c.what << "\n" << log;
        EXPECT_EQ(countFiles(folder), before) << c.what;
    }
    EXPECT_EQ(readFile(existing), "someone's file");

    // One step failing alone: the others are written whole, and the log names the one that failed.
    fs::create_directories(folder + "/partly");
    { std::ofstream(folder + "/partly/Vector") << "in the way"; }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(exportDesignTo(tool, ExportPaths{folder + "/partly", "partly"}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("couldn't make the folder \"" + folder + "/partly/Vector\""), std::string::npos) << log;
    EXPECT_TRUE(fs::is_regular_file(folder + "/partly/Image/partly.png"));
    EXPECT_TRUE(fs::is_regular_file(folder + "/partly/3DModel/partly.obj"));
    EXPECT_FALSE(hasLeftovers(folder + "/partly"));
}

// A disk that fills during an export: each file is named as the player chose it, with the reason,
// where the picture's line named its temporary and lost the reason; no temporary stays, nor the
// folders left empty. A file size limit stands in for the full disk: any user may set one, where
// a full file system needs root to make.
TEST_F(StudioExport, AFullDiskNamesEachFileAndTheReason) {
    SampleTool tool;
    tool.layout();
    testsupport::runFrame([&] { tool.render(); });
    const ExportPaths paths{folder + "/full", "full"};
    bool exported = true;
    const std::string log = testsupport::stderrUnderFileSizeLimit(1, [&] { exported = exportDesignTo(tool, paths); });
    EXPECT_FALSE(exported);
    for (const std::string& file : {paths.picture(), paths.drawing(), paths.model()})
        EXPECT_EQ(occurrences(log, "[error] exportDesign: couldn't write \"" + file + "\": File too large\n"), 1)
            << file << "\n" << log;
    EXPECT_EQ(log.find(".part"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_empty(folder)) << "the folders the failed export made are gone";
}

// A file's name holds at most 255 bytes. Every name whose files fit is exported, however close
// to the limit (the temporary names must not be longer than the files'); a name whose files
// cannot fit fails, logs why and leaves none of the folders it made.
TEST_F(StudioExport, ANameWhoseFilesFitIsExportedAndALongerOneLeavesNothing) {
    SampleTool tool;
    tool.layout();
    const std::string longest(245, 'n');  // "<name>.png" is 249 bytes
    saveThroughDialog(tool, folder + "/" + longest);
    const ExportPaths paths{folder + "/" + longest, longest};
    EXPECT_TRUE(fs::is_regular_file(paths.picture()));
    EXPECT_TRUE(fs::is_regular_file(paths.model()));
    EXPECT_TRUE(fs::is_regular_file(paths.drawing()));
    EXPECT_FALSE(hasLeftovers(paths.folder));
    fs::remove_all(paths.folder);

    const std::string tooLong(252, 't');  // the folder fits, "<name>.png" does not
    testing::internal::CaptureStderr();
    saveThroughDialog(tool, folder + "/" + tooLong);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error] exportDesign: couldn't write \"" + folder + "/" + tooLong + "/Image/" + tooLong +
                       ".png\": File name too long"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_empty(folder)) << "the folders the failed export made are gone";
}

TEST_F(StudioExport, ExportingAgainReplacesTheEarlierFiles) {
    SampleTool tool;
    tool.layout();
    saveThroughDialog(tool, folder + "/again");
    const std::string drawing = folder + "/again/Vector/again.svg", model = folder + "/again/3DModel/again.obj";
    const std::string firstDrawing = readFile(drawing);
    tool.strokes = 1;
    saveThroughDialog(tool, folder + "/again");
    EXPECT_NE(readFile(drawing), firstDrawing);
    EXPECT_EQ(occurrences(readFile(drawing), "<line "), 1);
    EXPECT_EQ(occurrences(readFile(model), "v "), 2);
    EXPECT_EQ(occurrences(readFile(model), "f "), 0) << "one sample pair has no face";
    EXPECT_FALSE(hasLeftovers(folder + "/again"));
}

}  // namespace
