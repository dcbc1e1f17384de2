// The instrument module's sounds as the built module carries them, read back
// with libsndfile as an independent reader: each WAVE resource's format,
// length and size, that every callout says something (loud enough, not
// clipped flat, begun at once and finished before its end), that the click
// is short and loud at its start, and that the recorded ones are the
// committed files byte for byte.  And gaugeart's refusal of a recorded file
// that is not what its row declares.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/resource_pack.h"
#include "tools/resource_check.h"
#include "tools/resource_lists.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Role { kCallout, kClick };

struct WaveRow {
  std::uint32_t id;
  std::uint32_t resource_bytes;
  int channels, rate, bits;
  std::uint32_t sample_bytes;
  Role role;
};

// The module's WAVE resources as the instrument documentation lists them.
constexpr WaveRow kWaves[] = {
    {60, 11366, 1, 11025, 8, 11322, Role::kCallout},   // 2500 ft
    {70, 9994, 1, 11025, 8, 9950, Role::kCallout},     // 1000 ft
    {80, 10270, 1, 11025, 8, 10226, Role::kCallout},   // 500 ft
    {90, 10064, 1, 11025, 8, 10020, Role::kCallout},   // 400 ft
    {100, 9614, 1, 11025, 8, 9570, Role::kCallout},    // 300 ft
    {110, 9630, 1, 11025, 8, 9586, Role::kCallout},    // 200 ft
    {120, 9937, 1, 11025, 8, 9893, Role::kCallout},    // 100 ft
    {130, 5486, 1, 11025, 8, 5442, Role::kCallout},    // 50 ft
    {140, 4512, 1, 11025, 8, 4468, Role::kCallout},    // 40 ft
    {150, 4575, 1, 11025, 8, 4531, Role::kCallout},    // 30 ft
    {160, 3317, 1, 11025, 8, 3273, Role::kCallout},    // 20 ft
    {170, 5143, 1, 11025, 8, 5099, Role::kCallout},    // 10 ft
    {180, 6139, 1, 11025, 8, 6095, Role::kCallout},    // minimums
    {440, 3872, 1, 22050, 16, 3828, Role::kClick},     // master switches' click
};

const char kModule[] = "Q918_Instr";

const platform::ResourcePack& module_pack() {
  static const platform::ResourcePack pack = [] {
    std::string error;
    auto read = platform::read_module_resources(GAUGE_MODULE_DIR "/Q918_Instr.gau", &error);
    EXPECT_TRUE(read) << error;
    return read ? std::move(*read) : platform::ResourcePack{};
  }();
  return pack;
}

// libsndfile reading a sound held in memory.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t at = 0;
};

SF_VIRTUAL_IO memory_io() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* m) -> sf_count_t { return static_cast<sf_count_t>(static_cast<MemoryFile*>(m)->bytes.size()); };
  io.seek = [](sf_count_t offset, int whence, void* m) -> sf_count_t {
    auto* f = static_cast<MemoryFile*>(m);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->at : static_cast<sf_count_t>(f->bytes.size());
    f->at = std::clamp<sf_count_t>(base + offset, 0, static_cast<sf_count_t>(f->bytes.size()));
    return f->at;
  };
  io.read = [](void* out, sf_count_t count, void* m) -> sf_count_t {
    auto* f = static_cast<MemoryFile*>(m);
    const sf_count_t n = std::min<sf_count_t>(count, static_cast<sf_count_t>(f->bytes.size()) - f->at);
    std::memcpy(out, f->bytes.data() + f->at, static_cast<std::size_t>(n));
    f->at += n;
    return n;
  };
  io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
  io.tell = [](void* m) -> sf_count_t { return static_cast<MemoryFile*>(m)->at; };
  return io;
}

struct Decoded {
  SF_INFO info{};
  std::vector<double> samples;  // -1 to 1, frames of info.channels
  std::string error;
};

