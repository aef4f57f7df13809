#include "kit/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/log.h"

namespace kit {
namespace {

const char* const soundLogModule = "ofSoundPlayer";
const char* const silentNotice = "no audio device; sounds are silent";

// A streamed sound keeps this many buffers of this length queued: about a second of sound,
// so the refill thread has slack, yet a restart costs little decoding.
constexpr int ringBufferCount = 4;
constexpr double chunkSeconds = 0.25;
constexpr auto refillPeriod = std::chrono::milliseconds(20);

// Why sf_open refused a file. The decoder's own message cannot tell a missing file from one it
// does not understand (an MP3 it cannot read is "File does not exist"), so the file is looked
// at first, and only the decoder's documented messages are passed on.
std::string whyNotOpened(const std::string& path) {
    const int code = sf_error(nullptr);
    const std::string decoder = sf_strerror(nullptr);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (code == SF_ERR_SYSTEM) return decoder;
    if (code == SF_ERR_UNRECOGNISED_FORMAT || code == SF_ERR_MALFORMED_FILE || code == SF_ERR_UNSUPPORTED_ENCODING)
        return "does not decode: " + decoder;
    return "does not decode";
}

// One decoder over a file, read as 16-bit frames.
class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile() { close(); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool open(const std::string& path, std::string& why) {
        close();
        info = SF_INFO{};
        file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) {
            why = whyNotOpened(path);
            return false;
        }
        if (info.channels != 1 && info.channels != 2) {
            why = std::to_string(info.channels) + " channels (mono or stereo only)";
            close();
            return false;
        }
        if (info.samplerate <= 0) {
            why = "no sample rate";
            close();
            return false;
        }
        return true;
    }

    // Float files scaled on read, so loud ones clip instead of wrapping around. Setting it makes
    // the decoder read the whole file for its peak, so only a file whose samples will be read
    // asks for it.
    void scaleFloatsOnRead() { sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE); }

    void close() {
        if (file) sf_close(file);
        file = nullptr;
    }

    // Hands the open decoder over; the other is left closed.
    void takeFrom(SoundFile& other) {
        close();
        std::swap(file, other.file);
        std::swap(info, other.info);
    }

    bool isOpen() const { return file != nullptr; }
    int channels() const { return info.channels; }
    int rate() const { return info.samplerate; }

    // Frames over rate; when the header does not say, the file is decoded once to count.
    double lengthSeconds() {
        sf_count_t frames = info.frames;
        if (frames < 0 || frames == SF_COUNT_MAX) {
            frames = 0;
            std::vector<short> scratch(4096 * size_t(info.channels));
            sf_count_t got;
            while ((got = sf_readf_short(file, scratch.data(), 4096)) > 0) frames += got;
            rewind();
        }
        return double(frames) / double(info.samplerate);
    }

    sf_count_t read(short* out, sf_count_t frames) { return sf_readf_short(file, out, frames); }
    bool rewind() { return sf_seek(file, 0, SEEK_SET) == 0; }

    std::vector<short> readAll() {
        std::vector<short> all;
        std::vector<short> chunk(8192 * size_t(info.channels));
        sf_count_t got;
        while ((got = read(chunk.data(), 8192)) > 0)
            all.insert(all.end(), chunk.begin(), chunk.begin() + got * info.channels);
        return all;
    }

private:
    SNDFILE* file = nullptr;
    SF_INFO info{};
};

ALenum alFormat(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// AL gain for a stored volume: fades pass negative values and NaN must not reach OpenAL.
float outputGain(float volume) {
    if (!(volume > 0)) return 0;
    return std::min(volume, 1000.0f);
}

bool validSpeed(float s) { return s > 0 && std::isfinite(s); }

}  // namespace

// One player's state: the model that decides whether it plays, and its OpenAL output.
struct SoundVoice {
    std::string file;  // as the game named it, for logs and the harness record
    bool loaded = false;
    bool streamed = false;
    double length = 0;

    float volume = 1;
    float speed = 1;
    bool loop = false;

    // The model, on the kit clock.
    bool playing = false;
    double position = 0;
    double lastClock = 0;

