// Counts the heap allocations of the whole program. The C allocator is replaced by one that
// counts and hands on to glibc's own (operator new and Qt's containers both end there); under
// AddressSanitizer, which brings its own allocator, the sanitizer's allocation hook counts.
#include "support/allocation_count.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<long long> allocations{0};
} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTAVO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZENTAVO_ASAN 1
#endif

#ifdef ZENTAVO_ASAN
#include <sanitizer/allocator_interface.h>

namespace {
void CountOne(const volatile void*, std::size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void CountNone(const volatile void*) {}
// The sanitizer installs the pair only when both hooks are given.
[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(CountOne, CountNone);
} // namespace

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

#endif

namespace zentavo::test {

long long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace zentavo::test
