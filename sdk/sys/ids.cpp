#include "sys/ids.h"

#include <algorithm>

#include "sys/text/format.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr id_name_t rows[] = {
#define QM_ID(name, id, text) {cid::name, text},
#include "sys/class_ids.def"
#undef QM_ID
#define QM_ID(name, id, text) {attr::name, text},
#include "sys/attr_ids.def"
#undef QM_ID
};

constexpr const id_name_t* first_key = std::ranges::find(rows, attr::hardware_cpu_use, &id_name_t::id);

const char* find_name(std::span<const id_name_t> run, u32 id) {
    const auto row = std::ranges::find(run, id, &id_name_t::id);
    return row == run.end() ? nullptr : row->name;
}

}  // namespace

constinit const std::span<const id_name_t> id_table = rows;

const char* class_id_name(u32 id) { return find_name({std::begin(rows), first_key}, id); }

const char* config_key_name(u32 id) { return find_name({first_key, std::end(rows)}, id); }

string_c config_key_ident(u32 id, char replacement) {
    const char* key = config_key_name(id);
    string_c ident;
    for (const char c : std::string_view(key ? key : "unknown")) ident += is_letter(c) || is_digit(c) ? c : replacement;
    return ident;
}

wstring_c id_to_text(u32 id) { return format(L"{%04X-%04X}", id >> 16, id & 0xFFFF); }

u32 id_from_text(std::wstring_view text) {
    constexpr std::wstring_view pattern = L"{####-####}";
    constexpr std::wstring_view digits = L"0123456789ABCDEF";
    if (text.size() < pattern.size()) return 0;

    u32 id = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != L'#') {
            if (text[i] != pattern[i]) return 0;
            continue;
        }
        const size_t digit = digits.find(text[i]);
        if (digit == digits.npos) return 0;
        id = id << 4 | static_cast<u32>(digit);
    }
    return id;
}

}  // namespace quillmark::qmkit::sys