    // Output; used only while the device is open, and only under the audio lock.
    ALuint source = 0;
    ALuint buffer = 0;              // whole sounds
    ALuint ring[ringBufferCount] = {};    // streamed sounds
    SoundFile decoder;              // streamed sounds
    int channels = 0, rate = 0;
    bool streamActive = false;      // the refill thread keeps it fed
    bool decoderAtEnd = false;

    ~SoundVoice();
};

namespace {

// Process-wide audio state. Never destroyed: players that live in statics may be destroyed
// after everything else, and must still find the lock and the list.
struct Audio {
    enum class State { Untried, Open, Silent, Closed };
    std::mutex lock;
    std::condition_variable wake;
    State state = State::Untried;
    bool noticeGiven = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool canDetectLoss = false;
    std::vector<SoundVoice*> streams;
    std::thread* refill = nullptr;
    bool stopRefill = false;
    std::function<double()> testClock;
};

Audio& audio() {
    static Audio* instance = new Audio;
    return *instance;
}

double now() {
    Audio& a = audio();
    return a.testClock ? a.testClock() : detail::clockSeconds();
}

void record(const SoundVoice& v, const char* operation, double value) {
    if (detail::harnessActive()) detail::recordSoundCall(v.file, operation, value);
}

// Caller holds the lock.
bool outputOpen() { return audio().state == Audio::State::Open; }

void giveSilentNotice(Audio& a) {
    if (a.noticeGiven) return;
    a.noticeGiven = true;
    log(LogLevel::Notice, soundLogModule, silentNotice);
}

// OpenAL Soft and the ALSA library it loads print their own errors on stderr: with no sound
// card that is a page of them before the kit's one notice. Both go through the kit's log at
// verbose level instead (KIT_LOG=verbose shows them). A user's own ALSOFT_LOGFILE is left alone.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void alsaMessage(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log(LogLevel::Verbose, "ALSA", std::string(file ? file : "?") + ":" + std::to_string(line) + " " +
                                       (function ? function : "?") + ": " + text);
}

void routeAlsaMessages() {
    // Loaded here first, so OpenAL Soft's own load of it finds the handler set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaMessage);
}

// Lines the forwarder has passed on: a test waits on it, since the forwarder runs on its own
// thread and a loaded machine may not schedule it for a while.
std::atomic<int> forwardedOpenAlLines{0};

void forwardOpenAlMessages(int fd) {
    std::string pending;
    char buf[1024];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        pending.append(buf, size_t(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("AL lib: ", 0) == 0) line.erase(0, 8);
            if (line.empty()) continue;
            log(LogLevel::Verbose, "OpenAL", line);
            forwardedOpenAlLines.fetch_add(1);
        }
    }
}

void routeOpenAlMessages() {
    const char* own = std::getenv("ALSOFT_LOGFILE");
    if (own && *own) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // OpenAL Soft opens the named file when it first starts, so the write end stays open.
    setenv("ALSOFT_LOGFILE", ("/dev/fd/" + std::to_string(fds[1])).c_str(), 1);
    std::thread(forwardOpenAlMessages, fds[0]).detach();
}

void routeLibraryMessages() {
    static const bool routed = [] {
        routeAlsaMessages();
        routeOpenAlMessages();
        return true;
    }();
    (void)routed;
}

// Caller holds the lock. The harness never opens a device: its runs must not depend on one.
void ensureOutput() {
    Audio& a = audio();
    if (a.state != Audio::State::Untried) return;
    if (detail::harnessActive()) {
        a.state = Audio::State::Silent;
        return;
    }
    routeLibraryMessages();
    a.device = alcOpenDevice(nullptr);
    if (a.device) a.context = alcCreateContext(a.device, nullptr);
    // OpenAL Soft's log file is a buffered stream into the forwarder's pipe: flush it now, or its
    // lines wait there until something else flushes every stream.
    std::fflush(nullptr);
    if (!a.context || !alcMakeContextCurrent(a.context)) {
        if (a.context) alcDestroyContext(a.context);
        if (a.device) alcCloseDevice(a.device);
        a.context = nullptr;
        a.device = nullptr;
        a.state = Audio::State::Silent;
        giveSilentNotice(a);
        return;
    }
    a.canDetectLoss = alcIsExtensionPresent(a.device, "ALC_EXT_disconnect");
    a.state = Audio::State::Open;
}

