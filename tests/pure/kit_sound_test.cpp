// The sound players' playing model on an injected clock, with and without an OpenAL device.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/internal.h"
#include "kit/log.h"
#include "kit/sound.h"

namespace {

namespace fs = std::filesystem;

constexpr double frameSeconds = 1.0 / 60.0;

struct Tone {
    double seconds = 0.55;
    int rate = 44100;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// Writes a quiet sine with libsndfile; the frame count is what the player's length comes from.
void writeTone(const fs::path& path, const Tone& t) {
    fs::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = t.rate;
    info.channels = t.channels;
    info.format = t.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    const sf_count_t frames = sf_count_t(std::lround(t.seconds * t.rate));
    std::vector<short> pcm(size_t(frames) * size_t(t.channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = short(3000 * std::sin(double(i) * 0.05));
    ASSERT_EQ(sf_writef_short(f, pcm.data(), frames), frames);
    sf_close(f);
}

// A data folder of its own, a clock the test moves frame by frame, and silence unless a
// test asks for OpenAL's null device.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kit-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        kit::detail::setDataRoot(root.string());
        kit::detail::setSoundClockForTest([this] { return double(frame) * frameSeconds; });
        // A driver name that does not exist: no device opens, even on a machine with a sound card.
        setenv("ALSOFT_DRIVERS", "kit-test-no-such-driver", 1);
    }

    void TearDown() override {
        kit::detail::shutdownSound();
        kit::detail::resetSoundForTest();
        kit::detail::setSoundClockForTest(nullptr);
        fs::remove_all(root);
    }

    // OpenAL Soft's null backend: a real device and context that play into nothing.
    void useNullDevice() { setenv("ALSOFT_DRIVERS", "null", 1); }

    std::string tone(const std::string& name, const Tone& t = Tone{}) {
        writeTone(root / "data" / name, t);
        return name;
    }

    // Frames after the one play() ran in for which the player still reports playing.
    int framesPlayingAfter(ofSoundPlayer& p, int limit = 400) {
        int after = 0;
        while (after < limit) {
            ++frame;
            if (!p.getIsPlaying()) return after;
            ++after;
        }
        return after;
    }

    fs::path root;
    long frame = 100;
};

enum class Output { Silent, NullDevice };

void PrintTo(Output o, std::ostream* os) { *os << (o == Output::Silent ? "silent" : "null device"); }

class SoundModelTest : public SoundTest, public ::testing::WithParamInterface<Output> {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        if (GetParam() == Output::NullDevice) useNullDevice();
        ofSoundPlayer probe;
        ASSERT_TRUE(probe.loadSound(tone("probe.wav")));
        if (GetParam() == Output::NullDevice && !kit::detail::soundDeviceOpen())
            GTEST_SKIP() << "no OpenAL device opens here";
        ASSERT_EQ(kit::detail::soundDeviceOpen(), GetParam() == Output::NullDevice);
    }
};

TEST_P(SoundModelTest, PlaysForLengthOverSpeedInWholeFrames) {
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "streamed" : "whole");
        ofSoundPlayer p;
        ASSERT_TRUE(p.loadSound(tone("fx.wav"), stream));
        p.setSpeed(1.2f);
        p.play();
        EXPECT_TRUE(p.getIsPlaying()) << "in the frame of play()";
        // 0.55 s at 1.2 lasts 0.4583 s: 27 whole frames after play(), and not the 28th.
        EXPECT_EQ(framesPlayingAfter(p), 27);
        EXPECT_FALSE(p.getIsPlaying());
    }
}

TEST_P(SoundModelTest, SecondPlayRestartsTheCount) {
    ofSoundPlayer p;
    ASSERT_TRUE(p.loadSound(tone("fx.wav")));
    p.setSpeed(1.2f);
    p.play();
    frame += 10;
    ASSERT_TRUE(p.getIsPlaying());
    p.play();
    EXPECT_EQ(framesPlayingAfter(p), 27);
}

TEST_P(SoundModelTest, LoopPlaysUntilStop) {
    ofSoundPlayer p;
    ASSERT_TRUE(p.loadSound(tone("loop.wav"), true));
    p.setLoop(true);
    p.play();
    EXPECT_EQ(framesPlayingAfter(p, 300), 300);
    p.stop();
    EXPECT_FALSE(p.getIsPlaying());
    ++frame;
    EXPECT_FALSE(p.getIsPlaying());
}

TEST_P(SoundModelTest, SpeedChangeCountsFromThatMoment) {
    ofSoundPlayer p;
    ASSERT_TRUE(p.loadSound(tone("fx.wav")));
    p.play();
    frame += 12;  // 0.2 s at speed 1
    p.setSpeed(2.0f);
    // 0.35 s left at double speed: 10.5 frames. Timing the whole play at the new speed would
    // have ended it 4 frames ago.
    EXPECT_EQ(framesPlayingAfter(p), 10);
}

