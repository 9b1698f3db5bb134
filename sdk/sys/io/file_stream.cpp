#include "sys/io/file_stream.h"

#include <algorithm>

namespace quillmark::qmkit::sys::stream {

file_c::file_c(std::wstring_view path, size_t buffer_size)
    : path_(path), buffer_(std::max(buffer_size, min_buffer_size)) {}

bool file_c::open_write() {
    rewind_buffer();
    file_ = {};
    make_dirs(path_c::get_drive_dir(path_));
    file_ = file_open(path_, L"wb");
    return static_cast<bool>(file_);
}

bool file_c::write(std::span<const u8> bytes) {
    while (!bytes.empty()) {
        if (position_ == buffer_.size()) {
            if (!file_.write(buffer_)) return false;
            position_ = 0;
        }
        const size_t count = std::min(bytes.size(), buffer_.size() - position_);
        std::copy_n(bytes.data(), count, &buffer_[position_]);
        position_ += count;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool file_c::close_write() {
    if (!file_) return false;
    const bool written = file_.write(std::span(buffer_).first(position_));
    rewind_buffer();
    return file_.close() && written;
}

bool file_c::open_read() {
    rewind_buffer();
    file_ = file_open(path_, L"rb");
    unread_ = saturate_cast<u64>(file_.size());
    return static_cast<bool>(file_);
}

bool file_c::read(std::span<u8> bytes) {
    size_t done = take_buffered(bytes);
    if (const auto rest = bytes.subspan(done); rest.size() >= buffer_.size()) {
        done += fetch(rest);  // bulk data would only be copied once more by the buffer
    } else if (!rest.empty() && refill()) {
        done += take_buffered(rest);
    }
    progress_step(done);
    return done == bytes.size();
}

bool file_c::close_read() {
    const bool was_open = static_cast<bool>(file_);
    rewind_buffer();
    file_ = {};
    return was_open;
}

std::span<const u8> file_c::buffered() const {
    return std::span(buffer_).first(fill_).subspan(std::min(position_, fill_));
}

size_t file_c::take_buffered(std::span<u8> bytes) {
    const size_t count = std::min(bytes.size(), buffered().size());
    std::copy_n(buffered().data(), count, bytes.data());
    position_ += count;
    return count;
}

size_t file_c::fetch(std::span<u8> bytes) {
    const size_t count = file_.read_some(bytes);
    unread_ -= std::min<u64>(count, unread_);
    return count;
}

bool file_c::refill() {
    const size_t count = fetch(buffer_);
    if (count == 0) return false;
    position_ = 0;
    fill_ = count;
    return true;
}

}  // namespace quillmark::qmkit::sys::stream
