// The system functions the bench provides a Windows module, called as the
// module calls them (through their table entries, with their conventions),
// with a real DLL loaded: resources read in its image, module handles, file
// names and procedures, the image's memory, and DirectSound's objects
// driving the audio stand-in.  The 32-bit build only: it alone runs Windows
// code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/mman.h>

#include "bench/host/dll_imports.h"
#include "bench/host/host.h"
#include "framework/sim_names.h"
#include "platform/pe_file.h"
#include "platform/platform.h"
#include "platform/resource_pack.h"
#include "platform/riff.h"

#if defined(__i386__)

namespace {

#define WINAPI __attribute__((stdcall))

// Finds the DLL's table by name, then the function in it; if either is absent the test records a
// failure and gets null. F must spell the entry's exact signature and convention: a stdcall callee
// pops its own arguments, so a wrong parameter list would leave the stack unbalanced.
template <typename F>
F import(const char* dll, const char* name) {
  const bench::BenchDll* d = bench::find_bench_dll(dll);
  const bench::DllFunction* f = d ? bench::find_bench_function(*d, name) : nullptr;
  EXPECT_NE(f, nullptr) << dll << "!" << name;
  return f ? reinterpret_cast<F>(const_cast<void*>(f->address)) : nullptr;
}

// Windows accepts a small integer in place of a name pointer, as MAKEINTRESOURCE makes it: 60
// travels as address 0x3C. The result is a number in disguise and must not be read as a string.
const char* numbered(std::uintptr_t id) { return reinterpret_cast<const char*>(id); }

using Handle = std::uintptr_t;
// Read this straight after the call that failed, since a later call may set a new code.
const auto GetLastError = [] { return import<std::uint32_t(WINAPI*)()>("KERNEL32.dll", "GetLastError")(); };

class WindowsImports : public ::testing::Test {
 protected:
  // Without the DLLs the run fails under CI but is skipped elsewhere. Both macros return from
  // here, and GoogleTest then leaves out the test body, so the tests can rely on module and
  // handle.
  void SetUp() override {
    const std::string dir = GAUGE_WIN32_GAUGES_DIR;
    if (!std::filesystem::exists(dir + "/Q918_Instr.gau")) {
      if (std::getenv("CI")) FAIL() << dir << " has no DLLs: the test command builds the win32 preset first";
      GTEST_SKIP() << dir << " has no DLLs: build the win32 preset first (scripts/test.sh does)";
    }
    host = std::make_unique<bench::Host>(dir);
    module = &host->module("Q918_Instr");
    ASSERT_TRUE(module->is_windows());
    handle = module->resource_handle();
  }