Decoded decode(std::span<const std::uint8_t> bytes) {
  Decoded d;
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io = memory_io();
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &d.info, &file);
  if (sound == nullptr) {
    d.error = sf_strerror(nullptr);
    return d;
  }
  d.samples.resize(static_cast<std::size_t>(d.info.frames * d.info.channels));
  const sf_count_t read = sf_readf_double(sound, d.samples.data(), d.info.frames);
  if (read != d.info.frames) d.error = "read " + std::to_string(read) + " of " + std::to_string(d.info.frames) + " frames";
  sf_close(sound);
  return d;
}

double rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double peak(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double most = 0;
  for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(s[i]));
  return most;
}

// The longest run of samples held at the same value at least this loud: a
// clipped waveform sits flat at its limit.
std::size_t longest_flat_run(const std::vector<double>& s, double loud) {
  std::size_t longest = 0, run = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    run = (std::abs(s[i]) >= loud && s[i] == s[i - 1]) ? run + 1 : 0;
    longest = std::max(longest, run + (run > 0));
  }
  return longest;
}

std::string describe(const WaveRow& w) { return "WAVE " + std::to_string(w.id); }

TEST(SoundResources, TheModuleCarriesExactlyItsFourteenSounds) {
  std::set<std::uint32_t> held, listed;
  for (const platform::PackEntry& e : module_pack().entries()) {
    if (e.type == platform::kResourceWave) held.insert(e.id);
  }
  for (const WaveRow& w : kWaves) listed.insert(w.id);
  EXPECT_EQ(held, listed);
}

TEST(SoundResources, EachSoundHasItsFormatAndLength) {
  for (const WaveRow& w : kWaves) {
    SCOPED_TRACE(describe(w));
    const auto bytes = module_pack().find(platform::kResourceWave, w.id);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size(), w.resource_bytes);
    const Decoded d = decode(bytes);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, w.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    EXPECT_EQ(d.info.channels, w.channels);
    EXPECT_EQ(d.info.samplerate, w.rate);
    const std::uint32_t block = static_cast<std::uint32_t>(w.channels * w.bits / 8);
    EXPECT_EQ(d.info.frames, static_cast<sf_count_t>(w.sample_bytes / block));
    EXPECT_EQ(static_cast<std::uint32_t>(d.info.frames) * block, w.sample_bytes);
    // The samples right behind the 44-byte header, as the player's chunk walk
    // and libsndfile both find them.
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
  }
}

TEST(SoundResources, EveryCalloutSpeaksAtOnceAndEndsInSilence) {
  for (const WaveRow& w : kWaves) {
    if (w.role != Role::kCallout) continue;
    SCOPED_TRACE(describe(w));
    const Decoded d = decode(module_pack().find(platform::kResourceWave, w.id));
    ASSERT_EQ(d.error, "");
    const std::vector<double>& s = d.samples;
    ASSERT_GT(s.size(), 1000u);
    const std::size_t ms = static_cast<std::size_t>(w.rate / 1000);
    // Spoken at a good level, using the range without being squared off.
    EXPECT_GT(peak(s, 0, s.size()), 0.7);
    EXPECT_GT(rms(s, 0, s.size()), 0.05);
    EXPECT_LE(longest_flat_run(s, 0.95), 2u);
    // The word's first vowel within 120 ms (after a quiet "f" or "th" at
    // most): nothing a pilot waits through.
    EXPECT_GT(peak(s, 0, 120 * ms), 0.25);
    // Finished before the end: the last 10 ms are silence, so no word is cut.
    EXPECT_LT(peak(s, s.size() - 10 * ms, s.size()), 0.02);
    // Speech throughout its middle: no stretch of 150 ms silence before the
    // quiet tail (a word lost, or a slot mostly empty).
    std::size_t last_loud = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::abs(s[i]) > 0.05) last_loud = i;
    }
    EXPECT_GT(last_loud, s.size() * 3 / 5) << "speech ends early, at sample " << last_loud;
    std::size_t quiet = 0, longest_quiet = 0;
    for (std::size_t i = 0; i < last_loud; i += 5 * ms) {
      quiet = rms(s, i, std::min(i + 5 * ms, last_loud)) < 0.01 ? quiet + 5 * ms : 0;
      longest_quiet = std::max(longest_quiet, quiet);
    }
    EXPECT_LT(longest_quiet, 150 * ms);
  }
}

