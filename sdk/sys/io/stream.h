#pragma once

#include "sys/base.h"
#include "sys/ids.h"
#include "sys/io/typed_io.h"
#include "sys/trace.h"

namespace quillmark::qmkit::sys {

/// A link in a chain of byte streams. What a kind of stream does not do itself goes to the inner
/// stream, which it owns; without one it fails.
class stream_c : public xclass_c<base_c, cid::stream>, public typed_io_c {
public:
    [[nodiscard]] virtual bool open_write();
    [[nodiscard]] bool write(std::span<const u8> bytes) override;
    [[nodiscard]] virtual bool close_write();

    [[nodiscard]] virtual bool open_read();
    [[nodiscard]] bool read(std::span<u8> bytes) override;
    virtual bool close_read();

    virtual bool eof();
    /// The length of the file at the end of the chain; 0 when there is none.
    virtual u64 size() const;
    u64 remaining() const override;

    [[nodiscard]] bool begin_write() { return open_write(); }
    [[nodiscard]] bool end_write() { return close_write(); }
    [[nodiscard]] bool begin_read() { return open_read(); }
    bool end_read() { return close_read(); }

    void set_inner(owned<stream_c> inner) { inner_ = std::move(inner); }
    /// The end of the chain: this stream when it has no inner one.
    stream_c& innermost();

    /// Begins a progress of 100 ticks that spans size() bytes. The reporter may be null.
    void set_progress(trace_c* reporter);

protected:
    void progress_step(size_t bytes);

private:
    owned<stream_c> inner_;
    trace_c* reporter_ = nullptr;
    progress_t progress_;
};

}  // namespace quillmark::qmkit::sys