void checkAl(const char* where) {
    ALenum err = alGetError();
    if (err != AL_NO_ERROR)
        log(LogLevel::Warning, soundLogModule, std::string("OpenAL error ") + std::to_string(err) + " in " + where);
}

// Decodes the next chunk of a stream into one ring buffer, wrapping at the end of a loop.
// Returns false when nothing was left to queue. Caller holds the lock.
bool fillChunk(SoundVoice& v, ALuint buffer) {
    const sf_count_t chunkFrames = sf_count_t(v.rate * chunkSeconds) + 1;
    std::vector<short> pcm(size_t(chunkFrames) * size_t(v.channels));
    sf_count_t filled = 0;
    bool wrappedEmpty = false;
    while (filled < chunkFrames && !v.decoderAtEnd) {
        sf_count_t got = v.decoder.read(pcm.data() + filled * v.channels, chunkFrames - filled);
        if (got > 0) {
            filled += got;
            wrappedEmpty = false;
            continue;
        }
        // A read of nothing straight after a rewind means the file is empty: stop, not spin.
        if (v.loop && !wrappedEmpty && v.decoder.rewind()) {
            wrappedEmpty = true;
            continue;
        }
        v.decoderAtEnd = true;
    }
    if (filled == 0) return false;
    alBufferData(buffer, alFormat(v.channels), pcm.data(), ALsizei(filled * v.channels * sizeof(short)),
                 v.rate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    return true;
}

// Caller holds the lock.
void refillStream(SoundVoice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(v.source, 1, &done);
        fillChunk(v, done);
    }
    ALint queued = 0, state = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (queued == 0) {
        v.streamActive = false;
    } else if (state != AL_PLAYING) {
        alSourcePlay(v.source);  // an underrun stopped it; the model still wants sound
    }
    checkAl("refill");
}

void goSilentAfterLoss(Audio& a) {
    a.state = Audio::State::Silent;
    giveSilentNotice(a);
}

// Caller holds the lock. A device that went away (unplugged, server gone) turns the kit
// silent, as if none had opened.
void checkDevice() {
    Audio& a = audio();
    if (a.state != Audio::State::Open || !a.canDetectLoss) return;
    ALCint connected = 1;
    alcGetIntegerv(a.device, ALC_CONNECTED, 1, &connected);
    if (!connected) goSilentAfterLoss(a);
}

void refillLoop() {
    Audio& a = audio();
    std::unique_lock<std::mutex> hold(a.lock);
    while (!a.stopRefill) {
        checkDevice();
        if (a.state == Audio::State::Open)
            for (SoundVoice* v : a.streams)
                if (v->streamActive) refillStream(*v);
        a.wake.wait_for(hold, refillPeriod, [&a] { return a.stopRefill; });
    }
}

// Caller holds the lock.
void listStream(SoundVoice* v) {
    Audio& a = audio();
    a.streams.push_back(v);
    if (!a.refill) a.refill = new std::thread(refillLoop);
}

void unlistStream(SoundVoice* v) {
    auto& list = audio().streams;
    list.erase(std::remove(list.begin(), list.end(), v), list.end());
}

