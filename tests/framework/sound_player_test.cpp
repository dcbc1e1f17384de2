// The sound player over a platform of the test's own: a host window by
// class, an executable path, one WAVE resource served from chosen bytes,
// and an audio device that counts its calls, keeps what it was given and
// fails where it is told to.
//
// What must hold: one failure anywhere silences the module for good
// (sounds loaded before it included), a failing buffer call empties the
// caller's handle and gives the object back, empty handles and releases
// of empty handles do nothing, and no malformed WAVE reaches the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/sound_player.h"
#include "platform/host_hooks.h"

namespace {

using platform::Handle;
using Bytes = std::vector<std::uint8_t>;

constexpr Handle kWindow = 0xF598;
// The one module whose resources are served. A load that asked under another module would get an
// empty span and be refused.
constexpr Handle kModule = 0x400000;

// ---------------------------------------------------------------------------
// The platform stand-in.

struct FakePlatform {
  std::string window_class = "FS98MAIN";  // the host window's class; "" for none
  std::string executable = "C:\\FS2000\\FS2000.exe";
  Bytes wave;  // every WAVE resource of kModule

  // Failures to make.
  bool no_device = false;
  // Compared with creations after that has been raised, so 0 never matches. The count runs over
  // all devices: with two buffers made, 3 fails the next load whichever device it uses.
  int failing_creation = 0;  // the Nth buffer creation fails (from 1)
  // These fail a call only after it has been counted and its arguments kept, so a test can still
  // see that the attempt was made.
  bool failing_play = false, failing_status = false, failing_volume = false, failing_position = false;

  // What was asked.
  std::vector<std::string> classes_asked;
  // Ids are kept in the order asked, before the module and type are looked at, so a lookup that
  // finds nothing shows up too.
  std::vector<std::uint32_t> resources_asked;
  int creations = 0, plays = 0, statuses = 0, volumes = 0, positions = 0;
  int buffer_releases = 0, device_releases = 0;
  // The handles now live: creation inserts, release erases. Both sets empty at the end of a test
  // means every object was given back.
  std::set<Handle> devices, buffers;
  // One counter serves devices and buffers, so a handle of one kind never equals one of the other:
  // the first device is 0x100 and its first buffer 0x101. It starts above 0 because 0 is the empty
  // handle.
  Handle next = 0x100;

  // The last buffer made.
  platform::WaveFormat format{};
  Bytes samples;
  std::uint32_t flags = 0;
  // Starts at a value no rewind would set, so a 0 here proves that the position was really set to
  // the beginning.
  std::uint32_t position_set = 0xFFFFFFFF;
  bool loop = false;
  std::int32_t volume = 1;

