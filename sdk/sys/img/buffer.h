#pragma once

#include <cstdlib>
#include <memory>
#include <span>
#include <utility>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::img {

/// An owned block of bytes from the C heap, where large zeroed blocks cost nothing until touched.
class buffer_c {
public:
    buffer_c() = default;

    /// Empty when the memory cannot be had.
    buffer_c(size_t size, bool zero_fill)
        : data_(static_cast<u8*>(size == 0   ? nullptr
                                 : zero_fill ? std::calloc(size, 1)
                                             : std::malloc(size))),
          size_(data_ ? size : 0) {}

    buffer_c(buffer_c&& other) noexcept : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}

    buffer_c& operator=(buffer_c&& other) noexcept {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::span<u8> bytes() const { return {data_.get(), size_}; }

private:
    struct free_t {
        void operator()(u8* block) const { std::free(block); }
    };

    std::unique_ptr<u8, free_t> data_;
    size_t size_ = 0;
};

}  // namespace quillmark::qmkit::sys::img
