// The generator as a program: the same source gives the same bytes, and a failed run leaves
// the previous data set alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "pure/data_support.h"

using namespace datatest;
namespace fs = std::filesystem;

namespace {

const std::string generatorPath = std::string(LOCUS_BINARY_DIR) + "/tools/datagen/locus-datagen";

fs::path scratch(const char* name) {
    fs::path p = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// With no sanitizer settings in its environment: the sanitizer build's generator must run as
// a newcomer starts it, and leave no leak report of the font libraries.
int run(const std::string& args, const fs::path& log) {
    std::string cmd = "env -u ASAN_OPTIONS -u UBSAN_OPTIONS '" + generatorPath + "' " + args + " > '" + log.string() + "' 2>&1";
    return std::system(cmd.c_str());
}

TEST(DataGenerator, SecondRunWritesTheSameBytes) {
    fs::path dir = scratch("datagen-again");
    std::string libraries = readFile(std::string(LOCUS_BINARY_DIR) + "/tools/datagen/datagen-libraries.txt");
    int status = run("--out '" + (dir / "game").string() + "' --copy '" + std::string(LOCUS_SOURCE_DIR) +
                         "/data' --libraries '" + libraries + "'",
                     dir / "log.txt");
    ASSERT_EQ(status, 0) << readFile((dir / "log.txt").string());
    for (const datagen::Entry& e : datagen::catalogueEntries) {
        SCOPED_TRACE(e.path);
        EXPECT_TRUE(readFile((dir / "game" / e.path).string()) == readFile(gamePath(e.path))) << "bytes differ";
    }
    EXPECT_FALSE(fs::exists(dir / "game.partial")) << "the working folder is renamed into place";
    fs::remove_all(dir);
}

TEST(DataGenerator, FailedRunKeepsThePreviousSetAndSaysWhy) {
    fs::path dir = scratch("datagen-fail");
    fs::create_directories(dir / "game");
    { std::ofstream(dir / "game" / "keep.txt") << "previous"; }
    // A hand-written data folder with a folder where a generated sound must go.
    fs::create_directories(dir / "source" / "key.wav");
    int status = run("--out '" + (dir / "game").string() + "' --copy '" + (dir / "source").string() + "'", dir / "log.txt");
    EXPECT_NE(status, 0);
    std::string log = readFile((dir / "log.txt").string());
    EXPECT_NE(log.find("locus-datagen:"), std::string::npos) << log;
    EXPECT_EQ(readFile((dir / "game" / "keep.txt").string()), "previous");
    EXPECT_FALSE(fs::exists(dir / "game" / "data")) << "nothing half-made lands in the output";
    EXPECT_FALSE(fs::exists(dir / "game.partial")) << "the half-made set is removed";
    fs::remove_all(dir);
}

TEST(DataGenerator, RejectsUnknownArguments) {
    fs::path dir = scratch("datagen-usage");
    EXPECT_NE(run("--colour blue", dir / "log.txt"), 0);
    EXPECT_NE(readFile((dir / "log.txt").string()).find("usage"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