  // Calls that reach the device at all.
  int device_calls() const {
    // Making a device and setting its cooperative level have no counters and are left out, as are
    // window and resource lookups. An unchanged sum therefore covers buffer calls and releases
    // only.
    return creations + plays + statuses + volumes + positions + buffer_releases + device_releases;
  }
};

// The hooks are plain functions with no context argument, so they reach the running test's
// platform through this pointer. It must be set whenever a hook can be called.
FakePlatform* fake = nullptr;

struct Hooks {
  // The name is kept before the comparison, so a search that fails still shows which class was
  // tried. An empty window_class matches nothing, not even an empty name.
  static Handle find_window(const char* name) {
    fake->classes_asked.push_back(name);
    return !fake->window_class.empty() && fake->window_class == name ? kWindow : 0;
  }
  // Copies at most size - 1 characters, since the null takes the last place, and returns the
  // length without it. The size must be at least 1. A 20-character path with a size of 10 gives 9
  // characters and a null.
  static std::size_t executable_path(char* buffer, std::size_t size) {
    const std::string& path = fake->executable;
    const std::size_t n = path.size() < size ? path.size() : size - 1;
    path.copy(buffer, n);
    buffer[n] = '\0';
    return n;
  }
  // The id is recorded but does not choose the bytes: every id gets the same wave. The span points
  // into fake->wave, so it holds only until the platform's wave is changed.
  static std::span<const std::uint8_t> find_resource(Handle module, std::uint32_t type, std::uint32_t id) {
    fake->resources_asked.push_back(id);
    if (module != kModule || type != platform::kWaveType) return {};
    return fake->wave;
  }
  static Handle device_create() {
    if (fake->no_device) return 0;
    fake->devices.insert(fake->next);
    return fake->next++;
  }
  // Refuses a window of 0 even when the device is live. That lets a test fail sound_init at its
  // second step, when there is already a device to give back.
  static bool cooperative_level(Handle device, Handle window, std::uint32_t level) {
    return fake->devices.count(device) && window == kWindow && level == 1;
  }
  static Handle buffer_create(Handle device, const platform::WaveFormat& format, std::span<const std::uint8_t> samples,
                              std::uint32_t flags) {
    // Counted before anything can fail, so refused creations are included and the first attempt is
    // number 1, as failing_creation expects.
    ++fake->creations;
    if (!fake->devices.count(device) || fake->creations == fake->failing_creation) return 0;
    fake->format = format;
    // A copy of its own, so a test can compare the samples after the load has returned and the
    // resource is out of use.
    fake->samples.assign(samples.begin(), samples.end());
    fake->flags = flags;
    fake->buffers.insert(fake->next);
    return fake->next++;
  }
  // The buffer calls below all ask this, so one made on a released or empty handle fails just as a
  // device error would, besides being counted.
  static bool live(Handle buffer) { return fake->buffers.count(buffer) != 0; }
  static bool set_position(Handle buffer, std::uint32_t position) {
    ++fake->positions;
    fake->position_set = position;
    return live(buffer) && !fake->failing_position;
  }
  static bool play(Handle buffer, bool loop) {
    ++fake->plays;
    fake->loop = loop;
    return live(buffer) && !fake->failing_play;
  }
  // The status word is filled in even when the call fails. A caller that looked at the word and
  // not at the result would take a failed buffer for a playing one.
  static bool status(Handle buffer, std::uint32_t* status) {
    ++fake->statuses;
    *status = 0x5;  // playing, looping
    return live(buffer) && !fake->failing_status;
  }
  static bool set_volume(Handle buffer, std::int32_t attenuation) {
    ++fake->volumes;
    fake->volume = attenuation;
    return live(buffer) && !fake->failing_volume;
  }
  static void buffer_release(Handle buffer) {
    ++fake->buffer_releases;
    // erase returns how many handles it removed, so a second release or a release of 0 gives 0 and
    // fails the test on the spot, with no separate check in each test.
    EXPECT_EQ(fake->buffers.erase(buffer), 1u) << "released a buffer that is not live";
  }
  static void device_release(Handle device) {
    ++fake->device_releases;
    EXPECT_EQ(fake->devices.erase(device), 1u) << "released a device that is not live";
  }

