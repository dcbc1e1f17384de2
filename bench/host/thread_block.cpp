/*
 * Builds by hand the thread block that Windows code expects behind FS, and keeps the last-error
 * value and thread-local slots that go with it. Blocks and last errors are per thread; the slot
 * arrays, the process block and the descriptor number are shared. A thread has to pass through
 * `enter_windows_thread` before it runs Windows code; without the bench's own loader that call
 * does nothing.
 */
#include "bench/host/thread_block.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "bench/base/run_error.h"
#include "bench/host/module_code.h"

#if defined(BENCH_OWN_WINDOWS_LOADER)
#include <asm/ldt.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace bench {

namespace {

constexpr int kTlsSlots = 64;

struct Shared {
  std::uint32_t tls_pointers[kTlsSlots];  // every block's fs:0x2C points here
  std::uint32_t tls_values[kTlsSlots];
  std::uint8_t process[4096];
  // As an entry number, -1 asks the kernel to pick a free descriptor; it writes its choice back
  // into the request, and later threads reuse that number.
  int descriptor = -1;  // the thread-local descriptor FS selects, once taken
};
Shared shared;

struct Block {
  alignas(4096) std::uint8_t teb[8192];
};
thread_local std::unique_ptr<Block> this_thread;
// Kept apart from the block so that the value also works on a thread that has none.
thread_local std::uint32_t thread_last_error = 0;

void put(Block& b, std::size_t at, std::uint32_t value) { std::memcpy(b.teb + at, &value, 4); }
std::uint32_t address_of(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

#if defined(BENCH_OWN_WINDOWS_LOADER)
// This thread's block, made and loaded into FS; "" or why it cannot be.
std::string install_thread_block() {
  auto block = std::make_unique<Block>();
  Block& b = *block;
  const int here = 0;
  const std::uint32_t stack = address_of(&here);
  put(b, 0x00, 0xFFFFFFFFu);
  // The bounds are rounded from the address of a local: 0xBFFF1234 gives a top of 0xC0000000 and a
  // limit of 0xBFEF0000.
  put(b, 0x04, (stack | 0xFFFFu) + 1);            // the stack's top, near enough
  put(b, 0x08, (stack & ~0xFFFFu) - 0x100000u);   // and a megabyte below
  put(b, 0x18, address_of(b.teb));
  put(b, 0x20, static_cast<std::uint32_t>(getpid()));
  put(b, 0x24, static_cast<std::uint32_t>(syscall(SYS_gettid)));
  put(b, 0x2C, address_of(shared.tls_pointers));
  put(b, 0x30, address_of(shared.process));
  user_desc segment{};
  // The first thread takes any free thread-local descriptor; the others set
  // the same one to their own block.
  segment.entry_number = static_cast<unsigned>(shared.descriptor);
  segment.base_addr = address_of(b.teb);
  segment.limit = sizeof b.teb - 1;
  segment.seg_32bit = 1;
  segment.useable = 1;
  // On failure the new block is freed and `this_thread` stays empty, so a later entry tries again.
  if (syscall(SYS_set_thread_area, &segment) != 0)
    return std::string("the bench cannot give Windows code its thread block (set_thread_area: ") +
           std::strerror(errno) + ")";
  shared.descriptor = static_cast<int>(segment.entry_number);
  // The index sits above three low bits, of which 3 means user privilege in the global table:
  // entry 12 gives selector 0x63.
  const std::uint16_t selector = static_cast<std::uint16_t>(segment.entry_number << 3 | 3);
  asm volatile("movw %w0, %%fs" : : "q"(selector));
  // Only the pointer moves; the block stays at the address the descriptor holds, and lives until
  // the thread ends.
  this_thread = std::move(block);
  return "";
}
#endif

}  // namespace

void enter_windows_thread() {
#if defined(BENCH_OWN_WINDOWS_LOADER)
  if (this_thread) return;
  if (std::string problem = install_thread_block(); !problem.empty()) throw RunError(problem);
#endif
}

// Zero marks a free slot, and the lowest free one is taken, so a slot given back is used again.
int take_tls_slot(void* data) {
  for (int i = 0; i < kTlsSlots; ++i) {
    if (shared.tls_pointers[i] == 0) {
      shared.tls_pointers[i] = address_of(data);
      return i;
    }
  }
  return -1;
}

void give_back_tls_slot(int slot) {
  if (slot >= 0 && slot < kTlsSlots) shared.tls_pointers[slot] = 0;
}

void set_last_error(std::uint32_t error) {
  thread_last_error = error;
  if (this_thread) put(*this_thread, 0x34, error);
}

std::uint32_t last_error() { return thread_last_error; }

std::uint32_t tls_value(std::uint32_t index) { return index < kTlsSlots ? shared.tls_values[index] : 0; }

}  // namespace bench
