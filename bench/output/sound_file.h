// Writing the bench session's sound to a WAV file, to listen to what the
// gauges played.  Builds without libsndfile for their target (the i386
// build, CMake option GAUGE_SOUND_FILES off) write none and say so.
#pragma once

#include <string>

#include "bench/output/sound_mix.h"

namespace bench {

bool sound_files_available();

// Writes the whole track, 16-bit mono PCM at the mixer's rate; RunError
// when the file cannot be written or the build writes no sound files.
void write_sound_file(const std::string& path, SoundMixer& mixer);

}  // namespace bench
