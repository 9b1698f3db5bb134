#pragma once

#include <memory>

#include "host/pipl.h"

namespace quillmark::qmkit::host {

inline constexpr const wchar_t* filter_file = L"quillmark_Vph_ton.8bf";
inline constexpr const wchar_t* importer_file = L"quillmark_Vph_gbf.8bi";

/// A loaded plug-in file. It is unloaded with this object.
class module_c {
public:
    /// Nothing when the file does not load, has no PiPL or lacks the entry point that its PiPL names.
    static std::optional<module_c> load(const std::wstring& path);

    /// The path of a file, given from the folder of the running program.
    static std::wstring beside_program(std::wstring_view name);

    ps::entry_t entry() const { return entry_; }
    const pipl_c& pipl() const { return pipl_; }

    /// The module's first resource of a named type, such as "AETE"; empty when it has none.
    std::span<const std::byte> resource(const wchar_t* type) const;

private:
    struct unload_t {
        void operator()(void* library) const;
    };

    std::unique_ptr<void, unload_t> library_;
    pipl_c pipl_;
    ps::entry_t entry_ = nullptr;
};

}  // namespace quillmark::qmkit::host