// Caller holds the lock.
void releaseOutput(SoundVoice& v) {
    unlistStream(&v);
    v.streamActive = false;
    if (outputOpen()) {
        if (v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        if (v.buffer) alDeleteBuffers(1, &v.buffer);
        if (v.ring[0]) alDeleteBuffers(ringBufferCount, v.ring);
        checkAl("release");
    }
    // With the device closed or lost the names are just forgotten: the context owns them.
    v.source = 0;
    v.buffer = 0;
    std::fill(std::begin(v.ring), std::end(v.ring), 0u);
    v.decoder.close();
}

// Caller holds the lock.
void stopOutput(SoundVoice& v) {
    v.streamActive = false;
    if (!outputOpen() || !v.source) return;
    alSourceStop(v.source);
    if (v.streamed) alSourcei(v.source, AL_BUFFER, 0);
    checkAl("stop");
}

// Caller holds the lock.
void startOutput(SoundVoice& v) {
    checkDevice();
    if (!outputOpen() || !v.source) return;
    alSourceStop(v.source);
    if (v.streamed) {
        alSourcei(v.source, AL_BUFFER, 0);
        v.decoderAtEnd = !v.decoder.rewind();
        for (ALuint b : v.ring)
            if (!fillChunk(v, b)) break;
        v.streamActive = true;
    } else {
        alSourceRewind(v.source);
        alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    }
    alSourcef(v.source, AL_GAIN, outputGain(v.volume));
    alSourcef(v.source, AL_PITCH, v.speed);
    alSourcePlay(v.source);
    checkAl("play");
}

// Caller holds the lock. Builds the source and its buffers: a whole sound gets its decoded
// samples, a streamed one takes over the decoder.
void createOutput(SoundVoice& v, SoundFile& file, const std::vector<short>& pcm) {
    v.channels = file.channels();
    v.rate = file.rate();
    alGenSources(1, &v.source);
    alSourcef(v.source, AL_GAIN, outputGain(v.volume));
    alSourcef(v.source, AL_PITCH, v.speed);
    if (v.streamed) {
        alGenBuffers(ringBufferCount, v.ring);
        v.decoder.takeFrom(file);
        listStream(&v);
    } else {
        alGenBuffers(1, &v.buffer);
        if (!pcm.empty()) {
            alBufferData(v.buffer, alFormat(v.channels), pcm.data(), ALsizei(pcm.size() * sizeof(short)),
                         v.rate);
            alSourcei(v.source, AL_BUFFER, ALint(v.buffer));
        }
    }
    checkAl("loadSound");
}

// Moves the model to the clock's time. Returns true when this step ended a play.
bool advanceModel(SoundVoice& v, double t) {
    const double passed = t - v.lastClock;
    v.lastClock = t;
    if (!v.playing) return false;
    if (passed > 0) v.position += passed * v.speed;
    if (v.position < v.length) return false;
    if (v.loop && v.length > 0) {
        v.position = std::fmod(v.position, v.length);
        return false;
    }
    v.playing = false;
    v.position = 0;
    return true;
}

}  // namespace

SoundVoice::~SoundVoice() {
    std::lock_guard<std::mutex> hold(audio().lock);
    releaseOutput(*this);
}

namespace detail {

void setSoundClockForTest(std::function<double()> clock) { audio().testClock = std::move(clock); }

void resetSoundForTest() {
    Audio& a = audio();
    std::lock_guard<std::mutex> hold(a.lock);
    if (a.state != Audio::State::Closed) return;
    delete a.refill;
    a.refill = nullptr;
    a.stopRefill = false;
    a.noticeGiven = false;
    a.state = Audio::State::Untried;
}

int openAlLinesForwarded() { return forwardedOpenAlLines.load(); }

bool soundDeviceOpen() {
    std::lock_guard<std::mutex> hold(audio().lock);
    return outputOpen();
}

bool soundReachesDevice(const ofSoundPlayer& player) {
    std::lock_guard<std::mutex> hold(audio().lock);
    const SoundVoice* v = player.voice.get();
    if (!outputOpen() || !v || !v->source) return false;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void shutdownSound() {
    Audio& a = audio();
    std::thread* refill = nullptr;
    {
        std::lock_guard<std::mutex> hold(a.lock);
        if (a.state == Audio::State::Closed) return;
        a.stopRefill = true;
        refill = a.refill;
    }
    a.wake.notify_all();
    if (refill && refill->joinable()) refill->join();

    std::lock_guard<std::mutex> hold(a.lock);
    a.state = Audio::State::Closed;
    if (a.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(a.context);
    }
    if (a.device) alcCloseDevice(a.device);
    a.context = nullptr;
    a.device = nullptr;
}

}  // namespace detail
}  // namespace kit

using kit::SoundVoice;

ofSoundPlayer::ofSoundPlayer() : voice(std::make_unique<SoundVoice>()) {}
ofSoundPlayer::~ofSoundPlayer() = default;
ofSoundPlayer::ofSoundPlayer(ofSoundPlayer&& o) noexcept = default;
ofSoundPlayer& ofSoundPlayer::operator=(ofSoundPlayer&& o) noexcept = default;

