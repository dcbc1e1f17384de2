// The modules' sound player on the system's DirectSound, for a test that
// runs it under Wine.  The host main window is made of the simulator's
// class and found as the modules find it; a device is made with its
// cooperative level on that window; then every WAVE resource of each module
// file named, as the system enumerates them, is loaded into a buffer, its
// volume set, played once, watched until the system says it stopped, and
// released.  What happened is printed, one JSON object a line:
//
//   {"windows":{"FS98MAIN":B,"MSCFSMAIN":B},"host_window":"FS98MAIN"|"MSCFSMAIN"|"none"}
//   {"device":B,"enabled":B}
//   {"module":M,"resource":ID,"size":BYTES,"samples":BYTES,"seconds":S,"volume":B,"play":B,
//    "playing":B,"stopped":B,"after":S,"released":B,"enabled":B}    a sound
//   {"device_released":B,"enabled":B}
//
// `windows` says whether FindWindowA found each window by its class, and
// which one the sound player took for the host's.  `playing` is the first
// status read after the play; `after` the seconds until the system reported
// it stopped (watched for its length and five seconds more).  The judging is
// the test's: the program exits 0 once it has run through, 2 when it could
// not start.
//
//   windows_sound_check MODULE.gau...
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/sound_player.h"
#include "platform/platform.h"
#include "platform/riff.h"

namespace {

const char* flag(bool b) { return b ? "true" : "false"; }

HWND make_window(const char* class_name) {
  WNDCLASSA c{};
  c.lpfnWndProc = DefWindowProcA;
  c.hInstance = GetModuleHandleA(nullptr);
  c.lpszClassName = class_name;
  if (RegisterClassA(&c) == 0) return nullptr;
  return CreateWindowExA(0, class_name, "sound check", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void dispatch_messages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

BOOL CALLBACK collect_id(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<unsigned>*>(ids)->push_back(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

// The JSON text of a file name: its backslashes doubled.
std::string json_text(const char* s) {
  std::string t;
  for (; *s; ++s) {
    if (*s == '\\' || *s == '"') t += '\\';
    t += *s;
  }
  return t;
}

void check_sound(const char* file, HMODULE module, unsigned id, gauge::SoundDevice& device) {
  using Clock = std::chrono::steady_clock;
  const auto handle = reinterpret_cast<platform::Handle>(module);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "WAVE");
  const DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
  const platform::WaveChunks wave = platform::find_wave_chunks(platform::find_resource(handle, platform::kWaveType, id));
  const platform::WaveFormat format = platform::read_wave_format(wave.format);
  const double seconds =
      format.average_bytes_per_second != 0 ? static_cast<double>(wave.data.size()) / format.average_bytes_per_second : 0;

  gauge::SoundBuffer buffer = 0;
  const std::uint32_t samples = gauge::sound_load_resource(gauge::find_host_window(), device, buffer, id, handle);
  const int volume = gauge::sound_set_volume(buffer, -600);
  const int play = gauge::sound_play(buffer, 0);
  const int playing = gauge::sound_is_playing(buffer);
  const Clock::time_point start = Clock::now();
  double after = 0;
  bool stopped = false;
  while (!stopped && after < seconds + 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    dispatch_messages();
    stopped = gauge::sound_is_playing(buffer) == 0;
    after = std::chrono::duration<double>(Clock::now() - start).count();
  }
  gauge::sound_release_buffer(buffer);
  std::printf(
      "{\"module\":\"%s\",\"resource\":%u,\"size\":%lu,\"samples\":%lu,\"seconds\":%.4f,\"volume\":%s,\"play\":%s,"
      "\"playing\":%s,\"stopped\":%s,\"after\":%.4f,\"released\":%s,\"enabled\":%s}\n",
      json_text(file).c_str(), id, static_cast<unsigned long>(size), static_cast<unsigned long>(samples), seconds,
      flag(volume == 1), flag(play == 1), flag(playing == 1), flag(stopped), after, flag(buffer == 0),
      flag(gauge::sound_enabled));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: windows_sound_check MODULE.gau...\n");
    return 2;
  }
  const HWND fs98 = make_window("FS98MAIN");
  const HWND mscfs = make_window("MSCFSMAIN");
  const platform::Handle host = gauge::find_host_window();
  const char* host_name = host == 0 ? "none"
                          : host == reinterpret_cast<platform::Handle>(fs98)  ? "FS98MAIN"
                          : host == reinterpret_cast<platform::Handle>(mscfs) ? "MSCFSMAIN"
                                                                              : "another";
  std::printf("{\"windows\":{\"FS98MAIN\":%s,\"MSCFSMAIN\":%s},\"host_window\":\"%s\"}\n",
              flag(fs98 != nullptr && platform::find_window("FS98MAIN") == reinterpret_cast<platform::Handle>(fs98)),
              flag(mscfs != nullptr && platform::find_window("MSCFSMAIN") == reinterpret_cast<platform::Handle>(mscfs)),
              host_name);

  gauge::SoundDevice device = 0;
  const int made = gauge::sound_init(host, device);
  std::printf("{\"device\":%s,\"enabled\":%s}\n", flag(made == 1 && device != 0), flag(gauge::sound_enabled));
  for (int i = 1; i < argc; ++i) {
    HMODULE module = LoadLibraryA(argv[i]);
    if (module == nullptr) {
      std::fprintf(stderr, "windows_sound_check: %s does not load (error %lu)\n", argv[i],
                   static_cast<unsigned long>(GetLastError()));
      return 2;
    }
    std::vector<unsigned> ids;
    EnumResourceNamesA(module, "WAVE", collect_id, reinterpret_cast<LONG_PTR>(&ids));
    for (unsigned id : ids) check_sound(argv[i], module, id, device);
    FreeLibrary(module);
  }
  gauge::sound_release_device(device);
  std::printf("{\"device_released\":%s,\"enabled\":%s}\n", flag(device == 0), flag(gauge::sound_enabled));
  return 0;
}
