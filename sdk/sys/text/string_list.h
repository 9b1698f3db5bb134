#pragma once

#include "sys/list.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

template <character C, class Tag>
struct xstring_list_node_c {
    xstring_c<C> text;
    Tag tag{};
};

/// A list of texts, each with a tag.
template <character C, class Tag>
class xstring_list_c : public xlist_c<xstring_list_node_c<C, Tag>> {
public:
    /// Appends the pieces between the separators of a text, each with the tag 0. Empty ones make no entry.
    void split(std::basic_string_view<C> text, C separator) {
        const C separators[] = {separator, 0};
        xstring_c<C> piece;
        for (i64 next = 0; (next = piece.next_token(text, static_cast<size_t>(next), separators)) >= 0;)
            this->push_back({piece});
    }
};

}  // namespace quillmark::qmkit::sys