  static constexpr platform::HostHooks kTable = {
      find_window,     executable_path, nullptr,    nullptr, find_resource,  device_create,
      cooperative_level, buffer_create, set_position, play,  status,         set_volume,
      buffer_release,  device_release,
  };
};

// ---------------------------------------------------------------------------
// WAVE bytes.

void put16(Bytes& b, std::uint32_t v) {
  // Low byte first, as RIFF files store numbers. The casts drop all above 16 bits, so 0x12345 is
  // written as 45 23.
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, which keeps the whole number little-endian: 11025 is 0x2B11 and becomes
// 11 2B 00 00.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// The defaults agree with each other: align is channels x bits / 8 = 1, and average is rate x
// align = 11025. A case that changes one field must adjust those that depend on it, or it will be
// refused for a second reason as well.
struct Format {
  std::uint32_t tag = 1, channels = 1, rate = 11025, average = 11025, align = 1, bits = 8;
  std::size_t size = 16;  // body bytes written (16, 18, or short)
};

Bytes format_body(const Format& f) {
  Bytes b;
  put16(b, f.tag);
  put16(b, f.channels);
  put32(b, f.rate);
  put32(b, f.average);
  put16(b, f.align);
  put16(b, f.bits);
  // The fields above take 16 bytes. A size of 14 cuts off the bits field, and 18 adds two zero
  // bytes, which read as an extra size of 0.
  b.resize(f.size, 0);
  return b;
}

// A chunk whose declared size may differ from its body; odd bodies padded.
Bytes chunk(const char* id, const Bytes& body, std::uint32_t declared) {
  // The id must have four characters, hence the trailing space in "fmt ".
  Bytes b(id, id + 4);
  put32(b, declared);
  b.insert(b.end(), body.begin(), body.end());
  // The padding follows the real body, not the declared size, and is not counted in that size. A
  // 3-byte body gives 8 + 3 + 1 = 12 bytes and still declares 3.
  if (body.size() % 2) b.push_back(0);
  return b;
}
Bytes chunk(const char* id, const Bytes& body) { return chunk(id, body, static_cast<std::uint32_t>(body.size())); }

Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes b{'R', 'I', 'F', 'F'};
  // The size field covers the 4-byte form and the chunks, but not the 8 bytes before it. The good
  // wave has chunks of 24 and 18 bytes, so it declares 46 and is 54 bytes long.
  std::size_t size = 4;
  for (const Bytes& c : chunks) size += c.size();
  put32(b, static_cast<std::uint32_t>(size));
  b.insert(b.end(), form, form + 4);
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  return b;
}

// Ten bytes, an even number, so the data chunk gets no padding and the samples are the last bytes
// of the good file. data_size counts back from the end and depends on this.
const Bytes kSamples = {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xB0, 0xA0, 0x90, 0x80, 0x70};

Bytes good_wave() { return riff({chunk("fmt ", format_body({})), chunk("data", kSamples)}); }

// ---------------------------------------------------------------------------

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the hooks are installed, because each of them that keeps state goes through it.
    fake = &platform_;
    platform_.wave = good_wave();
    platform::install_host_hooks(&Hooks::kTable);
    // The switch is a global that a failure turns off and that a successful sound_init does not
    // turn on again, so each test has to start by setting it.
    gauge::sound_enabled = true;
  }
  void TearDown() override {
    // The reverse of SetUp: the hooks go first, so that none can be called with fake already null.
    platform::install_host_hooks(nullptr);
    fake = nullptr;
    gauge::sound_enabled = true;
  }

  // A device on the host window, as a gauge makes it at install.
  gauge::SoundDevice open_device() {
    gauge::SoundDevice device = 0;
    EXPECT_EQ(gauge::sound_init(gauge::find_host_window(), device), 1);
    EXPECT_NE(device, 0u);
    return device;
  }
  // A fresh platform holding `wave`, the sound on, and a device opened on it.
  gauge::SoundDevice start_over(const Bytes& wave) {
    // Assigned in place, so fake still points at it. Handles from before are no longer live and
    // numbering starts at 0x100 again, so the caller must have finished with them.
    platform_ = FakePlatform{};
    platform_.wave = wave;
    gauge::sound_enabled = true;
    return open_device();
  }
  // For loads that must succeed while the platform holds the good wave, since the expected result
  // is the byte count of kSamples.
  gauge::SoundBuffer load(gauge::SoundDevice& device, std::uint32_t id = 440) {
    gauge::SoundBuffer buffer = 0;
    EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, id, kModule), kSamples.size());
    EXPECT_NE(buffer, 0u);
    return buffer;
  }

  FakePlatform platform_;
};

// ---- Loading and playing

TEST_F(SoundPlayerTest, LoadCopiesTheDataChunkIntoABufferOfTheFixedKindAndPlaysIt) {
  gauge::SoundDevice device = open_device();
  gauge::SoundBuffer buffer = 0;
  // 0x50000 sets only bits above the low 16, so 440 is what remains and what the lookup must ask
  // for.
  EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 0x50000 + 440, kModule), kSamples.size());
  EXPECT_EQ(platform_.resources_asked, (std::vector<std::uint32_t>{440})) << "low 16 bits of the id";
  EXPECT_EQ(platform_.samples, kSamples);
  EXPECT_EQ(platform_.flags, 0x80E0u);
  EXPECT_EQ(platform_.format.format_tag, 1);
  EXPECT_EQ(platform_.format.channels, 1);
  EXPECT_EQ(platform_.format.samples_per_second, 11025u);
  EXPECT_EQ(platform_.format.average_bytes_per_second, 11025u);
  EXPECT_EQ(platform_.format.block_align, 1);
  EXPECT_EQ(platform_.format.bits_per_sample, 8);
  EXPECT_EQ(platform_.position_set, 0u);

  EXPECT_EQ(gauge::sound_set_volume(buffer, -500), 1);
  EXPECT_EQ(platform_.volume, -500);
  EXPECT_EQ(gauge::sound_play(buffer, 1), 1);
  EXPECT_TRUE(platform_.loop);
  EXPECT_EQ(gauge::sound_play(buffer, 0), 1);
  EXPECT_FALSE(platform_.loop);
  EXPECT_EQ(gauge::sound_is_playing(buffer), 1) << "the lowest bit of the status word";
  EXPECT_TRUE(gauge::sound_enabled);

  gauge::sound_release_buffer(buffer);
  gauge::sound_release_device(device);
  EXPECT_EQ(buffer, 0u);
  EXPECT_EQ(device, 0u);
  EXPECT_TRUE(platform_.buffers.empty());
  EXPECT_TRUE(platform_.devices.empty());
}

