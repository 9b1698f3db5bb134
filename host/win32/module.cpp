#include "host/win32/module.h"

#include <windows.h>

#include "sys/io/path.h"
#include "sys/os/process.h"

namespace quillmark::qmkit::host {

std::optional<module_c> module_c::load(const std::wstring& path) {
    const HMODULE library = LoadLibraryW(path.c_str());
    if (!library) return std::nullopt;
    module_c loaded;
    loaded.library_.reset(library);

    auto pipl = pipl_c::parse(loaded.resource(L"PIPL"));
    if (!pipl) return std::nullopt;
    loaded.pipl_ = std::move(*pipl);

    const auto address = reinterpret_cast<void*>(GetProcAddress(library, loaded.pipl_.entry_name().c_str()));
    if (!address) return std::nullopt;
    loaded.entry_ = reinterpret_cast<ps::entry_t>(address);
    return loaded;
}

std::wstring module_c::beside_program(std::wstring_view name) {
    using sys::path_c;
    return path_c(path_c::get_drive_dir(sys::os_module_path()) + name).c_str();
}

std::span<const std::byte> module_c::resource(const wchar_t* type) const {
    const auto library = static_cast<HMODULE>(library_.get());
    const auto take_first = [](HMODULE owner, LPCWSTR kind, LPWSTR name, LONG_PTR found) -> BOOL {
        *reinterpret_cast<HRSRC*>(found) = FindResourceW(owner, name, kind);
        return FALSE;
    };
    HRSRC found = nullptr;
    EnumResourceNamesW(library, type, take_first, reinterpret_cast<LONG_PTR>(&found));
    if (!found) return {};
    return {static_cast<const std::byte*>(LockResource(LoadResource(library, found))), SizeofResource(library, found)};
}

void module_c::unload_t::operator()(void* library) const { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace quillmark::qmkit::host
