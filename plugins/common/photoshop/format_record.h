// What the host and a file-format module tell each other while a file is read.
#pragma once

#include "plugins/common/photoshop/procedures.h"

namespace quillmark::qmkit::ps {

enum class format_selector_t : i16 {
    about = 0,
    read_prepare = 1,
    read_start = 2,
    read_continue = 3,
    read_finish = 4,
    options_finish = 8,
    estimate_finish = 12,
    write_finish = 16,
    filter_file = 17,
    // Sent for each layer, in place of `read_continue`, when `read_start` announces layers.
    read_layer_start = 35,
    read_layer_continue = 36,
    read_layer_finish = 37,
};

inline constexpr code_t blend_normal = code("norm");

/// The file's path in 8-bit characters.
struct file_spec_t {
    gap_t<8> unused;
    u8 length;
    char path[255];  ///< not terminated when it is full
};
QM_AT(file_spec_t, length, 8);
QM_AT(file_spec_t, path, 9);
static_assert(sizeof(file_spec_t) == 264);

struct wide_file_spec_t {
    const char16_t* path;  ///< may be null
};
QM_AT(wide_file_spec_t, path, 0);

#pragma pack(push, 4)
/// Packed, so pointers may be misaligned: copy them, never bind a reference to one.
/// Its true size is not known, so never copy the whole.
struct format_record_t {
    i32 serial_number;
    abort_proc_t abort_proc;
    progress_proc_t progress_proc;
    i32 max_data;
    gap_t<32> unused_24;
    const file_spec_t* file_spec;
    image_mode_t image_mode;
    point16_t image_size;
    i16 depth, planes;
    fixed_t horizontal_resolution, vertical_resolution;
    gap_t<768> unused_84;
    void* data;
    rect16_t rect;
    i16 lo_plane, hi_plane;
    i16 column_bytes;
    i32 row_bytes, plane_bytes;
    i16 plane_map[16];
    gap_t<4> unused_916;
    code_t host_signature;
    gap_t<88> unused_924;
    platform_data_t* platform_data;
    const buffer_procs_t* buffer_procs;
    gap_t<24> unused_1028;
    const handle_procs_t* handle_procs;
    gap_t<12> unused_1060;
    advance_proc_t advance_state;
    gap_t<24> unused_1080;
    descriptor_parameters_t* descriptor_parameters;
    gap_t<8> unused_1112;
    i32 max_value;
    const basic_suite_t* basic;
    gap_t<52> unused_1132;
    i32 transparency_plane, transparency_matting;
    gap_t<16> unused_1192;
    boolean_t open_for_preview;
    gap_t<7> unused_1209;
    i32 host_supports_32_bits, plugin_uses_32_bits;
    point32_t image_size32;
    rect32_t rect32;
    gap_t<64> unused_1248;
    const wide_file_spec_t* wide_file_spec;  ///< may be null
    i32 layer_data;  ///< the layer count out of `read_start`; then the index of the layer wanted
    const char16_t* layer_name;
    gap_t<50> unused_1332;
    boolean_t layer_visible;
    code_t blend_mode;
    gap_t<660> unused_1388;
};
#pragma pack(pop)

QM_AT(format_record_t, abort_proc, 4);
QM_AT(format_record_t, progress_proc, 12);
QM_AT(format_record_t, max_data, 20);
QM_AT(format_record_t, file_spec, 56);
QM_AT(format_record_t, image_mode, 64);
QM_AT(format_record_t, image_size, 66);
QM_AT(format_record_t, depth, 70);
QM_AT(format_record_t, planes, 72);
QM_AT(format_record_t, horizontal_resolution, 76);
QM_AT(format_record_t, vertical_resolution, 80);
QM_AT(format_record_t, data, 852);
QM_AT(format_record_t, rect, 860);
QM_AT(format_record_t, lo_plane, 868);
QM_AT(format_record_t, hi_plane, 870);
QM_AT(format_record_t, column_bytes, 872);
QM_AT(format_record_t, row_bytes, 876);
QM_AT(format_record_t, plane_bytes, 880);
QM_AT(format_record_t, plane_map, 884);
QM_AT(format_record_t, host_signature, 920);
QM_AT(format_record_t, platform_data, 1012);
QM_AT(format_record_t, buffer_procs, 1020);
QM_AT(format_record_t, handle_procs, 1052);
QM_AT(format_record_t, advance_state, 1072);
QM_AT(format_record_t, descriptor_parameters, 1104);
QM_AT(format_record_t, max_value, 1120);
QM_AT(format_record_t, basic, 1124);
QM_AT(format_record_t, transparency_plane, 1184);
QM_AT(format_record_t, transparency_matting, 1188);
QM_AT(format_record_t, open_for_preview, 1208);
QM_AT(format_record_t, host_supports_32_bits, 1216);
QM_AT(format_record_t, plugin_uses_32_bits, 1220);
QM_AT(format_record_t, image_size32, 1224);
QM_AT(format_record_t, rect32, 1232);
QM_AT(format_record_t, wide_file_spec, 1312);
QM_AT(format_record_t, layer_data, 1320);
QM_AT(format_record_t, layer_name, 1324);
QM_AT(format_record_t, layer_visible, 1382);
QM_AT(format_record_t, blend_mode, 1384);
static_assert(sizeof(format_record_t) == 2048);

}  // namespace quillmark::qmkit::ps
