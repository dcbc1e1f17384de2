#!/usr/bin/env bash
# Speaks the radio altimeter's callouts and writes them as the committed
# sound files of Q918_Instr (instruments/sounds/<id>-<words>.wav).
#
# Run from anywhere, after editing a word, a voice setting or a length:
#   tools/sounds/make_callouts.sh            # writes instruments/sounds/
#   tools/sounds/make_callouts.sh OUT_DIR    # writes somewhere else, to compare
# Needs espeak-ng and sox (Debian packages espeak-ng and sox).  The build
# reads the committed files and never runs this script.
#
# Each callout is spoken in a plain American English voice, its leading and
# trailing silence cut, sped up with sox's speech tempo only as far as it must
# be to fit its slot, resampled to 11025 Hz, peak-normalised to -1 dBFS and
# written as 8-bit unsigned mono PCM padded with silence to exactly the
# resource's sample byte count.  The file is a plain 44-byte-header RIFF
# WAVE (a 16-byte PCM "fmt " chunk, then "data"); an odd sample count gets no
# pad byte, so the file is always the sample count plus 44 bytes.
#
# When speech would need a tempo above kMaxTempo to fit, the words are spoken
# again at a faster speaking rate instead, so nothing is squeezed into
# gibberish.  The same tools give the same bytes on every run (sox -R seeds its
# dither with a fixed number).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out_dir=${1:-$here/../../instruments/sounds}
voice=en-us
rates=(175 190 205 220 235 250)  # espeak-ng words a minute, slowest first
max_tempo=1.45
tail_seconds=0.03                 # quiet left after the last word
sample_rate=11025

# id, sample bytes, words: the WAVE rows of Q918_Instr.
callouts=(
  "60 11322 twenty-five hundred"
  "70 9950 one thousand"
  "80 10226 five hundred"
  "90 10020 four hundred"
  "100 9570 three hundred"
  "110 9586 two hundred"
  "120 9893 one hundred"
  "130 5442 fifty"
  "140 4468 forty"
  "150 4531 thirty"
  "160 3273 twenty"
  "170 5099 ten"
  "180 6095 minimums"
)

for tool in espeak-ng sox soxi; do
  command -v "$tool" >/dev/null || { echo "make_callouts: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# write_wave RAW_SAMPLES OUT: 8-bit mono PCM at sample_rate behind a 44-byte header.
write_wave() {
  local bytes
  bytes=$(stat -c %s "$1")
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '
    le32 16; le16 1; le16 1; le32 $sample_rate; le32 $sample_rate; le16 1; le16 8
    printf 'data'; le32 "$bytes"
    cat "$1"
  } >"$2"
}

seconds() { soxi -D "$1"; }
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }

printf '%-4s %-20s %7s %5s %7s %6s %7s %8s\n' id words slot wpm speech tempo fitted rms
for row in "${callouts[@]}"; do
  read -r id sample_bytes words <<<"$row"
  slot=$(calc "$sample_bytes / $sample_rate")
  target=$(calc "$slot - $tail_seconds")
  tempo=""
  for rate in "${rates[@]}"; do
    espeak-ng -v "$voice" -s "$rate" -w "$work/spoken.wav" "$words"
    sox "$work/spoken.wav" "$work/trimmed.wav" silence 1 0.005 -48d reverse silence 1 0.005 -48d reverse
    speech=$(calc "$(seconds "$work/trimmed.wav")")
    tempo=$(awk "BEGIN { t = $speech / $target; printf \"%.3f\", t < 1 ? 1 : t }")
    if awk "BEGIN { exit !($tempo <= $max_tempo) }"; then break; fi
    tempo=""
  done
  if [[ -z $tempo ]]; then
    echo "make_callouts: \"$words\" does not fit ${slot} s even at ${rates[-1]} words a minute" >&2
    exit 1
  fi

  sox -R "$work/trimmed.wav" -t raw -e unsigned-integer -b 8 -c 1 -r $sample_rate "$work/speech.raw" \
    tempo -s "$tempo" rate -v $sample_rate fade t 0.005 -0 0.015 gain -n -1
  spoken_bytes=$(stat -c %s "$work/speech.raw")
  if ((spoken_bytes > sample_bytes)); then
    echo "make_callouts: \"$words\" came out at $spoken_bytes samples, more than its $sample_bytes" >&2
    exit 1
  fi
  cp "$work/speech.raw" "$work/samples.raw"
  head -c $((sample_bytes - spoken_bytes)) /dev/zero | tr '\0' '\200' >>"$work/samples.raw"

  name=$(printf '%03d-%s.wav' "$id" "${words// /-}")
  write_wave "$work/samples.raw" "$out_dir/$name"
  size=$(stat -c %s "$out_dir/$name")
  if ((size != sample_bytes + 44)); then
    echo "make_callouts: $name is $size bytes, not $((sample_bytes + 44))" >&2
    exit 1
  fi
  rms=$(sox "$out_dir/$name" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  printf '%-4s %-20s %6ss %5s %6ss %6s %6ss %5s dB\n' "$id" "$words" "$slot" "$rate" "$speech" "$tempo" \
    "$(calc "$spoken_bytes / $sample_rate")" "$rms"
done
