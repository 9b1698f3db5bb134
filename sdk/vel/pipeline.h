#pragma once

#include "sys/base.h"
#include "sys/geometry.h"
#include "sys/thread/pool.h"
#include "vel/planes.h"
#include "vel/stage.h"

namespace quillmark::qmkit::vel {

struct settings_t;

/// The post-processing pipeline.
class Vph_c {
public:
    /// Processes the planes in place, on a worker pool that lives for the call.
    ///
    /// Each plane holds the pixels of `rect`, a part of an image of `full_size`. A null plane is passed
    /// over, and with it the stages that mix the channels. `zoom` scales the sharpen radius. A stage
    /// runs when both its bit in `stages` and its switch in the node are set.
    ///
    /// False when `node` is no settings node, which leaves the planes untouched, and when memory runs
    /// out, which leaves them half done.
    [[nodiscard]] static bool process(const sys::object_c& node, float* r, float* g, float* b, sys::point_t full_size,
                                      const sys::rect_t& rect, float zoom, u32 stages);

    /// The stages that `settings` selects, on the caller's pool. Throws `std::bad_alloc`.
    static void run(sys::thread::pool_c& pool, const settings_t& settings, const planes_t& image,
                    const num::frame_t& frame);

    /// Lateral chromatic aberration: magnifies the spectrum by 1 at its red end up to 1 + `amount` at the violet.
    static void fringe(sys::thread::pool_c& pool, const planes_t& image, const num::frame_t& frame, float amount);

    /// Colours a glare pattern: red stays, blue is magnified by 1 + `amount` and green half as much.
    static void disperse_glare(sys::thread::pool_c& pool, const planes_t& pattern, const num::frame_t& frame,
                               float amount);
};

}  // namespace quillmark::qmkit::vel