// ---- Failures: one silences the module for good

TEST_F(SoundPlayerTest, WithoutADeviceInitFailsAndEveryLaterCallReturnsAtOnce) {
  platform_.no_device = true;
  gauge::SoundDevice device = 0x77;  // left over: emptied
  EXPECT_EQ(gauge::sound_init(gauge::find_host_window(), device), 0);
  EXPECT_EQ(device, 0u);
  EXPECT_FALSE(gauge::sound_enabled);

  gauge::SoundBuffer buffer = 0;
  EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 440, kModule), 0u);
  EXPECT_TRUE(platform_.resources_asked.empty()) << "a disabled load reads no resource";
  // Not 0 on purpose: an empty handle would be answered with 0 anyway, so only a filled one shows
  // that the module's switch is what stops these calls.
  gauge::SoundBuffer stale = 0x123;
  EXPECT_EQ(gauge::sound_play(stale, 0), 0);
  EXPECT_EQ(gauge::sound_is_playing(stale), 0);
  EXPECT_EQ(gauge::sound_set_volume(stale, -500), 0);
  EXPECT_EQ(platform_.device_calls(), 0);
}

TEST_F(SoundPlayerTest, WithoutAHostWindowTheCooperativeLevelFailsAndTheDeviceIsGivenBack) {
  // With no class to match, find_host_window gives 0. The device is still created, and it is the
  // cooperative level that fails.
  platform_.window_class = "";
  gauge::SoundDevice device = 0;
  EXPECT_EQ(gauge::sound_init(gauge::find_host_window(), device), 0);
  EXPECT_EQ(device, 0u);
  EXPECT_FALSE(gauge::sound_enabled);
  EXPECT_TRUE(platform_.devices.empty()) << "the device made is released, not left behind";
  EXPECT_EQ(platform_.device_releases, 1);
}

TEST_F(SoundPlayerTest, InitAlwaysTriesButASuccessDoesNotEnableSoundAgain) {
  // Turned off by hand, so the result of 1 below shows that sound_init does not look at the
  // switch.
  gauge::sound_enabled = false;
  gauge::SoundDevice device = 0;
  EXPECT_EQ(gauge::sound_init(gauge::find_host_window(), device), 1);
  EXPECT_NE(device, 0u);
  EXPECT_FALSE(gauge::sound_enabled);
  gauge::sound_release_device(device);
  EXPECT_TRUE(platform_.devices.empty()) << "releases work while sound is off";
}

TEST_F(SoundPlayerTest, AFailingLoadSilencesSoundsLoadedBeforeIt) {
  gauge::SoundDevice switch_device = open_device();
  gauge::SoundBuffer click = load(switch_device);
  gauge::SoundDevice callout_device = open_device();
  gauge::SoundBuffer decision_height = load(callout_device, 180);

  // Two buffers exist by now, so the next creation is the third. The failure comes on the second
  // device, yet the click on the first must fall silent too.
  platform_.failing_creation = 3;
  gauge::SoundBuffer next = 0x55;
  EXPECT_EQ(gauge::sound_load_resource(0, callout_device, next, 60, kModule), 0u);
  EXPECT_EQ(next, 0u);
  EXPECT_FALSE(gauge::sound_enabled);

  // Taken after the failure, so that whatever the failing load did is not counted against the
  // calls that follow.
  const int before = platform_.device_calls();
  EXPECT_EQ(gauge::sound_play(click, 0), 0);
  EXPECT_EQ(gauge::sound_play(decision_height, 0), 0);
  EXPECT_EQ(gauge::sound_is_playing(click), 0);
  EXPECT_EQ(gauge::sound_set_volume(decision_height, -500), 0);
  gauge::SoundBuffer after = 0;
  EXPECT_EQ(gauge::sound_load_resource(0, callout_device, after, 70, kModule), 0u);
  EXPECT_EQ(platform_.device_calls(), before) << "nothing reaches the device once sound is off";
  EXPECT_NE(click, 0u) << "handles of sounds that did not fail are kept for their release";

  // Kill: buffers first, then the devices; all given back.
  gauge::sound_release_buffer(click);
  gauge::sound_release_buffer(decision_height);
  gauge::sound_release_device(switch_device);
  gauge::sound_release_device(callout_device);
  EXPECT_TRUE(platform_.buffers.empty());
  EXPECT_TRUE(platform_.devices.empty());
}

