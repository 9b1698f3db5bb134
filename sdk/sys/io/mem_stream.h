#pragma once

#include <vector>

#include "sys/io/stream.h"
#include "sys/io/vfile.h"

namespace quillmark::qmkit::sys::stream {

/// Reads an in-memory file through its cursor, or collects bytes and hands them to it on closing.
class mem_c : public xclass_c<stream_c, cid::stream_mem> {
public:
    /// `file` may be null and is not owned.
    explicit mem_c(vfile_c* file) : file_(file) {}

    bool open_write() override;
    bool write(std::span<const u8> bytes) override;
    /// Unless nothing was written, the file becomes "stream.mem" with the bytes written. Either way
    /// the stream lets go of it.
    bool close_write() override;

    bool open_read() override;
    bool read(std::span<u8> bytes) override;
    bool close_read() override { return true; }

    bool eof() override { return remaining() == 0; }
    u64 remaining() const override { return file_ ? file_->remaining() : 0; }

private:
    std::vector<u8> buffer_;
    vfile_c* file_;
};

}  // namespace quillmark::qmkit::sys::stream
