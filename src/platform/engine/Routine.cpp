#include "platform/engine/Routine.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace sky {
namespace {

// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap directly.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClassCount>& FreeLists() {
  static std::array<FreeBlock*, kClassCount> lists{};
  return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void Routine::PrewarmPool(int framesPerSize) {
  // Made once and handed back at once: the first race's routines find their frames waiting.
  static bool warmed = false;
  if (warmed) return;
  warmed = true;
  std::vector<void*> frames;
  for (std::size_t cls = 1; cls <= 16; ++cls) {
    frames.clear();
    for (int i = 0; i < framesPerSize; ++i) frames.push_back(promise_type::operator new(cls * kClassBytes));
    for (void* f : frames) promise_type::operator delete(f, cls * kClassBytes);
  }
}

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = ClassOf(size);
  if (cls >= kClassCount) return ::operator new(size);
  FreeBlock*& head = FreeLists()[cls];
  if (head) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  return ::operator new(cls * kClassBytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = ClassOf(size);
  if (cls >= kClassCount) {
    ::operator delete(p);
    return;
  }
  auto* block = static_cast<FreeBlock*>(p);
  block->next = FreeLists()[cls];
  FreeLists()[cls] = block;
}

}  // namespace sky
