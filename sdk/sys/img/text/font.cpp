#include "sys/img/font.h"

#include <bit>
#include <cstring>

#include "sys/img/text/glyph_plate.h"
#include "sys/numeric.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys {
namespace {

// Every font needs "?" and "A"; no text holds a code beyond 16 bits.
constexpr int min_glyph_count = 'A' + 1;
constexpr int max_glyph_count = 0x10000;
constexpr int default_glyph_count = 256;

static_assert(sizeof(font_c::glyph_t) == 10 && std::endian::native == std::endian::little);

const xml::atom_c* find_param(const xml::atom_c& params, std::wstring_view name) {
    return params.find_child_by_attr(L"param", L"hash", name);
}

int int_param(const xml::atom_c& params, std::wstring_view name, int without_text = 0, int absent = 0) {
    const xml::atom_c* param = find_param(params, name);
    return param ? param->get_text_int(without_text) : absent;
}

void read_glyph_elements(const xml::atom_c& list, std::span<font_c::glyph_t> table) {
    for (const xml::atom_c& glyph : list.children(L"glyph")) {
        const int code = glyph.get_attr_int(L"code");
        if (code < 0 || code >= std::ssize(table)) continue;
        const i64 x = glyph.get_attr_int(L"x");
        const i64 y = glyph.get_attr_int(L"y");
        table[code] = {saturate_cast<i16>(x), saturate_cast<i16>(y), saturate_cast<i16>(x + glyph.get_attr_int(L"w")),
                       saturate_cast<i16>(y + glyph.get_attr_int(L"h")),
                       saturate_cast<i16>(glyph.get_attr_float(L"up") * 256)};
    }
}

}  // namespace

font_c::font_c() = default;
font_c::~font_c() = default;

bool font_c::load(std::span<const u8> plate, std::string_view description, std::span<const u8> glyph_table) {
    auto decoded = std::make_unique<img::glyph_plate_c>(plate);
    return decoded->decode() && load_plate(std::move(decoded), description, glyph_table);
}

bool font_c::load_deferred(std::span<const u8> plate, std::string_view description, std::span<const u8> glyph_table) {
    return load_plate(std::make_unique<img::glyph_plate_c>(plate), description, glyph_table);
}

bool font_c::load_plate(std::unique_ptr<img::glyph_plate_c> plate, std::string_view description,
                        std::span<const u8> glyph_table) {
    xml_c document;
    if (!document.load_text(description)) return false;
    glyphs_.clear();
    plate_.reset();
    metrics_ = {};

    const xml::atom_c* font = xml::get_child(document.root(), L"font");
    const xml::atom_c* params = xml::get_child(font, L"params");
    const xml::atom_c* glyphs = xml::get_child(font, L"glyphs");
    if (!params || !glyphs) return false;
    const int count = int_param(*params, L"glyph_cnt", default_glyph_count, default_glyph_count);
    if (count < min_glyph_count || count > max_glyph_count) return false;
    const size_t table_size = count * sizeof(glyph_t);
    if (!glyph_table.empty() && glyph_table.size() < table_size) return false;

    glyphs_.resize(count);
    if (glyph_table.empty()) {
        read_glyph_elements(*glyphs, glyphs_);
    } else {
        std::memcpy(glyphs_.data(), glyph_table.data(), table_size);
    }
    const xml::atom_c* line_height = find_param(*params, L"height");
    metrics_ = {.monospace = int_param(*params, L"monospace") != 0,
                .subpixel = int_param(*params, L"subpixel") != 0,
                .baseline = int_param(*params, L"baseline", 11),
                .midline = int_param(*params, L"midline", 5),
                .kerning = int_param(*params, L"kerning", 11),
                .height = line_height ? line_height->get_text_float(11) : 0};
    plate_ = std::move(plate);
    return true;
}

void font_c::set_fallback(const font_c* font, int rise) {
    fallback_ = font;
    fallback_rise_ = rise;
}

}  // namespace quillmark::qmkit::sys
