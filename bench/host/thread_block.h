// The thread information block Windows code finds through the FS segment
// register: the C runtime's start-up reads its own address at fs:0x18 and
// the stack base beside it (to tell which thread holds its start-up lock),
// and code using thread-local data reads the slot array at fs:0x2C.  Each
// thread that calls into Windows code gets its block, made and loaded into
// FS before its first call (32-bit build only: Linux leaves FS unused
// there).  The bench calls modules from one thread at a time (the live
// session's lock), so the thread-local data slots are one array for all.
//
//   0x00 exception list (none: -1)    0x18 the block's own address
//   0x04 stack base                   0x20 process and thread ids
//   0x08 stack limit                  0x2C thread-local data slots
//   0x34 last error                   0x30 process block (zeros)
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Makes this thread's block and points FS at it, once a thread, before a
// call into Windows code; RunError when it cannot.
void enter_windows_thread();

// A module's thread-local data slot (its TLS index); -1 when all are taken.
int take_tls_slot(void* data);
void give_back_tls_slot(int slot);

// The last-error value kept in the block.
void set_last_error(std::uint32_t error);
std::uint32_t last_error();

// TlsGetValue's slots (TlsAlloc is not offered, so they stay 0).
std::uint32_t tls_value(std::uint32_t index);

}  // namespace bench
