/*
 * Fills one shared set of sound players from constant tables and scales their volumes together.
 * load() gives the players their files before setting speed and looping, and scaleVolumes() works
 * from whatever volumes they have by then.
 */
#include "core/SoundBank.h"

namespace {

struct SlotFile {
    SoundSlot slot;
    const char* file;
};

// Loading order: effects whole, then the streamed tracks.
constexpr SlotFile wholeSounds[] = {
    {SoundSlot::Key, "key.wav"},
    {SoundSlot::Select, "Music/bass4.wav"},
    {SoundSlot::PenDown, "Music/bass.wav"},
    {SoundSlot::Hover, "Music/bass3.wav"},
    {SoundSlot::Unlock, "Music/effect0.mp3"},
    {SoundSlot::Effect1, "Music/effect1.wav"},
};
constexpr SlotFile streamedSounds[] = {
    {SoundSlot::TitleMusic, "Music/meno.mp3"},
    {SoundSlot::CreditsMusic, "Music/Credits.mp3"},
    {SoundSlot::SolvedMusic, "Music/Vole 02 (30 sec).mp3"},
    {SoundSlot::MusicChapters12, "Music/theme2.mp3"},
    {SoundSlot::MusicChapters34, "Music/Negar.mp3"},
    {SoundSlot::MusicChapters56, "Music/Theme4.mp3"},
};
// The credits and solved tracks are streamed too but not listed here, so load() leaves them
// unlooped.
constexpr SoundSlot loopedSlots[] = {SoundSlot::MusicChapters56, SoundSlot::MusicChapters34,
                                     SoundSlot::MusicChapters12, SoundSlot::TitleMusic};
constexpr float unlockSpeed = 1.2f;

// The select screens' unlock and landing effects always play at full volume.
constexpr SoundSlot scaledSlots[] = {
    SoundSlot::Key,        SoundSlot::Select,       SoundSlot::PenDown,         SoundSlot::Hover,
    SoundSlot::TitleMusic, SoundSlot::Spare4,       SoundSlot::CreditsMusic,    SoundSlot::SolvedMusic,
    SoundSlot::MusicChapters12, SoundSlot::MusicChapters34, SoundSlot::MusicChapters56,
};

}  // namespace

SoundBank& getSoundBank() {
    static SoundBank bank;
    return bank;
}

void SoundBank::load() {
    for (const SlotFile& s : wholeSounds) player(s.slot).loadSound(s.file, false);
    // Stays below the loop above, so that the speed is set on a player that already has its file.
    player(SoundSlot::Unlock).setSpeed(unlockSpeed);
    for (const SlotFile& s : streamedSounds) player(s.slot).loadSound(s.file, true);
    for (SoundSlot slot : loopedSlots) player(slot).setLoop(true);
}

// Calls compound, since each starts from the volume the last one left: 0.5 twice leaves a quarter,
// and after a factor of 0 no later factor brings the sound back.
void SoundBank::scaleVolumes(float factor) {
    for (SoundSlot slot : scaledSlots) player(slot).setVolume(player(slot).getVolume() * factor);
}
