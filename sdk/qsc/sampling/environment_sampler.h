#pragma once

#include <vector>

#include "sys/geometry.h"
#include "sys/vec.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::qsc::ibl {

template <class T>
class xis_c;

/// The light of an environment as a kd-tree over its latitude-longitude picture, whose leaves are about evenly bright.
template <>
class xis_c<float> {
public:
    struct kdtree_t {
        sys::rect_t rect;
        double sum = 0;  ///< Of the luminance, whose mean over the picture is 1.
        double sse = 0;  ///< The sum of its squared deviations from its mean over the rectangle.
        size_t left = 0, right = 0;

        // For leaves.
        float inv_pdf = 0;  ///< Of a direction drawn evenly from the leaf, per solid angle.
        float power = 0;    ///< The luminance integrated over solid angle.
        float cdf = 0;      ///< The share of the power up to and including this leaf; 0 throughout a black picture.

        bool is_leaf() const { return left == 0; }
    };

    static constexpr size_t max_nodes = 4095;

    /// An image that is not RGB32F counts as empty.
    void build(const sys::img_c& image);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The sum of the luminance; 0 when the picture was too dark to be scaled.
    double total() const { return total_; }
    std::span<const sys::vec3_t> colours() const { return colours_; }

    /// The root first, and the inner nodes before the leaves.
    std::span<const kdtree_t> nodes() const { return nodes_; }
    size_t inner_count() const { return nodes_.count() / 2; }
    std::span<const kdtree_t> leaves() const { return nodes().subspan(inner_count()); }

private:
    void measure_luminance();
    void for_each_pixel(const sys::rect_t& rect, auto visit) const;
    kdtree_t make_node(const sys::rect_t& rect) const;
    bool split_largest_leaf();
    void finalize();
    void weigh_leaves();
    float solid_angle(const sys::rect_t& rect) const;

    int width_ = 0, height_ = 0;
    double total_ = 0;
    std::vector<double> luminance_;  ///< Only during `build`.
    sys::xvector_c<sys::vec3_t> colours_;
    sys::xvector_c<kdtree_t> nodes_;
};

}  // namespace quillmark::qmkit::qsc::ibl
