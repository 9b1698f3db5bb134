#pragma once

#include <gmock/gmock.h>

#include "host/format_session.h"
#include "plugins/common/registry.h"
#include "sys/img/gbuffer.h"
#include "tests/support/temp_dir.h"

namespace quillmark::Vph {

/// On Windows the entry point of the real module; elsewhere the same code, linked in for the sanitizers to watch.
ps::entry_t importer_under_test();

/// Written by oiiotool: 300 x 2 pixels of halves, R,G,B,A = 4, 0.5, 0.25, 0.5; diffuse = 0.125, -1, 0.75; depth = 100.
inline constexpr const wchar_t* render_exr = QM_RENDER_EXR;

/// Writes a .vgb file of float channels, each of one value all over.
sys::wstring_c write_vgb(const test::temp_dir_c& folder,
                         std::initializer_list<std::pair<const wchar_t*, float>> channels, sys::point_t size = {3, 2});
sys::wstring_c write_vgb(const test::temp_dir_c& folder, sys::gbuffer_c& gbuffer);

/// A layer whose pixels are all alike.
struct flat_layer_t {
    std::wstring name;
    bool visible;
    std::array<float, 4> rgba;

    bool operator==(const flat_layer_t&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const flat_layer_t& layer) {
        return out << testing::PrintToString(std::tie(layer.name, layer.visible, layer.rgba));
    }
};

/// The samples of a pixel, 0 in the planes that the picture lacks.
std::array<float, 4> pixel(const host::picture_c& picture, i32 x, i32 y);

/// Every layer but the background, which is checked here, of a file opened with `options`.
std::vector<flat_layer_t> layers_of(std::wstring_view path, const host::descriptor_t& options = {});

/// Opens a file without a dialog, and checks at its end that the importer has kept the host's rules.
struct opening_t {
    explicit opening_t(std::wstring_view path, host::descriptor_t options = {},
                       ps::entry_t entry = importer_under_test())
        : session(entry, registry, path) {
        options.emplace(attr::import_show_dialog, false);
        registry[import_entry.key] = std::move(options);
    }
    ~opening_t() { EXPECT_THAT(session.end(), testing::IsEmpty()); }

    host::format_session_c* operator->() { return &session; }

    host::registry_t registry;
    host::format_session_c session;
};

}  // namespace quillmark::Vph
