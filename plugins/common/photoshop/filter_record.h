// What the host and a filter module tell each other.
#pragma once

#include "plugins/common/photoshop/procedures.h"

namespace quillmark::qmkit::ps {

/// `resume` is what Photoshop calls Continue.
enum class filter_selector_t : i16 { about, parameters, prepare, start, resume, finish };

enum class filter_case_t : i16 {
    flat = 1,
    flat_selection,
    floating,
    transparent,
    transparent_selection,
    protected_transparency,
    protected_transparency_selection,
};

/// An 8-bit picture for the host to draw.
struct pixel_map_t {
    i32 version;  ///< 1
    rect32_t bounds;
    i32 image_mode;
    i32 row_bytes, column_bytes, plane_bytes;
    const void* base;
    gap_t<40> unused;  ///< zero; long enough for hosts that read a later version's members
};
QM_AT(pixel_map_t, bounds, 4);
QM_AT(pixel_map_t, image_mode, 20);
QM_AT(pixel_map_t, row_bytes, 24);
QM_AT(pixel_map_t, column_bytes, 28);
QM_AT(pixel_map_t, plane_bytes, 32);
QM_AT(pixel_map_t, base, 40);
static_assert(sizeof(pixel_map_t) == 88);

using display_proc_t = result_t (*)(const pixel_map_t*, const rect32_t* source, i32 row, i32 column,
                                    void* device_context);

/// The record's coordinates again, in 32 bits. The host goes by these once `plugin_uses_32_bits` is set.
struct big_document_t {
    i32 plugin_uses_32_bits;
    point32_t image_size;
    rect32_t filter_rect, in_rect, out_rect, mask_rect;
    gap_t<8> unused;
    point32_t whole_size;
};
QM_AT(big_document_t, plugin_uses_32_bits, 0);
QM_AT(big_document_t, image_size, 4);
QM_AT(big_document_t, filter_rect, 12);
QM_AT(big_document_t, in_rect, 28);
QM_AT(big_document_t, out_rect, 44);
QM_AT(big_document_t, mask_rect, 60);
QM_AT(big_document_t, whole_size, 84);
static_assert(sizeof(big_document_t) == 92);

#pragma pack(push, 4)
/// Packed, so pointers may be misaligned: copy them, never bind a reference to one.
/// Some hosts' records are shorter than this one, so never copy the whole.
struct filter_record_t {
    i32 serial_number;
    abort_proc_t abort_proc;
    progress_proc_t progress_proc;
    handle_t parameters;
    point16_t image_size;
    i16 planes;
    rect16_t filter_rect;
    gap_t<14> unused_42;
    i32 max_space, buffer_space;
    rect16_t in_rect;
    i16 in_lo_plane, in_hi_plane;
    rect16_t out_rect;
    i16 out_lo_plane, out_hi_plane;
    const void* in_data;
    i32 in_row_bytes;
    void* out_data;
    i32 out_row_bytes;
    boolean_t is_floating, have_mask, auto_mask;
    rect16_t mask_rect;
    const u8* mask_data;
    i32 mask_row_bytes;
    gap_t<8> unused_136;
    code_t host_signature;
    gap_t<8> unused_148;
    image_mode_t image_mode;
    gap_t<14> unused_158;
    point16_t whole_size;
    gap_t<40> unused_176;
    platform_data_t* platform_data;
    const buffer_procs_t* buffer_procs;
    gap_t<16> unused_232;
    display_proc_t display_pixels;
    const handle_procs_t* handle_procs;
    gap_t<4> unused_264;
    filter_case_t filter_case;
    gap_t<10> unused_270;
    advance_proc_t advance_state;
    gap_t<13> unused_288;
    boolean_t supports_padding;
    i16 input_padding, output_padding, mask_padding;
    gap_t<4> unused_308;
    fixed_t input_rate, mask_rate;
    gap_t<48> unused_320;
    i32 in_column_bytes, in_plane_bytes, out_column_bytes, out_plane_bytes;
    gap_t<16> unused_384;
    i16 in_tile_height, in_tile_width;
    gap_t<12> unused_404;
    i16 out_tile_height, out_tile_width;
    gap_t<12> unused_420;
    descriptor_parameters_t* descriptor_parameters;
    gap_t<24> unused_440;
    const basic_suite_t* basic;
    gap_t<8> unused_472;
    i32 depth;
    gap_t<20> unused_484;
    big_document_t* big_document;
    gap_t<96> unused_512;
};
#pragma pack(pop)

QM_AT(filter_record_t, abort_proc, 4);
QM_AT(filter_record_t, progress_proc, 12);
QM_AT(filter_record_t, parameters, 20);
QM_AT(filter_record_t, image_size, 28);
QM_AT(filter_record_t, planes, 32);
QM_AT(filter_record_t, filter_rect, 34);
QM_AT(filter_record_t, max_space, 56);
QM_AT(filter_record_t, buffer_space, 60);
QM_AT(filter_record_t, in_rect, 64);
QM_AT(filter_record_t, in_lo_plane, 72);
QM_AT(filter_record_t, in_hi_plane, 74);
QM_AT(filter_record_t, out_rect, 76);
QM_AT(filter_record_t, out_lo_plane, 84);
QM_AT(filter_record_t, out_hi_plane, 86);
QM_AT(filter_record_t, in_data, 88);
QM_AT(filter_record_t, in_row_bytes, 96);
QM_AT(filter_record_t, out_data, 100);
QM_AT(filter_record_t, out_row_bytes, 108);
QM_AT(filter_record_t, is_floating, 112);
QM_AT(filter_record_t, have_mask, 113);
QM_AT(filter_record_t, auto_mask, 114);
QM_AT(filter_record_t, mask_rect, 116);
QM_AT(filter_record_t, mask_data, 124);
QM_AT(filter_record_t, mask_row_bytes, 132);
QM_AT(filter_record_t, host_signature, 144);
QM_AT(filter_record_t, image_mode, 156);
QM_AT(filter_record_t, whole_size, 172);
QM_AT(filter_record_t, platform_data, 216);
QM_AT(filter_record_t, buffer_procs, 224);
QM_AT(filter_record_t, display_pixels, 248);
QM_AT(filter_record_t, handle_procs, 256);
QM_AT(filter_record_t, filter_case, 268);
QM_AT(filter_record_t, advance_state, 280);
QM_AT(filter_record_t, supports_padding, 301);
QM_AT(filter_record_t, input_padding, 302);
QM_AT(filter_record_t, output_padding, 304);
QM_AT(filter_record_t, mask_padding, 306);
QM_AT(filter_record_t, input_rate, 312);
QM_AT(filter_record_t, mask_rate, 316);
QM_AT(filter_record_t, in_column_bytes, 368);
QM_AT(filter_record_t, in_plane_bytes, 372);
QM_AT(filter_record_t, out_column_bytes, 376);
QM_AT(filter_record_t, out_plane_bytes, 380);
QM_AT(filter_record_t, in_tile_height, 400);
QM_AT(filter_record_t, in_tile_width, 402);
QM_AT(filter_record_t, out_tile_height, 416);
QM_AT(filter_record_t, out_tile_width, 418);
QM_AT(filter_record_t, descriptor_parameters, 432);
QM_AT(filter_record_t, basic, 464);
QM_AT(filter_record_t, depth, 480);
QM_AT(filter_record_t, big_document, 504);
static_assert(sizeof(filter_record_t) == 608);

}  // namespace quillmark::qmkit::ps
