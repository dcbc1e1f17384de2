// The sound files of a build without libsndfile for its target (the i386
// build): every file is refused with a message that says why.
#include "bench/output/sound_file.h"

#include "bench/base/run_error.h"

namespace bench {

bool sound_files_available() { return false; }

void write_sound_file(const std::string&, SoundMixer&) {
  throw RunError("this build writes no sound files (built without libsndfile for its target: GAUGE_SOUND_FILES is OFF)");
}

}  // namespace bench
