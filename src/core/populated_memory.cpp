#include "core/populated_memory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace zentavo {

namespace {

// Below this the heap's own pages, often in use already, serve better. The size alone tells
// which of the two a block came from.
constexpr std::size_t kMappedFrom = 64 * 1024;

} // namespace

void* AllocatePopulated(std::size_t bytes) {
    if (bytes >= kMappedFrom) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

void FreePopulated(void* block, std::size_t bytes) {
    if (!block)
        return;
    if (bytes >= kMappedFrom)
        ::munmap(block, bytes);
    else
        std::free(block);
}

} // namespace zentavo
