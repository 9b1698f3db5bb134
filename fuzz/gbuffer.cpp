// The G-buffer's stream form.

#include "sys/img/gbuffer.h"

#include <tuple>

#include "sys/trace.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    vfile_c file(L"input", std::span(data, size));
    marshal_c in;
    in.open_read(file);
    trace::null_c progress;
    marshal_c::ctx_t ctx{&in};

    // The second block is appended to the first; channels read before a failure must be sound too.
    gbuffer_c buffer;
    if (buffer.unmarshal(progress, ctx)) std::ignore = buffer.unmarshal(progress, ctx);
    for (size_t channel = 0; channel < buffer.channel_count(); ++channel)
        buffer.sample(buffer.width() - 1, buffer.height() - 1, channel);
    return 0;
}
