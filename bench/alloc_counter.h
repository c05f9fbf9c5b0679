#pragma once

#include <cstdint>

namespace sky::bench {

// Number of calls to the global operator new (every form, arrays included) made by this process so
// far. The benchmark binary replaces the global allocation functions in alloc_counter.cpp, the only
// translation unit allowed to do so; read the count before and after the code under test.
uint64_t AllocCount();

}  // namespace sky::bench