TEST_P(SoundModelTest, LoopTurnedOffLetsThePassFinish) {
    ofSoundPlayer p;
    ASSERT_TRUE(p.loadSound(tone("loop.wav", Tone{0.54})));
    p.setLoop(true);
    p.play();
    frame += 40;  // 0.667 s: into the second pass by 0.1267 s
    ASSERT_TRUE(p.getIsPlaying());
    p.setLoop(false);
    EXPECT_EQ(framesPlayingAfter(p), 24);  // 0.4133 s left: 24.8 frames
}

TEST_P(SoundModelTest, NothingToPlayIsNeverPlaying) {
    ofSoundPlayer empty;
    empty.play();
    EXPECT_FALSE(empty.getIsPlaying());

    ofSoundPlayer silence;
    ASSERT_TRUE(silence.loadSound(tone("empty.wav", Tone{0.0})));
    EXPECT_DOUBLE_EQ(silence.getLengthSeconds(), 0.0);
    silence.play();
    EXPECT_FALSE(silence.getIsPlaying());
}

TEST_P(SoundModelTest, VolumeReadsBackExactlyAndRaisesNoAlError) {
    const float volumes[] = {0.123456f, -0.2f, 0.0f, 1.0f, 3.75f, 1e-7f};
    testing::internal::CaptureStderr();
    for (float v : volumes) {
        SCOPED_TRACE(v);
        ofSoundPlayer p;
        EXPECT_EQ(p.getVolume(), 1.0f) << "default";
        p.setVolume(v);
        EXPECT_EQ(p.getVolume(), v) << "before a load";
        ASSERT_TRUE(p.loadSound(tone("fx.wav")));
        EXPECT_EQ(p.getVolume(), v) << "across the load";
        p.play();
        p.setVolume(v + 0.25f);
        EXPECT_EQ(p.getVolume(), v + 0.25f) << "while playing";
    }
    ofSoundPlayer p;
    ASSERT_TRUE(p.loadSound(tone("fx.wav")));
    p.setVolume(NAN);
    EXPECT_TRUE(std::isnan(p.getVolume()));
    p.play();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("OpenAL error"), std::string::npos) << log;
}

TEST_P(SoundModelTest, SettingsSurviveALoad) {
    ofSoundPlayer p;
    p.setSpeed(1.2f);
    p.setLoop(true);
    p.setVolume(0.5f);
    ASSERT_TRUE(p.loadSound(tone("fx.wav")));
    p.play();
    EXPECT_EQ(framesPlayingAfter(p, 100), 100) << "still looping";
    ASSERT_TRUE(p.loadSound(tone("other.wav")));
    EXPECT_FALSE(p.getIsPlaying()) << "a new load stops the old sound";
    p.setLoop(false);
    p.play();
    EXPECT_EQ(framesPlayingAfter(p), 27) << "still at speed 1.2";
    EXPECT_EQ(p.getVolume(), 0.5f);
}

