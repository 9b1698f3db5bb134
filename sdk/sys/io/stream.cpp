#include "sys/io/stream.h"

namespace quillmark::qmkit::sys {

bool stream_c::open_write() { return inner_ && inner_->open_write(); }

bool stream_c::write(std::span<const u8> bytes) { return inner_ && inner_->write(bytes); }

bool stream_c::close_write() { return inner_ && inner_->close_write(); }

bool stream_c::open_read() { return inner_ && inner_->open_read(); }

bool stream_c::read(std::span<u8> bytes) { return inner_ && inner_->read(bytes); }

bool stream_c::close_read() { return inner_ && inner_->close_read(); }

bool stream_c::eof() { return !inner_ || inner_->eof(); }

u64 stream_c::size() const { return inner_ ? inner_->size() : 0; }

u64 stream_c::remaining() const { return inner_ ? inner_->remaining() : 0; }

stream_c& stream_c::innermost() { return inner_ ? inner_->innermost() : *this; }

void stream_c::set_progress(trace_c* reporter) {
    reporter_ = reporter;
    progress_ = {.total = size(), .done = 0};
    if (reporter_) reporter_->begin_progress(100, "Streaming in progress...");
}

void stream_c::progress_step(size_t bytes) {
    if (reporter_) reporter_->advance(progress_, bytes);
}

}  // namespace quillmark::qmkit::sys
