#include "sys/xml/atom.h"

#include <algorithm>

#include "sys/text/format.h"

namespace quillmark::qmkit::sys::xml {
namespace {

// The value of a text that may be missing.

const wchar_t* text_or(const wstring_c* text, const wchar_t* fallback) {
    if (text) return text->c_str();
    return fallback ? fallback : L"";
}

int int_or(const wstring_c* text, int fallback) { return text ? xatoi(*text) : fallback; }

float float_or(const wstring_c* text, float fallback) { return text ? xatof(*text) : fallback; }

const wstring_c* pointer_to(const std::optional<wstring_c>& text) { return text ? &*text : nullptr; }

}  // namespace

atom_c::xatom_c(std::wstring_view name, const wchar_t* text) : name_(name) {
    if (text) set_text(text);
}

void atom_c::add_attr(std::wstring_view name, std::wstring_view value) {
    attrs_.push_back({wstring_c(name), wstring_c(value)});
}

atom_c& atom_c::add_child(atom_c child) { return children_.emplace_back(std::move(child)); }

void atom_c::set_text(std::wstring_view text) { text_ = wstring_c(text); }

void atom_c::shrink_attrs() { attrs_.shrink_to_fit(); }

void atom_c::shrink_children() { children_.shrink_to_fit(); }

std::span<const attr_c> atom_c::attrs() const { return attrs_; }

std::span<const atom_c> atom_c::children() const { return children_; }

atom_c::iter_c atom_c::children(std::wstring_view name) const { return {this, name}; }

bool atom_c::find_attr(std::wstring_view name, size_t* index) const {
    const auto found = std::ranges::find_if(attrs_, [name](const attr_c& attr) { return attr.name == name; });
    if (index) *index = static_cast<size_t>(found - attrs_.begin());
    return found != attrs_.end();
}

const wstring_c* atom_c::attr_value(std::wstring_view name) const {
    size_t index = 0;
    return find_attr(name, &index) ? &attrs_[index].value : nullptr;
}

const wchar_t* atom_c::get_attr(std::wstring_view name, const wchar_t* fallback) const {
    return text_or(attr_value(name), fallback);
}

int atom_c::get_attr_int(std::wstring_view name, int fallback) const { return int_or(attr_value(name), fallback); }

float atom_c::get_attr_float(std::wstring_view name, float fallback) const {
    return float_or(attr_value(name), fallback);
}

bool atom_c::get_attr_bool(std::wstring_view name, bool fallback) const { return get_attr_int(name, fallback) != 0; }

const wchar_t* atom_c::get_text(const wchar_t* fallback) const { return text_or(pointer_to(text_), fallback); }

int atom_c::get_text_int(int fallback) const { return int_or(pointer_to(text_), fallback); }

float atom_c::get_text_float(float fallback) const { return float_or(pointer_to(text_), fallback); }

bool atom_c::get_text_bool(bool fallback) const { return get_text_int(fallback) != 0; }

size_t atom_c::count_children(std::wstring_view name) const {
    return static_cast<size_t>(
        std::ranges::count_if(children_, [name](const atom_c& child) { return child.name_ == name; }));
}

const atom_c* atom_c::get_child(std::wstring_view name, size_t index) const {
    for (const atom_c& child : children_)
        if (child.name_ == name && index-- == 0) return &child;
    return nullptr;
}

const wchar_t* atom_c::get_child_text(std::wstring_view name, const wchar_t* fallback) const {
    return xml::get_child_text(this, name, fallback);
}

const atom_c* atom_c::find_child_by_attr(std::wstring_view name, std::wstring_view attr,
                                         std::wstring_view value) const {
    for (const atom_c& child : children(name))
        if (const wstring_c* found = child.attr_value(attr); found && *found == value) return &child;
    return nullptr;
}

atom_c::iter_c::iter_c(const atom_c* parent, std::wstring_view name) : name_(name) {
    if (parent) rest_ = parent->children();
    seek();
}

void atom_c::iter_c::next() {
    if (at_end()) return;
    rest_ = rest_.subspan(1);
    ++ordinal_;
    seek();
}

void atom_c::iter_c::seek() {
    while (!at_end() && rest_.front().name() != name_) rest_ = rest_.subspan(1);
}

const atom_c* get_child(const atom_c* parent, std::wstring_view name, size_t index) {
    return parent ? parent->get_child(name, index) : nullptr;
}

const wchar_t* get_child_text(const atom_c* parent, std::wstring_view name, const wchar_t* fallback) {
    const atom_c* child = get_child(parent, name);
    return child ? child->get_text(fallback) : text_or(nullptr, fallback);
}

const atom_c* find_child_by_attr(const atom_c* parent, std::wstring_view name, std::wstring_view attr,
                                 std::wstring_view value) {
    return parent ? parent->find_child_by_attr(name, attr, value) : nullptr;
}

}  // namespace quillmark::qmkit::sys::xml