TEST_F(SoundPlayerTest, LoadingWithAnEmptyDeviceHandleDoesNothing) {
  gauge::SoundDevice device = 0;
  // Filled beforehand to show that the load empties the caller's buffer handle even when it does
  // nothing else.
  gauge::SoundBuffer buffer = 0x66;
  EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 440, kModule), 0u);
  EXPECT_EQ(buffer, 0u);
  EXPECT_EQ(platform_.creations, 0);
  EXPECT_TRUE(gauge::sound_enabled);
}

// Each buffer call that fails: 0, the handle emptied and its object given
// back, the module silent, and the other buffers' calls answered at once.
struct FailingCall {
  const char* what;
  // A pointer to the flag and not the flag itself, because each case sets it on a platform that
  // has just been made anew.
  bool FakePlatform::*failure;
  // Takes the handle by reference, since a failing call must empty the caller's own copy. The
  // lambdas capture nothing and so convert to plain function pointers.
  int (*call)(gauge::SoundBuffer&);
};

const FailingCall kFailingCalls[] = {
    {"play", &FakePlatform::failing_play, [](gauge::SoundBuffer& b) { return gauge::sound_play(b, 0); }},
    {"playing state", &FakePlatform::failing_status, [](gauge::SoundBuffer& b) { return gauge::sound_is_playing(b); }},
    {"volume", &FakePlatform::failing_volume, [](gauge::SoundBuffer& b) { return gauge::sound_set_volume(b, -500); }},
};

TEST_F(SoundPlayerTest, AFailingBufferCallEmptiesTheHandleReleasesTheBufferAndSilencesTheModule) {
  for (const FailingCall& c : kFailingCalls) {
    SCOPED_TRACE(c.what);
    // A fresh platform and the switch turned on again for each case, since the failure in the case
    // before has silenced the module.
    platform_ = FakePlatform{};
    platform_.wave = good_wave();
    gauge::sound_enabled = true;
    gauge::SoundDevice device = open_device();
    gauge::SoundBuffer failing = load(device), other = load(device);
    // Kept because the failing call sets the handle to 0, and the object's old value is needed to
    // see that it is gone.
    const gauge::SoundBuffer failing_object = failing;

    platform_.*c.failure = true;
    EXPECT_EQ(c.call(failing), 0);
    EXPECT_EQ(failing, 0u);
    EXPECT_FALSE(platform_.buffers.count(failing_object)) << "the failed buffer is given back";
    EXPECT_FALSE(gauge::sound_enabled);

    const int before = platform_.device_calls();
    EXPECT_EQ(c.call(failing), 0);
    // This handle is still good, so its 0 can come only from the silenced module; the failed one
    // is now empty and would give 0 in either case.
    EXPECT_EQ(gauge::sound_play(other, 0), 0);
    EXPECT_EQ(gauge::sound_is_playing(other), 0);
    EXPECT_EQ(platform_.device_calls(), before);

    gauge::sound_release_buffer(failing);  // empty: nothing
    gauge::sound_release_buffer(other);
    gauge::sound_release_device(device);
    EXPECT_TRUE(platform_.buffers.empty());
    EXPECT_TRUE(platform_.devices.empty());
  }
}

TEST_F(SoundPlayerTest, AFailingRewindAfterCreationGivesTheNewBufferBack) {
  gauge::SoundDevice device = open_device();
  // Set after the device is open, so the load gets as far as a finished buffer and fails at the
  // rewind. The empty set below shows that this buffer was released again.
  platform_.failing_position = true;
  gauge::SoundBuffer buffer = 0;
  EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 440, kModule), 0u);
  EXPECT_EQ(buffer, 0u);
  EXPECT_TRUE(platform_.buffers.empty());
  EXPECT_FALSE(gauge::sound_enabled);
  gauge::sound_release_device(device);
}