TEST(SoundResources, TheClickIsShortAndLoudAtItsStart) {
  const WaveRow& w = kWaves[std::size(kWaves) - 1];
  ASSERT_EQ(w.id, 440u);
  const Decoded d = decode(module_pack().find(platform::kResourceWave, w.id));
  ASSERT_EQ(d.error, "");
  const std::vector<double>& s = d.samples;
  EXPECT_LT(static_cast<double>(s.size()) / w.rate, 0.1);
  const std::size_t ms = static_cast<std::size_t>(w.rate / 1000);
  EXPECT_GT(peak(s, 0, 5 * ms), 0.5);
  const std::size_t quarter = s.size() / 4;
  EXPECT_LT(rms(s, s.size() - quarter, s.size()), rms(s, 0, quarter) / 10);
  EXPECT_LE(longest_flat_run(s, 0.95), 2u);
}

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundResources, RecordedSoundsAreTheCommittedFiles) {
  const auto list = tools::module_resources(kModule);
  ASSERT_TRUE(list);
  int recorded = 0;
  for (const tools::ResourceEntry& e : list->entries) {
    if (e.type != tools::ResourceType::kWave || e.sound.kind != art::SoundKind::kRecorded) continue;
    ++recorded;
    const Bytes committed = read_file(fs::path(GAUGE_SOURCE_DIR) / e.sound.file);
    const auto held = module_pack().find(platform::kResourceWave, e.id);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), committed.begin(), committed.end())) << e.sound.file;
  }
  EXPECT_EQ(recorded, 13);
}

// A WAVE file: the RIFF header, a PCM "fmt " chunk of `format_size` bytes,
// any chunks given, then `data` declaring `declared` sample bytes and
// holding `held`.
struct Layout {
  std::uint16_t tag = 1, channels = 1;
  std::uint32_t rate = 11025;
  std::uint16_t bits = 8;
  std::uint32_t format_size = 16;
  Bytes between;
  std::uint32_t declared = 11322, held = 11322;
  std::uint32_t riff_size_offset = 0;  // added to the right RIFF size
  std::size_t trailing = 0;            // bytes after the data chunk
};

