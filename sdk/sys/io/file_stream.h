#pragma once

#include <vector>

#include "sys/io/file.h"
#include "sys/io/stream.h"

namespace quillmark::qmkit::sys::stream {

/// A buffered disk file. What is still in the buffer is lost unless writing ends with close_write.
class file_c : public xclass_c<stream_c, cid::stream_file> {
public:
    static constexpr size_t min_buffer_size = 128;

    explicit file_c(std::wstring_view path, size_t buffer_size = 4096);

    /// Makes the folders that are missing.
    bool open_write() override;
    bool write(std::span<const u8> bytes) override;
    bool close_write() override;

    bool open_read() override;
    /// After a short read `bytes` begins with what there was.
    bool read(std::span<u8> bytes) override;
    bool close_read() override;

    bool eof() override { return buffered().empty() && !refill(); }
    /// All ones when the file cannot be opened.
    u64 size() const override { return static_cast<u64>(file_size(path_)); }
    u64 remaining() const override { return unread_ + buffered().size(); }

private:
    void rewind_buffer() { position_ = fill_ = unread_ = 0; }
    std::span<const u8> buffered() const;
    size_t take_buffered(std::span<u8> bytes);
    size_t fetch(std::span<u8> bytes);
    bool refill();

    path_c path_;
    file_handle_c file_;
    std::vector<u8> buffer_;
    /// The next byte of the buffer to read or write.
    size_t position_ = 0;
    /// When reading, the bytes in the buffer, and those of the file beyond them.
    size_t fill_ = 0;
    u64 unread_ = 0;
};

}  // namespace quillmark::qmkit::sys::stream