// A moved-from player becomes a fresh empty one when used again.
SoundVoice& ofSoundPlayer::self() {
    if (!voice) voice = std::make_unique<SoundVoice>();
    return *voice;
}

bool ofSoundPlayer::loadSound(const std::string& path, bool stream) {
    SoundVoice& v = self();
    bool toDevice = false;
    {
        std::lock_guard<std::mutex> hold(kit::audio().lock);
        kit::releaseOutput(v);
        kit::ensureOutput();
        toDevice = kit::outputOpen();
    }
    v.file = path;
    v.loaded = false;
    v.playing = false;
    v.position = 0;
    v.length = 0;
    v.streamed = stream;

    // Decoding happens outside the lock, so a long file never starves a playing stream.
    kit::SoundFile file;
    std::string why;
    if (!file.open(kit::dataPath(path), why)) {
        kit::detail::noteDataFileFailure(path);
        kit::log(kit::LogLevel::Error, kit::soundLogModule, "loadSound(): couldn't load \"" + path + "\": " + why);
        kit::record(v, "load", 0);
        return false;
    }
    v.length = file.lengthSeconds();
    std::vector<short> pcm;
    if (toDevice) file.scaleFloatsOnRead();
    if (toDevice && !stream) pcm = file.readAll();
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    if (kit::outputOpen()) kit::createOutput(v, file, pcm);
    v.loaded = true;
    kit::record(v, "load", 1);
    return true;
}

void ofSoundPlayer::unloadSound() {
    if (!voice) return;
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    kit::releaseOutput(*voice);
    voice->loaded = false;
    voice->playing = false;
    voice->position = 0;
    voice->length = 0;
}

bool ofSoundPlayer::isLoaded() const { return voice && voice->loaded; }

double ofSoundPlayer::getLengthSeconds() const { return voice ? voice->length : 0; }

void ofSoundPlayer::play() {
    SoundVoice& v = self();
    kit::record(v, "play", 0);
    if (!v.loaded) return;
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    v.lastClock = kit::now();
    v.position = 0;
    v.playing = v.length > 0;
    if (v.playing) kit::startOutput(v);
}

void ofSoundPlayer::stop() {
    SoundVoice& v = self();
    kit::record(v, "stop", 0);
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    v.playing = false;
    v.position = 0;
    kit::stopOutput(v);
}

void ofSoundPlayer::setVolume(float vol) {
    SoundVoice& v = self();
    kit::record(v, "setVolume", vol);
    v.volume = vol;
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    if (kit::outputOpen() && v.source) {
        alSourcef(v.source, AL_GAIN, kit::outputGain(vol));
        kit::checkAl("setVolume");
    }
}

float ofSoundPlayer::getVolume() const { return voice ? voice->volume : 1.0f; }

void ofSoundPlayer::setLoop(bool loop) {
    SoundVoice& v = self();
    kit::record(v, "setLoop", loop ? 1 : 0);
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    // The pass so far counts under the old setting: turning a loop off lets this pass finish.
    if (kit::advanceModel(v, kit::now())) kit::stopOutput(v);
    v.loop = loop;
    if (kit::outputOpen() && v.source && !v.streamed)
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void ofSoundPlayer::setSpeed(float s) {
    SoundVoice& v = self();
    kit::record(v, "setSpeed", s);
    if (!kit::validSpeed(s)) {
        kit::log(kit::LogLevel::Warning, kit::soundLogModule, "setSpeed(): ignored speed " + std::to_string(s));
        return;
    }
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    if (kit::advanceModel(v, kit::now())) kit::stopOutput(v);
    v.speed = s;
    if (kit::outputOpen() && v.source) {
        alSourcef(v.source, AL_PITCH, s);
        kit::checkAl("setSpeed");
    }
}

bool ofSoundPlayer::getIsPlaying() {
    if (!voice) return false;
    std::lock_guard<std::mutex> hold(kit::audio().lock);
    if (kit::advanceModel(*voice, kit::now())) kit::stopOutput(*voice);
    return voice->playing;
}
