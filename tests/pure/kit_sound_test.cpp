// The sound players' playing model on an injected clock, silent and on a real OpenAL device:
// OpenAL Soft's wave-file writer, which needs no sound card, so the device, the streaming thread
// and a lost device are tested on any machine. Every case runs in a process of its own, since
// OpenAL Soft reads its drivers and configuration once per process.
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
#include <iterator>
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
// test asks for the wave-file device.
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

    // OpenAL Soft's wave-file writer: a real device and context, mixing in real time into
    // `file` (a file of the test's own unless given).
    void useWaveDevice(const std::string& file = "") {
        wave = file.empty() ? (root / "device.wav").string() : file;
        const fs::path conf = root / "alsoft.conf";
        std::ofstream(conf) << "[wave]\nfile = " << wave << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    // Whether the device has written any sound that is not silence, past the file's header.
    bool deviceWroteSound() const {
        std::ifstream in(wave, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.size() > 44 && bytes.find_first_not_of('\0', 44) != std::string::npos;
    }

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
    std::string wave;
    long frame = 100;
};

enum class Output { Silent, WaveDevice };

void PrintTo(Output o, std::ostream* os) { *os << (o == Output::Silent ? "silent" : "wave device"); }

class SoundModelTest : public SoundTest, public ::testing::WithParamInterface<Output> {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        if (GetParam() == Output::WaveDevice) useWaveDevice();
        ofSoundPlayer probe;
        ASSERT_TRUE(probe.loadSound(tone("probe.wav")));
        ASSERT_EQ(kit::detail::soundDeviceOpen(), GetParam() == Output::WaveDevice);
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

INSTANTIATE_TEST_SUITE_P(Output, SoundModelTest, ::testing::Values(Output::Silent, Output::WaveDevice),
                         [](const auto& info) {
                             return std::string(info.param == Output::Silent ? "Silent" : "WaveDevice");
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

// Each failure says why: a file that is there but does not decode is not reported missing.
TEST_F(SoundTest, FailedLoadsLeaveThePlayerEmpty) {
    const fs::path data = root / "data";
    tone("four channels.wav", Tone{0.2, 44100, 4});
    std::ofstream(data / "notes.wav") << "not a sound file\n";
    fs::create_directories(data / "folder.wav");

    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"missing.wav", "No such file or directory"},
        {"four channels.wav", "4 channels (mono or stereo only)"},
        {"notes.wav", "does not decode: Format not recognised."},
        {"folder.wav", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ofSoundPlayer p;
        ASSERT_TRUE(p.loadSound(tone("good.wav")));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p.loadSound(c.name));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string line =
            "[error] ofSoundPlayer: loadSound(): couldn't load \"" + std::string(c.name) + "\": " + c.why + "\n";
        EXPECT_EQ(log, line);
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

// With no device, one notice and nothing else: not OpenAL Soft's errors, nor those of the ALSA
// library it tries (given a configuration with no device in it, as on a machine without a card).
TEST_F(SoundTest, NoDeviceGivesOneNoticeAndNoLibraryErrors) {
    const fs::path noCards = root / "asound.conf";
    std::ofstream(noCards) << "# no devices\n";
    setenv("ALSA_CONFIG_PATH", noCards.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    testing::internal::CaptureStderr();
    ofSoundPlayer a;
    ASSERT_TRUE(a.loadSound(tone("a.wav")));
    a.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // what OpenAL Soft logs from its thread
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "[notice] ofSoundPlayer: no audio device; sounds are silent\n");
    EXPECT_FALSE(kit::detail::soundDeviceOpen());
}

// Asked for, the libraries' messages are there, in the kit's form.
TEST_F(SoundTest, LibraryMessagesGoThroughTheKitLog) {
    const fs::path noCards = root / "asound.conf";
    std::ofstream(noCards) << "# no devices\n";
    setenv("ALSA_CONFIG_PATH", noCards.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("KIT_LOG", "verbose", 1);
    testing::internal::CaptureStderr();
    ofSoundPlayer a;
    ASSERT_TRUE(a.loadSound(tone("a.wav")));
    // OpenAL Soft's lines reach the log from the forwarding thread: wait for them, not a guess.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (kit::detail::openAlLinesForwarded() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the rest of a burst
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[verbose] ALSA: "), std::string::npos) << log;
    EXPECT_NE(log.find("[verbose] OpenAL: (EE) "), std::string::npos) << log;
    EXPECT_EQ(log.find("ALSA lib "), std::string::npos) << log;
    EXPECT_EQ(log.find("AL lib: "), std::string::npos) << log;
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

// Real time, on the wave device: the ring of buffers holds about a second, so a stream that
// still reaches the device after twice that is being refilled without the frame loop.
TEST_F(SoundTest, StreamsRefillWithoutTheFrameLoop) {
    useWaveDevice();
    ofSoundPlayer music, once;
    const Tone mp3{0.6, 44100, 2, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    ASSERT_TRUE(music.loadSound(tone("Music/loop (a).mp3", mp3), true));
    ASSERT_TRUE(kit::detail::soundDeviceOpen());
    ASSERT_TRUE(once.loadSound(tone("once.wav", Tone{0.3}), true));
    music.setLoop(true);
    music.play();
    once.play();
    EXPECT_TRUE(kit::detail::soundReachesDevice(music));
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    EXPECT_TRUE(kit::detail::soundReachesDevice(music)) << "the loop ran dry";
    EXPECT_FALSE(kit::detail::soundReachesDevice(once)) << "a stream plays its file once";
    EXPECT_TRUE(deviceWroteSound()) << "the device mixed only silence";
    music.stop();
    EXPECT_FALSE(kit::detail::soundReachesDevice(music));
}

// A device whose output fails (here a wave file on a full disk) is lost while a stream plays:
// the kit says so once and goes on silently, the players' model unchanged.
TEST_F(SoundTest, ALostDeviceTurnsTheKitSilent) {
    useWaveDevice("/dev/full");
    // Captured from the start: the mixer may find the full device before the first play.
    testing::internal::CaptureStderr();
    ofSoundPlayer music;
    ASSERT_TRUE(music.loadSound(tone("music.wav", Tone{2.0, 44100, 2}), true));
    ASSERT_TRUE(kit::detail::soundDeviceOpen());
    music.setLoop(true);
    music.play();
    bool lost = false;
    for (int i = 0; i < 300 && !lost; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lost = !kit::detail::soundDeviceOpen();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(lost) << "the failing device was never noticed";
    EXPECT_EQ(log, "[notice] ofSoundPlayer: no audio device; sounds are silent\n");
    EXPECT_TRUE(music.getIsPlaying());
    EXPECT_FALSE(kit::detail::soundReachesDevice(music));
    ofSoundPlayer later;
    EXPECT_TRUE(later.loadSound(tone("later.wav")));
    later.play();
    EXPECT_TRUE(later.getIsPlaying());
    music.stop();
}

TEST_F(SoundTest, PlayersDieWhileTheirStreamsRun) {
    useWaveDevice();
    auto first = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(first->loadSound(tone("music.wav", Tone{2.0, 44100, 2}), true));
    ASSERT_TRUE(kit::detail::soundDeviceOpen());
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
    useWaveDevice();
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
