#pragma once
// Heap allocations made by this program so far. Only a benchmark program that links
// counting_new.cpp has them counted: it replaces the global operator new with one that counts.
#include <cstdint>

namespace orvo::bench {

std::uint64_t AllocationCount();

}  // namespace orvo::bench