TEST_F(SoundPlayerTest, EmptyHandlesAndSecondReleasesDoNothing) {
  gauge::SoundBuffer empty = 0;
  EXPECT_EQ(gauge::sound_play(empty, 0), 0);
  EXPECT_EQ(gauge::sound_is_playing(empty), 0);
  EXPECT_EQ(gauge::sound_set_volume(empty, -500), 0);
  gauge::sound_release_buffer(empty);
  gauge::SoundDevice no_device = 0;
  gauge::sound_release_device(no_device);
  EXPECT_EQ(platform_.device_calls(), 0);
  EXPECT_TRUE(gauge::sound_enabled) << "an empty handle is not a failure";

  gauge::SoundDevice device = open_device();
  gauge::SoundBuffer buffer = load(device);
  gauge::sound_release_buffer(buffer);
  // The first release set the handle to 0, so the second stops there. Had it reached the hook, the
  // erase check would fail and the count would be 2.
  gauge::sound_release_buffer(buffer);
  gauge::sound_release_device(device);
  gauge::sound_release_device(device);
  EXPECT_EQ(platform_.buffer_releases, 1);
  EXPECT_EQ(platform_.device_releases, 1);
}

// ---- The host: kind from the executable's bare name, and its window

struct HostCase {
  const char* path;
  int kind;
};

// A '2' in fourth place gives 4, even behind a leading 'C'. Without it, a '2' in third place gives
// 3, a capital 'C' in first place gives 2, and a name with none of these gives 1. Places are
// counted in the bare name, after the last separator or drive colon and before the extension.
const HostCase kHosts[] = {
    {"C:\\FS2000\\FS2000.exe", 3},        // third character '2'
    {"C:\\FS2002\\FS2002.EXE", 3},
    {"D:\\Games\\CFS2\\CFS2.exe", 4},     // fourth '2', whatever the first
    {"/opt/sim/XYZ2.exe", 4},
    {"/opt/sim/C2C2.exe", 4},             // fourth '2' wins over the 'C'
    {"C:\\CFS\\CFS.exe", 2},              // 'C' first, fourth not '2'
    {"C:\\CFS\\C.exe", 2},                // a one-letter 'C'
    {"C:\\cfs\\cfs.exe", 1},              // lower-case 'c' does not count
    {"C:\\x\\cf2.exe", 3},                // ... but its third '2' does
    {"C:\\FS98\\FS98.exe", 1},
    {"C:\\FS\\F2.exe", 1},                // two letters: positions 3 and 4 never match
    {"C:\\FS\\FS.exe", 1},
    {"C:\\sim.v2\\FS.exe", 1},            // a dot in a folder is not an extension
    {"C:\\a.b\\c.d/FS2000", 3},           // both separators, no extension
    {"/opt/CFS2.d/FS2000", 3},            // no extension after a dotted folder
    {"C:/games\\CFS2.exe", 4},
    {"C:FS2000.exe", 3},                  // drive and name only
    {"C:\\sim\\FS2.0.exe", 3},            // the extension is after the last dot
    {"C:\\sim\\.exe", 1},                 // no name at all
    {"", 1},
};

TEST_F(SoundPlayerTest, HostKindComesFromTheExecutablesBareNameAndPicksTheWindowClass) {
  for (const HostCase& c : kHosts) {
    SCOPED_TRACE(c.path);
    // Changed between calls with nothing reset, so the kind has to be worked out from the path
    // each time and not remembered.
    platform_.executable = c.path;
    EXPECT_EQ(gauge::host_kind(), c.kind);
    // Searches add up over the cases. Cleared here, the list below must hold exactly one name, so
    // a second try under the other class would fail too.
    platform_.classes_asked.clear();
    gauge::find_host_window();
    const char* expected = c.kind == 2 || c.kind == 4 ? "MSCFSMAIN" : "FS98MAIN";
    EXPECT_EQ(platform_.classes_asked, (std::vector<std::string>{expected}));
  }
}