void put(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes wave_file(const Layout& l) {
  Bytes body = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  put(body, l.format_size, 4);
  const std::uint32_t block = l.channels * (l.bits / 8u);
  put(body, l.tag, 2);
  put(body, l.channels, 2);
  put(body, l.rate, 4);
  put(body, l.rate * block, 4);
  put(body, block, 2);
  put(body, l.bits, 2);
  body.resize(body.size() + (l.format_size - 16));
  body.insert(body.end(), l.between.begin(), l.between.end());
  body.insert(body.end(), {'d', 'a', 't', 'a'});
  put(body, l.declared, 4);
  body.resize(body.size() + l.held + l.trailing, 0x80);
  Bytes file = {'R', 'I', 'F', 'F'};
  put(file, static_cast<std::uint32_t>(body.size()) + l.riff_size_offset, 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

struct RunResult {
  int status;
  std::string errors;
};

RunResult run_gaugeart(const fs::path& source_root, const fs::path& out) {
  const fs::path errors = out.string() + ".err";
  const std::string command = std::string("'") + GAUGEART + "' " + kModule + " '" + out.string() + "' '" +
                              source_root.string() + "' 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  const Bytes text = read_file(errors);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(text.begin(), text.end())};
}

TEST(SoundResources, GaugeartRefusesARecordedFileUnlikeItsRow) {
  const std::string first = "instruments/sounds/060-twenty-five-hundred.wav";
  struct Case {
    const char* what;
    Layout layout;
    bool missing = false;
    std::string expected;
  };
  const auto with = [](auto change) {
    Layout l;
    change(l);
    return l;
  };
  const std::vector<Case> cases = {
      {"one sample byte short", with([](Layout& l) { l.declared = l.held = 11321; }), false,
       "holds 11321 sample bytes; its row declares 11322"},
      {"one sample byte over", with([](Layout& l) { l.declared = l.held = 11323; }), false,
       "holds 11323 sample bytes; its row declares 11322"},
      {"16-bit samples", with([](Layout& l) { l.bits = 16; }), false,
       "is format 1, 1 channel(s), 11025 Hz, 16 bits; its row declares format 1, 1 channel(s), 11025 Hz, 8 bits"},
      {"another rate", with([](Layout& l) { l.rate = 22050; }), false, "22050 Hz, 8 bits; its row declares"},
      {"stereo", with([](Layout& l) { l.channels = 2; }), false, "is format 1, 2 channel(s)"},
      {"floating point", with([](Layout& l) { l.tag = 3; }), false, "is format 3, 1 channel(s)"},
      {"a chunk between format and samples",
       with([](Layout& l) { l.between = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'}; }), false,
       "does not hold a 16-byte \"fmt \" chunk followed directly by its \"data\" chunk"},
      {"an 18-byte format chunk", with([](Layout& l) { l.format_size = 18; }), false,
       "does not hold a 16-byte \"fmt \" chunk"},
      {"samples cut short", with([](Layout& l) { l.held = 11000; }), false, "is cut short"},
      {"a byte after the samples", with([](Layout& l) { l.trailing = 1; }), false,
       "is 11367 bytes with RIFF size 11359; a 44-byte header and its samples make 11366"},
      {"a wrong RIFF size", with([](Layout& l) { l.riff_size_offset = 2; }), false, "with RIFF size 11360"},
      {"no file", {}, true, "cannot be read"},
  };

  const fs::path work = fs::temp_directory_path() / ("gaugeart_refusal_" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path root = work / "source";
  fs::create_directories(root / "instruments");
  fs::copy(fs::path(GAUGE_SOURCE_DIR) / "instruments/sounds", root / "instruments/sounds");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(root / first);
    if (!c.missing) {
      const Bytes file = wave_file(c.layout);
      std::ofstream(root / first, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                          static_cast<std::streamsize>(file.size()));
    }
    const fs::path out = work / ("out" + std::to_string(++n));
    const RunResult r = run_gaugeart(root, out);
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_NE(r.errors.find("gaugeart: Q918_Instr: WAVE 60: " + first), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(out / "Q918_Instr.rc")) << "nothing is written once a sound is refused";
  }
  fs::remove_all(work);
}

// The module checks (module_files_tests, gaucheck) also hold a sound to
// its row's sample byte count.
TEST(SoundResources, TheResourceCheckComparesSampleBytes) {
  const auto row = tools::wave(440, 22050, 16, 1, 3828, art::click());
  Layout l;
  l.rate = 22050;
  l.bits = 16;
  l.declared = l.held = 3828;
  EXPECT_EQ(tools::check_resource(row, wave_file(l)), "");
  l.declared = l.held = 3826;
  EXPECT_EQ(tools::check_resource(row, wave_file(l)), "WAVE 440 holds 3826 sample bytes, declared 3828");
  // A row that gives seconds: whole frames for them.
  const auto timed = tools::wave(500, 22050, 8, 1, art::click(0.05));
  l.bits = 8;
  l.declared = l.held = 1103;
  EXPECT_EQ(tools::check_resource(timed, wave_file(l)), "");
}

}  // namespace
