#pragma once

#include "sys/integers.h"

// The codes and flags of the node graph.

namespace quillmark::qmkit::sys::dag {

enum class status_t : u32 {
    ok,
    no_attr,       ///< The node has no attribute of that id.
    refused,       ///< The input does not accept the node's class, or the link would close a cycle.
    exists,        ///< The id, the class or the link is there already.
    not_found,     ///< Not linked, not registered, or not in this document.
    wrong_object,  ///< Null, of another class, or an input where an output is needed.
};

/// Hands a status to a caller that asked for it.
inline void report(status_t* destination, status_t status) {
    if (destination) *destination = status;
}

/// What an attribute holds.
enum class kind_t : u32 { none, link, boolean, integer, real, text, path, color, vector };

/// What an attribute is declared as: its kind, and for links and paths what they lead to.
enum class type_t : u32 {
    action,
    link,
    boolean,
    integer,
    real,
    text,
    folder,
    color,
    vector,
    layer_link,
    map_link,
    filetex_link,
    fresnel_link,
    photometric_link,
    material_link,
    object_link,
    mesh_link,
    image_path,
    gbuffer_path,
    ies_path,
    ior_path,
};

/// The family of a node. The number picks its colour in the graph editor.
enum class category_t : u32 {
    settings = 1,
    sky = 4,
    object = 5,
    mesh = 6,
    data_map = 8,
    file_texture = 9,
    camera = 11,
    material = 13,
    other = 14,
    generator = 16,
    map = 17,
};

/// Which plugs of a node are meant.
enum class side_t : u32 { inputs = 1, outputs = 2, both = 3 };

/// Which links of a node are followed: those of its outputs lead downstream, those of its inputs upstream.
enum class flow_t : u32 { none = 0, downstream = 1, upstream = 2, both = 3 };

namespace plug_flag {
inline constexpr u32 output = 0x01;
inline constexpr u32 hidden = 0x02;  ///< Gets no connector in the graph editor.
inline constexpr u32 not_loaded = 0x04;
inline constexpr u32 not_saved = 0x08;
inline constexpr u32 has_value = 0x10;  ///< Anything but a link.
inline constexpr u32 multi = 0x20;      ///< Takes several links.
}  // namespace plug_flag

namespace node_flag {
inline constexpr u32 dirty = 0x1;  ///< The outputs are out of date.
inline constexpr u32 swatch_dirty = 0x2;
inline constexpr u32 visiting = 0x4;      ///< Scratch bit of the document's walks.
inline constexpr u32 marked = 0x8;        ///< Scratch bit of the walks; chooses the nodes that are written.
inline constexpr u32 live_swatch = 0x10;  ///< The attribute editor redraws the swatch after every change.
inline constexpr u32 material = 0x20;
inline constexpr u32 saves_swatch = 0x40;
inline constexpr u32 transient = 0x80;  ///< Never written.
inline constexpr u32 shown = 0x200;     ///< On the canvas.
inline constexpr u32 selected = 0x400;
inline constexpr u32 moving = 0x800;   ///< Follows the current drag.
inline constexpr u32 placed = 0x1000;  ///< The automatic layout leaves it where it is.
}  // namespace node_flag

/// The format versions at which the stored form of nodes and graphs changed.
namespace since {
inline constexpr u32 node_elements = 0x2600;  ///< Before: parameter blocks, and scenes without a graph.
inline constexpr u32 resources = 0x3051;
inline constexpr u32 strict_swatch = 0x3052;
inline constexpr u32 block_checksum = 0x3053;
}  // namespace since

}  // namespace quillmark::qmkit::sys::dag
