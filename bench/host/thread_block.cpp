#include "bench/host/thread_block.h"

#include <cerrno>
#include <cstring>

#if defined(__i386__)
#include <asm/ldt.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace bench {

namespace {

constexpr int kTlsSlots = 64;

struct Block {
  alignas(4096) std::uint8_t teb[8192];
  std::uint32_t tls_pointers[kTlsSlots];  // fs:0x2C points here
  std::uint32_t tls_values[kTlsSlots];
  std::uint8_t process[4096];
  std::uint32_t last_error;
  bool installed;
};
Block block;

void put(std::size_t at, std::uint32_t value) { std::memcpy(block.teb + at, &value, 4); }
std::uint32_t address_of(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

std::string install_thread_block() {
  if (block.installed) return "";
#if defined(__i386__)
  const int here = 0;
  const std::uint32_t stack = address_of(&here);
  put(0x00, 0xFFFFFFFFu);
  put(0x04, (stack | 0xFFFFu) + 1);            // the stack's top, near enough
  put(0x08, (stack & ~0xFFFFu) - 0x100000u);   // and a megabyte below
  put(0x18, address_of(block.teb));
  put(0x20, static_cast<std::uint32_t>(getpid()));
  put(0x24, static_cast<std::uint32_t>(syscall(SYS_gettid)));
  put(0x2C, address_of(block.tls_pointers));
  put(0x30, address_of(block.process));
  user_desc segment{};
  segment.entry_number = static_cast<unsigned>(-1);  // any free thread-local descriptor
  segment.base_addr = address_of(block.teb);
  segment.limit = sizeof block.teb - 1;
  segment.seg_32bit = 1;
  segment.useable = 1;
  if (syscall(SYS_set_thread_area, &segment) != 0)
    return std::string("the bench cannot give Windows code its thread block (set_thread_area: ") +
           std::strerror(errno) + ")";
  const std::uint16_t selector = static_cast<std::uint16_t>(segment.entry_number << 3 | 3);
  asm volatile("movw %w0, %%fs" : : "q"(selector));
  block.installed = true;
  return "";
#else
  return "this build runs no Windows code";
#endif
}

int take_tls_slot(void* data) {
  for (int i = 0; i < kTlsSlots; ++i) {
    if (block.tls_pointers[i] == 0) {
      block.tls_pointers[i] = address_of(data);
      return i;
    }
  }
  return -1;
}

void give_back_tls_slot(int slot) {
  if (slot >= 0 && slot < kTlsSlots) block.tls_pointers[slot] = 0;
}

void set_last_error(std::uint32_t error) {
  block.last_error = error;
  put(0x34, error);
}

std::uint32_t last_error() { return block.last_error; }

std::uint32_t tls_value(std::uint32_t index) { return index < kTlsSlots ? block.tls_values[index] : 0; }

}  // namespace bench
