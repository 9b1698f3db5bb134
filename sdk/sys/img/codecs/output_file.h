#pragma once

#include <span>
#include <string_view>

#include "sys/io/file.h"

namespace quillmark::qmkit::sys::img {

/// A new file that remembers its first failure, so that a writer need only check `close`.
class output_file_c {
public:
    explicit output_file_c(std::wstring_view path) : file_(file_open(path, L"wb")) {}

    bool write(std::span<const u8> bytes) {
        position_ += bytes.size();
        return good_ = good_ && file_.write(bytes);
    }
    bool write(const void* data, size_t size) { return write({static_cast<const u8*>(data), size}); }

    /// Writes a value as it lies in memory.
    template <class T>
    void put(const T& value) {
        write(&value, sizeof value);
    }

    u64 position() const { return position_; }
    void seek(u64 position) {
        if (position != position_) good_ = good_ && file_.seek(static_cast<i64>(position));
        position_ = position;
    }

    /// Whether the file was created and everything reached it.
    [[nodiscard]] bool close() { return file_.close() && good_; }

private:
    file_handle_c file_;
    u64 position_ = 0;
    bool good_ = true;
};

}  // namespace quillmark::qmkit::sys::img
