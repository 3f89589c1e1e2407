// How many heap allocations the program has made so far: every malloc, calloc and realloc,
// so Qt's strings and containers count as well as operator new. Link allocation_count.cpp
// into the test or benchmark program that asks.
#pragma once

namespace zentavo::test {

long long AllocationCount();

} // namespace zentavo::test
