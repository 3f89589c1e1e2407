// Large arrays built in one go at start-up (the place table, a table file's bytes) take their
// memory with every page mapped at once: one call to the kernel instead of one page fault per
// page as the array is filled, which on a virtual machine is most of what filling costs.
// Smaller arrays come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace zentavo {

void* AllocatePopulated(std::size_t bytes);
void FreePopulated(void* block, std::size_t bytes);

template <class T>
struct PopulatedAllocator {
    using value_type = T;
    PopulatedAllocator() = default;
    template <class U>
    PopulatedAllocator(const PopulatedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePopulated(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { FreePopulated(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const PopulatedAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace zentavo
