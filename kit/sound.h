#pragma once
// Sound players: whole or streamed, WAV or MP3. Playing state comes from a model on the
// kit clock, so the game times the same with a sound card, without one, and in tests.
#include <memory>
#include <string>

class ofSoundPlayer;
namespace kit {
struct SoundVoice;
namespace detail { bool soundReachesDevice(const ofSoundPlayer& player); }
}  // namespace kit

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;
    ofSoundPlayer(ofSoundPlayer&& o) noexcept;
    ofSoundPlayer& operator=(ofSoundPlayer&& o) noexcept;

    bool loadSound(const std::string& path, bool stream = false);
    void unloadSound();
    bool isLoaded() const;
    void play();
    void stop();
    void setVolume(float v);
    float getVolume() const;
    void setLoop(bool loop);
    void setSpeed(float s);
    bool getIsPlaying();
    double getLengthSeconds() const;

private:
    friend bool kit::detail::soundReachesDevice(const ofSoundPlayer& player);
    kit::SoundVoice& self();
    std::unique_ptr<kit::SoundVoice> voice;
};