TEST_F(SoundPlayerTest, TheHostWindowIsFoundOnlyUnderItsKindsClass) {
  platform_.window_class = "MSCFSMAIN";
  platform_.executable = "C:\\CFS2\\CFS2.exe";
  EXPECT_EQ(gauge::find_host_window(), kWindow);
  // The window of the other class still exists; only the executable has changed, and the search
  // must now come back empty.
  platform_.executable = "C:\\FS2000\\FS2000.exe";
  EXPECT_EQ(gauge::find_host_window(), 0u);
}

// ---- Malformed WAVE resources: refused before the device sees them

Bytes with(Format f) { return riff({chunk("fmt ", format_body(f)), chunk("data", kSamples)}); }

// The good file with the last chunk's size field changed.
Bytes data_size(std::uint32_t declared) {
  Bytes b = good_wave();
  // The size field is the 4 bytes just before the samples: 54 - 10 - 4 = 40.
  const std::size_t at = b.size() - kSamples.size() - 4;
  b[at] = static_cast<std::uint8_t>(declared);
  b[at + 1] = static_cast<std::uint8_t>(declared >> 8);
  b[at + 2] = static_cast<std::uint8_t>(declared >> 16);
  b[at + 3] = static_cast<std::uint8_t>(declared >> 24);
  return b;
}

struct WaveCase {
  const char* what;
  Bytes bytes;
};

// Where a format is wrong, its dependent fields are mostly kept in step, so that the one named
// rule has to refuse it and not a neighbouring check.
std::vector<WaveCase> malformed_waves() {
  const Bytes fmt = chunk("fmt ", format_body({}));
  const Bytes data = chunk("data", kSamples);
  Format short_fmt;
  short_fmt.size = 14;
  Format no_channels, many_channels, bad_align, bad_average, float_samples, twelve_bits, no_rate, huge_rate;
  no_channels.channels = 0;
  many_channels.channels = 0xFFFF;
  // Align and byte rate fit the channel count (11025 x 65535 = 722523375 still fits in 32 bits),
  // so comparing the fields with each other finds nothing wrong.
  many_channels.align = 0xFFFF;
  many_channels.average = 11025u * 0xFFFF;
  // 16-bit mono needs an align of 2. The byte rate is worked out from the wrong 3, so it agrees
  // with the align and only the align itself is off.
  bad_align.bits = 16;
  bad_align.align = 3;
  bad_align.average = 11025 * 3;
  bad_average.average = 22050;
  float_samples.tag = 3;
  // 12 bits are given a 2-byte align and a matching byte rate, which leaves the sample width as
  // the fault.
  twelve_bits.bits = 12;
  twelve_bits.align = 2;
  twelve_bits.average = 22050;
  no_rate.rate = 0;
  no_rate.average = 0;
  huge_rate.rate = 0xFFFFFFFF;
  huge_rate.average = 0xFFFFFFFF;
  // 2^30 frames a second of 4 bytes: the byte rate wraps to 0 in 32 bits.
  const Format wrapping_rate{.channels = 2, .rate = 0x40000000, .average = 0, .align = 4, .bits = 16};
  // A valid format by itself. It is paired below with a single data byte, half of its 2-byte
  // frame.
  Format sixteen_bits;
  sixteen_bits.bits = 16;
  sixteen_bits.align = 2;
  sixteen_bits.average = 22050;
  // The size cases aim at 32-bit sums. The JUNK body starts at offset 20, and 20 + 0xFFFFFFFE
  // wraps to 18, back inside the file; 2^32 - 1 is odd, so adding its padding byte wraps to 0.
  // Sizes must be compared with the bytes left, not added first.
  return {
      {"no resource at all", {}},
      {"not RIFF", [] { Bytes b = good_wave(); b[0] = 'X'; return b; }()},
      {"a RIFF of another form", riff({fmt, data}, "AVI ")},
      {"only the RIFF header", riff({})},
      {"fmt chunk shorter than 16 bytes", riff({chunk("fmt ", format_body(short_fmt)), data})},
      {"no fmt chunk", riff({data})},
      {"no data chunk", riff({fmt})},
      {"a chunk before fmt runs past the end", riff({chunk("LIST", Bytes(8, 0), 4000), fmt, data})},
      {"data larger than the resource", data_size(static_cast<std::uint32_t>(kSamples.size() + 1))},
      {"data size near 2^32", data_size(0xFFFFFFF8)},
      {"data size 2^32 - 1", data_size(0xFFFFFFFF)},
      {"a chunk size that wraps the next offset",
       riff({chunk("JUNK", Bytes(2, 0), 0xFFFFFFFE), fmt, data})},
      {"zero channels", with(no_channels)},
      {"65535 channels", with(many_channels)},
      {"block align not channels x bytes", with(bad_align)},
      {"byte rate not rate x block", with(bad_average)},
      {"float samples", with(float_samples)},
      {"12-bit samples", with(twelve_bits)},
      {"rate 0", with(no_rate)},
      {"rate 2^32 - 1", with(huge_rate)},
      {"byte rate wrapping to 0", with(wrapping_rate)},
      {"data shorter than one 16-bit frame", riff({chunk("fmt ", format_body(sixteen_bits)), chunk("data", {7})})},
      {"empty data", riff({fmt, chunk("data", {})})},
  };
}

