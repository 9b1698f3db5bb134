#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

namespace quillmark::qmkit::host {

/// Uninitialised memory to lend to a module, with a fence behind it that shows an overrun.
class block_c {
public:
    block_c() = default;
    explicit block_c(size_t size)
        : size_(size), bytes_(std::make_unique_for_overwrite<std::byte[]>(size + fence_size)) {
        std::fill_n(data() + size, fence_size, fence);
    }

    std::byte* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    std::span<std::byte> bytes() const { return {data(), size_}; }

    /// Fills it with what reads as NaN, or as a count or pointer that cannot be.
    void poison() { std::ranges::fill(bytes(), std::byte{0xFF}); }

    bool overrun() const {
        return bytes_ && std::count(data() + size_, data() + size_ + fence_size, fence) != fence_size;
    }

private:
    static constexpr int fence_size = 64;
    static constexpr std::byte fence{0xA5};

    size_t size_ = 0;
    std::unique_ptr<std::byte[]> bytes_;
};

}  // namespace quillmark::qmkit::host
