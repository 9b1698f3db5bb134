#pragma once

#include "qsc/node.h"

// The nodes that only hold settings for the renderer.

namespace quillmark::qmkit::qsc {

template <class T>
class xhardware_c;

/// The processors and devices that a render may use.
template <>
class xhardware_c<float> : public xclass_c<px_node_c, cid::hardware> {
public:
    void declare_attributes() override;
};

template <class T>
class xglobals_c;

/// Limits, resolution, sampling and ray tracing, and what old scenes kept here of the other settings nodes.
template <>
class xglobals_c<float> : public xclass_c<px_node_c, cid::globals> {
public:
    void declare_attributes() override;
};

template <class T>
class xaovs_c;

/// The passes that a render writes to its G-buffer.
template <>
class xaovs_c<float> : public xclass_c<px_node_c, cid::aovs> {
public:
    void declare_attributes() override;
};

template <class T>
class xmedia_c;

/// The participating medium that fills the scene.
template <>
class xmedia_c<float> : public xclass_c<px_node_c, cid::media> {
public:
    void declare_attributes() override;
};

}  // namespace quillmark::qmkit::qsc
