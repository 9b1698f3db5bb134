#include "sys/io/mem_stream.h"

#include <utility>

namespace quillmark::qmkit::sys::stream {

bool mem_c::open_write() {
    buffer_.clear();
    buffer_.reserve(4096);
    return true;
}

bool mem_c::write(std::span<const u8> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

bool mem_c::close_write() {
    if (file_ && !buffer_.empty()) {
        buffer_.shrink_to_fit();
        file_->attach(L"stream.mem", std::exchange(buffer_, {}));
    }
    file_ = nullptr;
    return true;
}

bool mem_c::open_read() {
    if (file_) file_->cursor = 0;
    return file_ != nullptr;
}

bool mem_c::read(std::span<u8> bytes) { return file_ && file_->read(bytes) == bytes.size(); }

}  // namespace quillmark::qmkit::sys::stream