  // module and handle are obtained from this host, so a test that resets it must not use them
  // afterwards.
  std::unique_ptr<bench::Host> host;
  bench::LoadedModule* module = nullptr;
  Handle handle = 0;
};

TEST_F(WindowsImports, ResourcesAreFoundInTheImageAsTheModuleHoldsThem) {
  const auto find = import<Handle(WINAPI*)(Handle, const char*, const char*)>("KERNEL32.dll", "FindResourceA");
  const auto load = import<const void*(WINAPI*)(Handle, Handle)>("KERNEL32.dll", "LoadResource");
  const auto lock = import<const void*(WINAPI*)(const void*)>("KERNEL32.dll", "LockResource");
  const auto size = import<std::uint32_t(WINAPI*)(Handle, Handle)>("KERNEL32.dll", "SizeofResource");
  std::uint32_t bitmap = 0;
  // Takes the id of the last bitmap listed; 0 stands for none found, which the assertion below
  // rejects.
  for (const platform::PackEntry& e : module->resources().entries())
    if (e.type == platform::kResourceBitmap) bitmap = e.id;
  ASSERT_NE(bitmap, 0u);
  // The same wave is asked for by number and by the string "#60", which Windows reads as the
  // decimal id 60. The bitmap row gives its type as a number too, 2 being RT_BITMAP.
  const struct {
    const char* name;
    const char* type;
    std::uint32_t pack_type, id;
  } cases[] = {
      {numbered(60), "WAVE", platform::kResourceWave, 60},
      {"#60", "WAVE", platform::kResourceWave, 60},
      {numbered(bitmap), numbered(2), platform::kResourceBitmap, bitmap},
  };
  for (const auto& c : cases) {
    // The find yields a handle to the resource's entry, not its bytes; size and load each take it
    // together with the module handle, and lock turns the loaded resource into a pointer.
    const Handle found = find(handle, c.name, c.type);
    ASSERT_NE(found, 0u) << c.id;
    const auto* bytes = static_cast<const std::uint8_t*>(lock(load(handle, found)));
    const std::span<const std::uint8_t> held(bytes, size(handle, found));
    const auto expected = module->resources().find(c.pack_type, c.id);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), expected.begin(), expected.end())) << c.id;
    EXPECT_GE(reinterpret_cast<Handle>(bytes), handle) << "read in the mapped image";
  }
  // The two misses differ: 1814 means the type exists but has no such name, 1813 that the type
  // itself is absent.
  EXPECT_EQ(find(handle, numbered(61), "WAVE"), 0u);
  EXPECT_EQ(GetLastError(), 1814u);
  EXPECT_EQ(find(handle, numbered(60), "SOUND"), 0u);
  EXPECT_EQ(GetLastError(), 1813u);
}

TEST_F(WindowsImports, ModuleHandlesFileNamesAndProcedures) {
  const auto file_name = import<std::uint32_t(WINAPI*)(Handle, char*, std::uint32_t)>("KERNEL32.dll", "GetModuleFileNameA");
  const auto module_handle = import<Handle(WINAPI*)(const char*)>("KERNEL32.dll", "GetModuleHandleA");
  const auto load_library = import<Handle(WINAPI*)(const char*)>("KERNEL32.dll", "LoadLibraryA");
  const auto procedure = import<const void*(WINAPI*)(Handle, const char*)>("KERNEL32.dll", "GetProcAddress");

  host->set_executable_path("C:/FS2002/FS2002.exe");
  char name[64];
  EXPECT_EQ(file_name(0, name, sizeof name), 20u);
  EXPECT_STREQ(name, "C:/FS2002/FS2002.exe");
  // Five bytes hold four characters and the terminator, yet a truncated call returns the buffer
  // size, 5, rather than the 4 characters stored. Error 122 is what tells the caller of the cut.
  EXPECT_EQ(file_name(0, name, 5), 5u) << "cut to the buffer";
  EXPECT_STREQ(name, "C:/F");
  EXPECT_EQ(GetLastError(), 122u);
  char path[4096];
  ASSERT_GT(file_name(handle, path, sizeof path), 0u);
  EXPECT_EQ(std::string(path), module->path());

  EXPECT_NE(module_handle(nullptr), 0u);
  const Handle kernel32 = load_library("kernel32");
  // A missing extension and a different case must still lead to the same handle.
  EXPECT_EQ(kernel32, module_handle("KERNEL32.DLL"));
  EXPECT_EQ(procedure(kernel32, "GetProcAddress"), reinterpret_cast<const void*>(procedure));
  EXPECT_EQ(procedure(kernel32, "GetTickCount"), nullptr) << "not on the allowed list";
  EXPECT_EQ(GetLastError(), 127u);
  EXPECT_EQ(procedure(kernel32, numbered(5)), nullptr) << "by ordinal";
  EXPECT_EQ(load_library("libgcc_s_dw2-1.dll"), 0u);
  EXPECT_EQ(GetLastError(), 126u);
  EXPECT_EQ(procedure(handle, "Linkage"), module->linkage());
}

