#pragma once

#include <span>
#include <string_view>

#include "sys/base.h"
#include "sys/dag/codes.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys::dag {

class node_ref_c;
class plug_c;

/// A handle to one attribute of a node, valid while the node lives. A null handle reads as false, 0 or empty and
/// ignores what is written to it.
class plug_ref_c {
public:
    plug_ref_c(plug_c* plug = nullptr) : plug_(plug) {}
    /// Null, with `wrong_object`, unless the object is a plug.
    explicit plug_ref_c(object_c object, status_t* status = nullptr);

    plug_c* get() const { return plug_; }
    explicit operator bool() const { return plug_ != nullptr; }
    operator object_c() const;
    bool operator==(const plug_ref_c&) const = default;

    node_ref_c owner() const;
    u32 id() const;
    kind_t kind() const;
    type_t type() const;
    const wchar_t* label() const;
    const wchar_t* key() const;
    const wchar_t* unit() const;

    /// See `plug_flag`.
    u32 flags() const;
    bool is_input() const { return plug_ && !is_output(); }
    bool is_output() const { return flags() & plug_flag::output; }
    bool is_hidden() const { return flags() & plug_flag::hidden; }
    bool is_not_loaded() const { return flags() & plug_flag::not_loaded; }
    bool is_not_saved() const { return flags() & plug_flag::not_saved; }
    bool has_value() const { return flags() & plug_flag::has_value; }
    bool is_multi() const { return flags() & plug_flag::multi; }

    /// The classes of node that a link accepts.
    std::span<const u32> classes() const;
    size_t class_count() const { return classes().size(); }
    u32 class_at(size_t index) const { return classes()[index]; }
    /// The category of those classes.
    category_t link_category() const;

    /// The choices of an integer.
    std::span<const wstring_c> items() const;
    size_t item_count() const { return items().size(); }
    const wchar_t* item_at(size_t index) const { return items()[index].c_str(); }

    /// The plugs at the other end of the links, oldest link first.
    xvector_c<plug_ref_c> get_connections() const;
    size_t connection_count() const;
    /// Null beyond the last.
    plug_ref_c connection_at(size_t index) const;
    plug_ref_c first_connection() const { return connection_at(0); }
    bool is_connected(plug_ref_c peer) const;
    /// Removes a link of this output; `refused` when there is none to that input.
    status_t disconnect(plug_ref_c input) const;

    // These answer whether the value changed. Changing an input invalidates its node.
    bool reset() const;
    bool step(i32 count) const;
    bool set_bool(bool value) const;
    bool set_int(i32 value) const;
    bool set_real(float value) const;
    bool set_text(std::wstring_view text) const;
    bool set_vec3(vec3_t value) const;

    bool get_bool() const;
    i32 get_int() const;
    float get_real() const;
    wstring_c get_text() const;
    vec3_t get_vec3() const;
    /// Whether the value has the same text as its default.
    bool is_default() const;

    // Asked of an attribute of another kind, the steps are 1 and the rest 0.
    bool default_bool() const;
    i32 default_int() const;
    i32 min_int() const;
    i32 max_int() const;
    i32 step_int() const;
    float default_real() const;
    float min_real() const;
    float max_real() const;
    float step_real() const;

private:
    plug_c* plug_;
};

}  // namespace quillmark::qmkit::sys::dag
