// Any text must normalise to a form that is stable and that splits without loss.
#include "sys/io/path.h"

#include <cstdlib>

using namespace quillmark::qmkit;
using sys::path_c;

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

void check_split(std::wstring_view text) {
    const sys::wstring_c filename = path_c::get_filename(text);
    require(path_c::get_drive(text) + path_c::get_dir(text) + filename == text);
    require(filename.find_first_of(L"\\/") == filename.npos);
    require(filename.view().ends_with(path_c::get_extension(text)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const sys::wstring_c text = sys::widen({reinterpret_cast<const char*>(data), size});
    check_split(text);
    for (const auto mode : {sys::path_mode::backslash, sys::path_mode::slash, sys::path_mode::slash_drive}) {
        path_c path(text, mode);
        require(path_c(path, mode).text() == path.text());
        check_split(path.append(text).set_trailing_separator(size % 2 == 0));
    }
    return 0;
}
