/*
 * Mixes the sounds the host's audio has kept for the session and writes them out, with the track's
 * end worked out from those sounds and the host's present time.
 */
#include "bench/output/session_sound.h"

#include <iostream>

#include "bench/host/host.h"
#include "bench/output/sound_file.h"

namespace bench {

SoundMixer session_mix(const Host& host) {
  const auto& sounds = host.audio().session();
  return SoundMixer(sounds, SoundMixer::natural_end(sounds, host.now()));
}

void write_session_sound(const Host& host, const std::string& path) {
  const AudioStandIn& audio = host.audio();
  SoundMixer mixer = session_mix(host);
  // Neither warning stops the writing: the file still gets whatever the mixer holds.
  if (mixer.cut())
    std::cerr << "warning: " << path << " holds the first " << SoundMixer::kLongestTrack << " s of the session\n";
  if (audio.session_dropped() != 0)
    std::cerr << "warning: " << path << " leaves out the " << audio.session_dropped() << " sounds started after the first "
              << AudioStandIn::kSessionSounds << "\n";
  write_sound_file(path, mixer);
}

}  // namespace bench
