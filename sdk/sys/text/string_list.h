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
class xstring_list_c : public xlist_c<xstring_list_node_c<C, Tag>> {};

}  // namespace quillmark::qmkit::sys
