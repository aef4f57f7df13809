#pragma once
// The game's music and effects, synthesised in D and written with libsndfile.
#include <string>

namespace datagen {

// Renders the sound the catalogue names `name` (its path under the game folder) into
// `outPath`. Returns an empty string or the reason it failed.
std::string writeSound(const std::string& name, const std::string& outPath);

// True when this libsndfile can write MPEG layer III (MP3).
bool canWriteMp3();

}  // namespace datagen
