// The session's sound: every sound the gauges started on the bench, at its
// bench time and volume, mixed into one track (sound_mix.h) and written as
// a WAV file (sound_file.h), to listen to what a pilot would have heard.
#pragma once

#include <string>

#include "bench/output/sound_mix.h"

namespace bench {

class Host;

// The session's track so far: up to the bench's present, or to the end of a
// sound still sounding then.
SoundMixer session_mix(const Host& host);

// Writes the session's track so far as a WAV file; warns on stderr when the
// file leaves part of it out (past the longest track, or sounds past the
// ones the stand-in keeps).  RunError when it cannot be written.
void write_session_sound(const Host& host, const std::string& path);

}  // namespace bench
