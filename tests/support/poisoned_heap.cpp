// The Windows build has no address sanitizer, so its UI tests replace `delete`. A freed block is filled with a pattern
// and held back for a while: a pointer read from it crashes, and a write to it is found when the block is let go.

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned char poison = 0xDD;

std::array<std::atomic<void*>, 4096> quarantine;
std::atomic<size_t> next_place;

void let_go(void* block) {
    if (!block) return;
    const auto* const bytes = static_cast<const unsigned char*>(block);
    const size_t size = _msize(block);
    if (!std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == poison; })) {
        std::fprintf(stderr, "A block of %zu bytes was written to after it was freed.\n", size);
        std::abort();
    }
    std::free(block);
}

[[gnu::destructor]] void empty_quarantine() {
    for (std::atomic<void*>& place : quarantine) let_go(place.exchange(nullptr));
}

}  // namespace

void operator delete(void* block) noexcept {
    if (!block) return;
    std::memset(block, poison, _msize(block));
    let_go(quarantine[next_place++ % quarantine.size()].exchange(block));
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }
