// The WAV writer, on libsndfile.
#include "bench/output/sound_file.h"

#include <sndfile.h>

#include <array>
#include <cstdint>

#include "bench/base/run_error.h"

namespace bench {

bool sound_files_available() { return true; }

// Pulls the mix block by block until the mixer returns zero samples, which uses the mixer up as it
// goes.
void write_sound_file(const std::string& path, SoundMixer& mixer) {
  SF_INFO info{};
  info.samplerate = mixer.rate();
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // No handle exists after a failed open, so the reason is asked for with null.
  if (file == nullptr) throw RunError("cannot write sound file " + path + ": " + sf_strerror(nullptr));
  std::array<std::int16_t, 8192> block;
  for (std::size_t n; (n = mixer.render(block)) != 0;) {
    if (sf_write_short(file, block.data(), static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n)) {
      // Copied before closing, since the message belongs to the handle.
      const std::string reason = sf_strerror(file);
      sf_close(file);
      throw RunError("cannot write sound file " + path + ": " + reason);
    }
  }
  // A failed close also counts as a failed write.
  if (sf_close(file) != 0) throw RunError("cannot write sound file " + path + ": closing it failed");
}

}  // namespace bench
