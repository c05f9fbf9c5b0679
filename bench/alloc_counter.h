#pragma once

#include <cstdint>

namespace sky::bench {

// Number of calls to the global operator new (every form, arrays included) made by this process so
// far. The benchmark binary replaces the global allocation functions in alloc_counter.cpp, the only
// translation unit allowed to do so; read the count before and after the code under test.
uint64_t AllocCount();

// Prints the call stack (to stderr) of each of the next `count` allocations, to find where an
// allocation in code meant to allocate nothing comes from (build with symbols, read the stack
// with addr2line or c++filt).
void TraceNextAllocations(int count);

// While on, every allocation's call stack is looked at, and those made inside the OpenGL
// driver (Mesa's shader compiler) are counted apart as well: DriverAllocCount() of AllocCount().
// Slow per allocation; meant for runs that should allocate next to nothing.
void CountDriverAllocations(bool on);
uint64_t DriverAllocCount();

}  // namespace sky::bench
