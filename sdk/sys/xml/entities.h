#pragma once

#include <array>
#include <string_view>

namespace quillmark::qmkit::sys::xml {

struct entity_t {
    std::string_view name;
    wchar_t character;
};

/// All are read. Only the ASCII ones, which every XML reader knows, are written.
inline constexpr std::array<entity_t, 8> entities{{
    {"&lt;", L'<'},
    {"&gt;", L'>'},
    {"&amp;", L'&'},
    {"&quot;", L'"'},
    {"&apos;", L'\''},
    {"&deg;", L'\u00B0'},
    {"&pow2;", L'\u00B2'},
    {"&pow3;", L'\u00B3'},
}};

/// The entity that stands for a character, or null.
constexpr const entity_t* entity_for(wchar_t character) {
    for (const entity_t& entity : entities)
        if (entity.character == character) return &entity;
    return nullptr;
}

}  // namespace quillmark::qmkit::sys::xml