TEST_P(SoundModelTest, MovedPlayerKeepsItsSound) {
    ofSoundPlayer a;
    ASSERT_TRUE(a.loadSound(tone("music.wav"), true));
    a.setSpeed(1.2f);
    a.play();
    ofSoundPlayer b(std::move(a));
    EXPECT_TRUE(b.getIsPlaying());
    EXPECT_EQ(framesPlayingAfter(b), 27);

    ofSoundPlayer c;
    c = std::move(b);
    c.play();
    EXPECT_TRUE(c.getIsPlaying());
    EXPECT_FALSE(a.getIsPlaying());
    a.play();  // a moved-from player is an empty one
    EXPECT_FALSE(a.getIsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Output, SoundModelTest, ::testing::Values(Output::Silent, Output::NullDevice),
                         [](const auto& info) {
                             return std::string(info.param == Output::Silent ? "Silent" : "NullDevice");
                         });

TEST_F(SoundTest, LengthComesFromTheFile) {
    struct Case {
        const char* name;
        Tone tone;
        double tolerance;
    };
    const Case cases[] = {
        {"mono.wav", {0.55, 44100, 1}, 1e-9},
        {"stereo 48k.wav", {1.25, 48000, 2}, 1e-9},
        {"low rate.wav", {0.3, 8000, 1}, 1e-9},
        {"float.wav", {0.4, 22050, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT}, 1e-9},
        // MP3 frames carry encoder padding; libsndfile trims most of it.
        {"Music/Vole 02 (30 sec).mp3", {0.8, 44100, 2, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}, 0.06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tone(c.name, c.tone);
        for (bool stream : {false, true}) {
            ofSoundPlayer p;
            ASSERT_TRUE(p.loadSound(c.name, stream));
            EXPECT_TRUE(p.isLoaded());
            EXPECT_NEAR(p.getLengthSeconds(), c.tone.seconds, c.tolerance);
        }
    }
}

TEST_F(SoundTest, FailedLoadsLeaveThePlayerEmpty) {
    const fs::path data = root / "data";
    tone("four channels.wav", Tone{0.2, 44100, 4});
    std::ofstream(data / "notes.wav") << "not a sound file\n";
    fs::create_directories(data / "folder.wav");

    const char* names[] = {"missing.wav", "four channels.wav", "notes.wav", "folder.wav"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ofSoundPlayer p;
        ASSERT_TRUE(p.loadSound(tone("good.wav")));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p.loadSound(name));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string head = "[error] ofSoundPlayer: loadSound(): couldn't load \"" + std::string(name) + "\": ";
        EXPECT_EQ(log.rfind(head, 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_FALSE(p.isLoaded());
        p.play();
        EXPECT_FALSE(p.getIsPlaying());
    }
}

TEST_F(SoundTest, AbsolutePathsBypassTheDataFolder) {
    const fs::path outside = root / "elsewhere" / "fx (1).wav";
    writeTone(outside, Tone{});
    ofSoundPlayer p;
    EXPECT_TRUE(p.loadSound(outside.string()));
}

TEST_F(SoundTest, NoDeviceGivesOneNotice) {
    testing::internal::CaptureStderr();
    ofSoundPlayer a, b;
    ASSERT_TRUE(a.loadSound(tone("a.wav")));
    ASSERT_TRUE(b.loadSound(tone("b.wav"), true));
    a.play();
    b.play();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "[notice] ofSoundPlayer: no audio device; sounds are silent\n");
    EXPECT_FALSE(kit::detail::soundDeviceOpen());
}

TEST_F(SoundTest, InvalidSpeedsAreLoggedAndIgnored) {
    const float speeds[] = {0.0f, -1.0f, NAN, INFINITY};
    for (float s : speeds) {
        SCOPED_TRACE(s);
        ofSoundPlayer p;
        ASSERT_TRUE(p.loadSound(tone("fx.wav")));
        p.setSpeed(1.2f);
        testing::internal::CaptureStderr();
        p.setSpeed(s);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.rfind("[warning] ofSoundPlayer: setSpeed(): ", 0), 0u) << log;
        p.play();
        EXPECT_EQ(framesPlayingAfter(p), 27);
    }
}

// Real time, with the null device: the ring of buffers holds about a second, so a stream that
// still reaches the device after twice that is being refilled without the frame loop.
TEST_F(SoundTest, StreamsRefillWithoutTheFrameLoop) {
    useNullDevice();
    ofSoundPlayer music, once;
    const Tone mp3{0.6, 44100, 2, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    ASSERT_TRUE(music.loadSound(tone("Music/loop (a).mp3", mp3), true));
    if (!kit::detail::soundDeviceOpen()) GTEST_SKIP() << "no OpenAL device opens here";
    ASSERT_TRUE(once.loadSound(tone("once.wav", Tone{0.3}), true));
    music.setLoop(true);
    music.play();
    once.play();
    EXPECT_TRUE(kit::detail::soundReachesDevice(music));
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    EXPECT_TRUE(kit::detail::soundReachesDevice(music)) << "the loop ran dry";
    EXPECT_FALSE(kit::detail::soundReachesDevice(once)) << "a stream plays its file once";
    music.stop();
    EXPECT_FALSE(kit::detail::soundReachesDevice(music));
}

TEST_F(SoundTest, PlayersDieWhileTheirStreamsRun) {
    useNullDevice();
    auto first = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(first->loadSound(tone("music.wav", Tone{2.0, 44100, 2}), true));
    if (!kit::detail::soundDeviceOpen()) GTEST_SKIP() << "no OpenAL device opens here";
    for (int i = 0; i < 20; ++i) {
        ofSoundPlayer p;
        ASSERT_TRUE(p.loadSound("music.wav", true));
        p.play();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    first->setLoop(true);
    first->play();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(kit::detail::soundReachesDevice(*first));
    first.reset();
}

// Players kept in statics are destroyed after the kit has shut down.
TEST_F(SoundTest, PlayersOutliveShutdown) {
    useNullDevice();
    ofSoundPlayer whole, streamed;
    ASSERT_TRUE(whole.loadSound(tone("fx.wav")));
    ASSERT_TRUE(streamed.loadSound(tone("music.wav"), true));
    streamed.setLoop(true);
    streamed.play();
    whole.play();
    kit::detail::shutdownSound();
    EXPECT_FALSE(kit::detail::soundDeviceOpen());
    EXPECT_TRUE(streamed.getIsPlaying()) << "the model goes on silently";
    streamed.stop();
    ofSoundPlayer late;
    EXPECT_TRUE(late.loadSound("fx.wav"));
    late.play();
    EXPECT_TRUE(late.getIsPlaying());
}

}  // namespace