TEST_F(SoundPlayerTest, MalformedWavesAreRefusedAndSilenceTheModule) {
  for (const WaveCase& c : malformed_waves()) {
    SCOPED_TRACE(c.what);
    // Every case needs the switch on again and the creation count back at 0, as the refusal before
    // it left the module silent.
    gauge::SoundDevice device = start_over(c.bytes);
    gauge::SoundBuffer buffer = 0x99;
    EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 440, kModule), 0u);
    EXPECT_EQ(buffer, 0u);
    EXPECT_EQ(platform_.creations, 0) << "the device never sees a malformed sound";
    EXPECT_FALSE(gauge::sound_enabled);
    // Releasing works with the sound off, so the device is given back before the next case
    // replaces the platform.
    gauge::sound_release_device(device);
  }
}

TEST_F(SoundPlayerTest, WellFormedVariantsLoadExactlyTheirDataBytes) {
  Format extended;
  extended.size = 18;  // with the extra-size field
  // The fields agree: 2 channels x 2 bytes = 4, and 22050 x 4 = 88200. The 8 sample bytes make two
  // whole frames.
  const Format stereo16{.channels = 2, .rate = 22050, .average = 88200, .align = 4, .bits = 16};
  const Bytes fmt = chunk("fmt ", format_body({}));
  const Bytes data = chunk("data", kSamples);
  // Three bytes get one of padding, so the chunk after this one starts at 12 + 8 + 3 + 1 = 24. A
  // reader that ignored the padding would look for it at 23.
  const Bytes odd{1, 2, 3};
  const Bytes stereo_samples{1, 2, 3, 4, 5, 6, 7, 8};
  struct GoodCase {
    const char* what;
    Bytes bytes;
    // A reference, so it must name an object that outlives the loop, as kSamples and
    // stereo_samples do.
    const Bytes& samples;
  };
  const GoodCase cases[] = {
      {"plain", good_wave(), kSamples},
      {"trailing chunk after data", riff({fmt, data, chunk("LIST", Bytes(6, 9))}), kSamples},
      {"trailing bytes that are no chunk",
       [&] {
         Bytes b = riff({fmt, data});
         // Too few for an 8-byte chunk header, and not counted in the RIFF size. The data chunk
         // comes before them, so the load must still succeed.
         b.insert(b.end(), {1, 2, 3});
         return b;
       }(),
       kSamples},
      {"odd chunk before fmt, padded", riff({chunk("JUNK", odd), fmt, data}), kSamples},
      {"18-byte fmt", riff({chunk("fmt ", format_body(extended)), data}), kSamples},
      {"second data chunk ignored", riff({fmt, data, chunk("data", Bytes(40, 1))}), kSamples},
      {"16-bit stereo", riff({chunk("fmt ", format_body(stereo16)), chunk("data", stereo_samples)}), stereo_samples},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.what);
    gauge::SoundDevice device = start_over(c.bytes);
    gauge::SoundBuffer buffer = 0;
    EXPECT_EQ(gauge::sound_load_resource(0, device, buffer, 440, kModule), c.samples.size());
    EXPECT_EQ(platform_.samples, c.samples);
    EXPECT_TRUE(gauge::sound_enabled);
    gauge::sound_release_buffer(buffer);
    gauge::sound_release_device(device);
  }
}

}  // namespace
