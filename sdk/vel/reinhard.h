#pragma once

#include <vector>

#include "num/plane.h"
#include "sys/thread/pool.h"
#include "vel/histogram.h"

namespace quillmark::qmkit::vel {

enum class tone_operator {
    global_02,     ///< Reinhard et al., "Photographic Tone Reproduction for Digital Images" (2002)
    local_02,      ///< the same, with its dodging and burning
    global_05,     ///< Reinhard and Devlin, "Dynamic Range Reduction Inspired by Photoreceptor Physiology" (2005)
    local_05,      ///< the same, adapting to the bilaterally filtered luminance
    quillmark_14,  ///< compresses the logarithm's base layer and keeps its details
};

/// Compresses the luminance of a high-dynamic-range image into what a display can show.
template <class T>
class xreinhard_c {
public:
    using pool_c = sys::thread::pool_c;
    using plane_t = num::xplane_t<T>;

    /// A prefix names the operator that reads the field. Unless it says otherwise, a field is limited to [0, 1].
    struct params_t {
        T iso = 1;                                                  ///< the exposure factor; not limited
        T midtones = 0;                                             ///< -1 to 1
        histogram_mode histo_mode = histogram_mode::normalization;  ///< not for the operators of 2002
        T white_clip = 0, black_clip = 0;
        tone_operator op = tone_operator::global_02;
        T g02_burn = 0;
        T l02_burn = 0, l02_radius = 0, l02_eps = 0, l02_phi = 0;
        T g05_compression = 0, g05_lightness = 0;
        T l05_compression = 0, l05_lightness = 0, l05_radius = 0, l05_threshold = 0;
        T qm14_radius = 0, qm14_threshold = 0, qm14_compression = 0, qm14_details = 0, qm14_log_base = 0;
    };

    static void reset_params(params_t& params) { params = {}; }

    /// Tone-maps `luminance` in place.
    void run(pool_c& pool, plane_t luminance, const params_t& params);

    /// Frees the scale images of the last run.
    void clear();

private:
    /// `key` is the log-average of the exposed luminance.
    void local_02(pool_c& pool, plane_t luminance, T key);
    void local_05(pool_c& pool, plane_t luminance);
    void quillmark_14(pool_c& pool, plane_t luminance);
    void apply_midtones(pool_c& pool, plane_t luminance) const;

    plane_t add_scale(plane_t like) { return scales_.emplace_back(like).plane(); }

    params_t params_;
    std::vector<num::xplane_buffer_c<T>> scales_;
};

}  // namespace quillmark::qmkit::vel
