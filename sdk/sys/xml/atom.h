#pragma once

#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sys/integers.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys::xml {

template <class C>
class xattr_c {
public:
    xstring_c<C> name;
    xstring_c<C> value;
};

template <class C>
class xatom_c;

using attr_c = xattr_c<wchar_t>;
using atom_c = xatom_c<wchar_t>;

/// An XML element. Names are case-sensitive and may repeat; a query finds the first in document
/// order. What a query returns points into the tree, and no text that it returns is null.
template <>
class xatom_c<wchar_t> {
public:
    class iter_c;

    /// An empty text is not the same as none (null).
    explicit xatom_c(std::wstring_view name, const wchar_t* text = nullptr);

    void add_attr(std::wstring_view name, std::wstring_view value);
    /// Returns the child in its place, which it keeps until the next one is added.
    atom_c& add_child(atom_c child);
    void set_text(std::wstring_view text);
    /// Give up spare capacity.
    void shrink_attrs();
    void shrink_children();

    const wstring_c& name() const { return name_; }
    bool has_text() const { return text_.has_value(); }
    std::span<const attr_c> attrs() const;
    std::span<const atom_c> children() const;
    /// The children of one name: `for (const atom_c& row : table.children(L"row"))`.
    iter_c children(std::wstring_view name) const;

    /// `index` receives the attribute's position, or the number of attributes when there is none.
    bool find_attr(std::wstring_view name, size_t* index = nullptr) const;
    const wchar_t* get_attr(std::wstring_view name, const wchar_t* fallback = nullptr) const;
    int get_attr_int(std::wstring_view name, int fallback = 0) const;
    float get_attr_float(std::wstring_view name, float fallback = 0) const;
    /// True for any integer but 0.
    bool get_attr_bool(std::wstring_view name, bool fallback = false) const;

    const wchar_t* get_text(const wchar_t* fallback = nullptr) const;
    int get_text_int(int fallback = 0) const;
    float get_text_float(float fallback = 0) const;
    bool get_text_bool(bool fallback = false) const;

    size_t count_children(std::wstring_view name) const;
    /// `index` counts the children of that name only. Null when there are fewer.
    const atom_c* get_child(std::wstring_view name, size_t index = 0) const;
    const wchar_t* get_child_text(std::wstring_view name, const wchar_t* fallback = nullptr) const;
    /// A child that lacks the attribute does not match, not even an empty value.
    const atom_c* find_child_by_attr(std::wstring_view name, std::wstring_view attr, std::wstring_view value) const;

private:
    const wstring_c* attr_value(std::wstring_view name) const;

    wstring_c name_;
    std::optional<wstring_c> text_;
    std::vector<atom_c> children_;
    std::vector<attr_c> attrs_;
};

/// Walks the children that bear one name, by hand or in a range-for.
class xatom_c<wchar_t>::iter_c {
public:
    /// A null parent has no children.
    iter_c(const atom_c* parent, std::wstring_view name);

    bool at_end() const { return rest_.empty(); }
    /// Null at the end.
    const atom_c* get() const { return at_end() ? nullptr : &rest_.front(); }
    /// The number of matches passed.
    size_t index() const { return ordinal_; }
    void next();

    iter_c begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    const atom_c& operator*() const { return rest_.front(); }
    void operator++() { next(); }
    bool operator==(std::default_sentinel_t) const { return at_end(); }

private:
    void seek();

    std::span<const atom_c> rest_;
    wstring_c name_;
    size_t ordinal_ = 0;
};

// The same queries for an element that may be missing, so that look-ups can be chained.
const atom_c* get_child(const atom_c* parent, std::wstring_view name, size_t index = 0);
const wchar_t* get_child_text(const atom_c* parent, std::wstring_view name, const wchar_t* fallback = nullptr);
const atom_c* find_child_by_attr(const atom_c* parent, std::wstring_view name, std::wstring_view attr,
                                 std::wstring_view value);

}  // namespace quillmark::qmkit::sys::xml
