#pragma once

#include <cstring>
#include <span>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::img {

/// Reads little-endian data from memory. A read past the end gives nothing, or 0, and marks the
/// reader as failed for good, so that a whole header can be read before one check.
class byte_reader_c {
public:
    explicit byte_reader_c(std::span<const u8> data) : rest_(data) {}

    std::span<const u8> take(size_t count) {
        failed_ = failed_ || count > rest_.size();
        if (failed_) return rest_ = {};
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    template <class T>
    T read() {
        T value{};
        if (const auto bytes = take(sizeof value); !failed_) std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    void skip(size_t count) { take(count); }
    std::span<const u8> rest() const { return rest_; }
    bool failed() const { return failed_; }

private:
    std::span<const u8> rest_;
    bool failed_ = false;
};

}  // namespace quillmark::qmkit::sys::img
