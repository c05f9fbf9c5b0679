#include "alloc_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<int> gTracesLeft{0};
thread_local bool tTracing = false;

// Writes the call stack of this allocation to stderr while traces are armed. backtrace() takes
// its memory from malloc, not operator new, and the flag keeps a nested call from recursing.
void TraceIfArmed(std::size_t size) {
  if (tTracing || gTracesLeft.load(std::memory_order_relaxed) <= 0) return;
  if (gTracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
  tTracing = true;
  char header[64];
  int n = snprintf(header, sizeof header, "allocation of %zu bytes:\n", size);
  if (n > 0) (void)!write(2, header, static_cast<size_t>(n));
  void* frames[48];
  backtrace_symbols_fd(frames, backtrace(frames, 48), 2);
  tTracing = false;
}

std::atomic<bool> gSortByCaller{false};
std::atomic<uint64_t> gDriverAllocations{0};

// Whether the call stack passes through the OpenGL driver: Mesa's software renderer compiles
// shader variants with LLVM (C++, so through this operator new) when it first meets a new
// combination of state, and that is the driver's memory, not the game's.
bool FromGraphicsDriver() {
  void* frames[64];
  int n = backtrace(frames, 64);
  for (int i = 2; i < n; ++i) {
    Dl_info info{};
    if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
    const char* file = info.dli_fname;
    if (std::strstr(file, "libLLVM") || std::strstr(file, "/dri/") || std::strstr(file, "libgallium")) return true;
  }
  return false;
}

// Counts the allocation as the driver's when it is; those are not traced.
bool SortedAsDriver() {
  if (tTracing || !gSortByCaller.load(std::memory_order_relaxed)) return false;
  tTracing = true;
  bool driver = FromGraphicsDriver();
  if (driver) gDriverAllocations.fetch_add(1, std::memory_order_relaxed);
  tTracing = false;
  return driver;
}

void Note(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (!SortedAsDriver()) TraceIfArmed(size);
}

void* Allocate(std::size_t size) {
  Note(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Note(size);
  std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
  void* p = nullptr;
  if (posix_memalign(&p, alignment, size == 0 ? 1 : size) == 0) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace sky::bench {

uint64_t AllocCount() { return gAllocations.load(std::memory_order_relaxed); }

void TraceNextAllocations(int count) { gTracesLeft.store(count, std::memory_order_relaxed); }

void CountDriverAllocations(bool on) { gSortByCaller.store(on, std::memory_order_relaxed); }

uint64_t DriverAllocCount() { return gDriverAllocations.load(std::memory_order_relaxed); }

}  // namespace sky::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}

// malloc and posix_memalign blocks are both released by free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
