// Any text must be cut without reading past its end, into tokens that hold no quote.
#include "sys/text/args.h"

#include <cstdlib>

using namespace quillmark::qmkit;

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const sys::args_c args(sys::widen({reinterpret_cast<const char*>(data), size}));
    if (!args.whole().view().ends_with(args.rest())) std::abort();
    for (const sys::wstring_c& token : args.tokens())
        if (token.find_first_of(L"\"") != token.npos) std::abort();
    return 0;
}