TEST_F(WindowsImports, TheImagesMemoryIsQueriedAndProtectedByPage) {
  struct Information {
    // Laid out as the 32-bit MEMORY_BASIC_INFORMATION: seven fields of four bytes, 28 in all,
    // which is also the count a successful query returns.
    std::uint32_t base, allocation_base, allocation_protect, region_size, state, protect, type;
  };
  const auto query = import<std::uint32_t(WINAPI*)(const void*, Information*, std::uint32_t)>("KERNEL32.dll", "VirtualQuery");
  const auto protect = import<std::int32_t(WINAPI*)(void*, std::uint32_t, std::uint32_t, std::uint32_t*)>(
      "KERNEL32.dll", "VirtualProtect");
  Information info{};
  const auto* linkage = reinterpret_cast<const std::uint8_t*>(module->linkage());
  ASSERT_EQ(query(linkage, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.allocation_base, handle);
  // Clearing the low 12 bits rounds down to the page start, so 0x10012345 would give 0x10012000.
  EXPECT_EQ(info.base, reinterpret_cast<Handle>(linkage) & ~Handle{4095});
  EXPECT_EQ(info.protect, 0x04u) << "Linkage lies in writable data";
  // 0x1000 is MEM_COMMIT, and 0x1000000 below is MEM_IMAGE, memory mapped from an executable
  // image.
  EXPECT_EQ(info.state, 0x1000u);
  EXPECT_EQ(info.type, 0x1000000u);
  EXPECT_GE(info.region_size, 4096u);
  const auto* code = reinterpret_cast<const std::uint8_t*>(module->gauges().front()->query);
  ASSERT_EQ(query(code, &info, sizeof info), sizeof info);
  EXPECT_EQ(info.protect, 0x20u) << "code is executable and read-only";

  // The name in the gauge header lies in the read-only data: made writable
  // for a moment, written, and given back its protection.
  char* text = const_cast<char*>(module->gauges().front()->name);
  std::uint32_t old = 0;
  ASSERT_EQ(query(text, &info, sizeof info), sizeof info);
  const std::uint32_t was = info.protect;
  // Protection works on whole pages, so asking for one byte opens the page that holds it.
  ASSERT_EQ(protect(text, 1, 0x04, &old), 1);
  EXPECT_EQ(old, was);
  // Writing back the byte just read leaves the gauge's name intact, and volatile keeps the
  // compiler from dropping the store.
  const char first = text[0];
  *reinterpret_cast<volatile char*>(text) = first;  // a write the page now takes
  // old can serve as both input and output: its value is passed before the call overwrites it with
  // the protection being replaced, 0x04.
  ASSERT_EQ(protect(text, 1, old, &old), 1);
  EXPECT_EQ(old, 0x04u);

  // A stack variable lies outside the module's image, so both calls refuse it by returning 0.
  int elsewhere = 0;
  EXPECT_EQ(query(&elsewhere, &info, sizeof info), 0u);
  EXPECT_EQ(protect(&elsewhere, 4, 0x04, &old), 0);
  EXPECT_EQ(query(linkage, &info, 8), 0u) << "too short a record";
}

// DirectSound's objects, by the slots of their method tables.
struct Com {
  // A COM object starts with a pointer to its method table, which is all the test needs to know of
  // it.
  void** methods;
};
// Slots count from 0 and the first three belong to IUnknown, so Release is slot 2 on device and
// buffer alike. The object is passed again as the first argument of the call, because these
// methods take it explicitly.
template <typename F>
F method(void* object, int slot) {
  return reinterpret_cast<F>(static_cast<Com*>(object)->methods[slot]);
}
using Release = std::uint32_t(WINAPI*)(void*);

// Matches the 32-bit DSBUFFERDESC: five four-byte fields and a 16-byte identifier make the 36 that
// the caller writes into size.
struct Description {
  std::uint32_t size, flags, bytes, reserved;
  const void* format;
  std::uint8_t algorithm[16];
};

TEST_F(WindowsImports, DirectSoundObjectsDriveTheAudioStandIn) {
  const auto create = import<std::uint32_t(WINAPI*)(const void*, void**, const void*)>("DSOUND.dll", "DirectSoundCreate");
  // Drops the records made so far, so that the list compared at the end starts with this device's
  // creation.
  host->take_audio();
  void* device = nullptr;
  ASSERT_EQ(create(nullptr, &device, nullptr), 0u);
  ASSERT_EQ((method<std::uint32_t(WINAPI*)(void*, Handle, std::uint32_t)>(device, 6)(device, bench::kHostWindowHandle, 2)), 0u);

  // A buffer of the 440 click, filled as the sound player fills it.
  const auto click = platform::find_wave_chunks(module->resources().find(platform::kResourceWave, 440));
  ASSERT_FALSE(click.data.empty());
  ASSERT_GE(click.format.size(), 16u);
  // WAVEFORMATEX is the 16 bytes copied from the format chunk plus a two-byte count of extra data,
  // left at zero.
  std::uint8_t format[18] = {};
  std::memcpy(format, click.format.data(), 16);
  const auto make = [&](void** buffer) {
    const Description d{36, 0, static_cast<std::uint32_t>(click.data.size()), 0, format, {}};
    return method<std::uint32_t(WINAPI*)(void*, const Description*, void**, const void*)>(device, 3)(device, &d, buffer, nullptr);
  };
  // Locks the buffer, copies the wave in and returns the result of Unlock. The lock runs from
  // offset 0 for the full length and so does not wrap, which is why the second region gets no
  // data.
  const auto fill = [&](void* buffer) {
    void *first = nullptr, *second = nullptr;
    std::uint32_t first_bytes = 0, second_bytes = 0;
    const auto lock = method<std::uint32_t(WINAPI*)(void*, std::uint32_t, std::uint32_t, void**, std::uint32_t*, void**,
                                                    std::uint32_t*, std::uint32_t)>(buffer, 11);
    EXPECT_EQ(lock(buffer, 0, static_cast<std::uint32_t>(click.data.size()), &first, &first_bytes, &second, &second_bytes, 0), 0u);
    std::memcpy(first, click.data.data(), first_bytes);
    return method<std::uint32_t(WINAPI*)(void*, void*, std::uint32_t, void*, std::uint32_t)>(buffer, 19)(
        buffer, first, first_bytes, second, second_bytes);
  };
  // The player found the resource first, as the module does.
  platform::find_resource(handle, platform::kWaveType, 440);
  void* buffer = nullptr;
  ASSERT_EQ(make(&buffer), 0u);
  ASSERT_EQ(fill(buffer), 0u);
  ASSERT_EQ((method<std::uint32_t(WINAPI*)(void*, std::uint32_t, std::uint32_t, std::uint32_t)>(buffer, 12)(buffer, 0, 0, 0)), 0u);
  std::uint32_t status = 0;
  ASSERT_EQ((method<std::uint32_t(WINAPI*)(void*, std::uint32_t*)>(buffer, 9)(buffer, &status)), 0u);
  EXPECT_EQ(status, 1u) << "playing";
  EXPECT_EQ(method<Release>(buffer, 2)(buffer), 0u);

  // The second buffer creation of the session fails at its Unlock; the
  // module then gives it up.
  host->audio().fail_buffer_creation(2);
  // The injected failure leaves the creation call itself successful; it surfaces only as E_FAIL,
  // 0x80004005, from the Unlock inside fill.
  void* refused = nullptr;
  ASSERT_EQ(make(&refused), 0u);
  EXPECT_EQ(fill(refused), 0x80004005u);
  EXPECT_EQ(method<Release>(refused, 2)(refused), 0u);
  EXPECT_EQ(method<Release>(device, 2)(device), 0u);

  std::vector<std::pair<bench::AudioRecord::Kind, std::int64_t>> calls;
  std::vector<bench::AudioRecord::Outcome> outcomes;
  // Kind and resource are compared as one ordered list, with -1 where no resource is involved. The
  // refused buffer appears as a second kBufferCreated, at index 5 with outcome kFailed, and its
  // Release adds no kBufferReleased.
  for (const bench::AudioRecord& a : host->take_audio()) {
    calls.emplace_back(a.kind, a.resource);
    outcomes.push_back(a.outcome);
  }
  using R = bench::AudioRecord;
  EXPECT_EQ(calls, (std::vector<std::pair<R::Kind, std::int64_t>>{{R::kDeviceCreated, -1},
                                                                  {R::kCooperativeLevel, -1},
                                                                  {R::kBufferCreated, 440},
                                                                  {R::kPlay, 440},
                                                                  {R::kBufferReleased, 440},
                                                                  {R::kBufferCreated, 440},
                                                                  {R::kDeviceReleased, -1}}));
  EXPECT_EQ(outcomes[5], R::kFailed);
  EXPECT_EQ(host->live_audio_buffers(), 0u);
  EXPECT_EQ(host->live_audio_devices(), 0u);
}

// With its preferred base taken, a DLL is moved by its relocations and
// runs there as it would at home.
TEST_F(WindowsImports, ADllWhoseBaseIsTakenIsRelocatedAndRuns) {
  host.reset();
  std::string error;
  const auto pe = platform::PeFile::read(std::string(GAUGE_WIN32_GAUGES_DIR) + "/Wendal_Switches.gau", &error);
  ASSERT_TRUE(pe) << error;
  void* base = reinterpret_cast<void*>(static_cast<std::uintptr_t>(pe->image_base()));
  // Without MAP_FIXED the address is a hint, so a mapping already there is not replaced. One page
  // is enough to keep the image from being placed at its preferred base.
  void* taken = mmap(base, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(taken, MAP_FAILED);
  {
    // The inner scope destroys this host before the page is unmapped, so the base stays occupied
    // for as long as the DLL is loaded.
    bench::Host moved(GAUGE_WIN32_GAUGES_DIR);
    const int p = moved.place("Wendal_Switches!Button01", std::string("t50 p1"));
    EXPECT_NE(moved.module("Wendal_Switches").resource_handle(), pe->image_base());
    // One click must bring both a request for window 50, the number in "t50", and a panel step
    // event.
    moved.click(p, 5, 5);
    ASSERT_EQ(moved.window_requests().size(), 1u);
    EXPECT_EQ(moved.window_requests()[0].ident, 50u);
    const auto events = moved.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, keyevent::kPanelStepForward);
  }
  munmap(taken, 4096);
}

// A thread that has never run Windows code (FS selecting nothing, as for a
// thread started before the first DLL loaded) loads, runs and unloads one.
TEST_F(WindowsImports, ADllLoadsRunsAndUnloadsOnAThreadOfItsOwn) {
  host.reset();
  // An exception leaving a thread's function would end the process, so its text is carried out
  // here instead. join orders the write before the read below, and an empty string means nothing
  // was thrown.
  std::string failure;
  std::thread([&] {
    // Windows code on x86 reaches its thread block through FS, while 32-bit Linux keeps
    // thread-local storage in GS, so FS can be cleared without disturbing the C library. With a
    // null selector, FS-relative access faults until the host sets FS up on this thread.
    asm volatile("movw %w0, %%fs" : : "q"(std::uint16_t{0}));
    try {
      // Declared inside the try block, so the host is also destroyed, and the DLL unloaded, on
      // this thread.
      bench::Host on_thread(GAUGE_WIN32_GAUGES_DIR);
      const int p = on_thread.place("Wendal_Switches!Button01", std::string("t50"));
      on_thread.update(2);
      on_thread.click(p, 5, 5);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }).join();
  EXPECT_EQ(failure, "");
}

}  // namespace

#endif
