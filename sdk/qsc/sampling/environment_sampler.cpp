#include "qsc/sampling/environment_sampler.h"

#include <numeric>

#include "qsc/map.h"

namespace quillmark::qmkit::qsc::ibl {
namespace {

using sampler_c = xis_c<float>;
using sys::rect_t;

constexpr float negligible = 1e-6f;
/// A leaf that deviates no more than this is even enough.
constexpr double tolerated_sse = 4;

struct cut_t {
    int lines = 0;  ///< On the first side.
    double score = 0;
};

/// Among lines of `length` pixels with these sums, the cut that leaves the least squared deviation on its two sides.
cut_t best_cut(std::span<const double> sums, int length) {
    const double all = std::accumulate(sums.begin(), sums.end(), 0.0);
    const auto score = [length](double sum, size_t lines) { return sum * sum / (static_cast<double>(lines) * length); };
    cut_t best;
    double first = 0;
    for (size_t lines = 1; lines < sums.size(); ++lines) {
        first += sums[lines - 1];
        const double both = score(first, lines) + score(all - first, sums.size() - lines);
        if (both > best.score) best = {static_cast<int>(lines), both};
    }
    return best;
}

}  // namespace

void sampler_c::for_each_pixel(const rect_t& rect, auto visit) const {
    for (int y = rect.y0; y < rect.y1; ++y) {
        const double* const row = luminance_.data() + static_cast<size_t>(y) * width_;
        for (int x = rect.x0; x < rect.x1; ++x) visit(x, y, row[x]);
    }
}

void sampler_c::build(const sys::img_c& image) {
    *this = {};
    if (image.format() == sys::pixel_format::rgb32f) width_ = image.width(), height_ = image.height();
    for (int y = 0; y < height_; ++y) colours_.append(image.row<vec3_t>(y));
    measure_luminance();

    nodes_.push_back(make_node({0, 0, width_, height_}));
    while (split_largest_leaf()) continue;
    finalize();
    luminance_ = std::vector<double>();
}

void sampler_c::measure_luminance() {
    luminance_.resize(colours_.count());
    std::ranges::transform(colours_, luminance_.begin(), luminance);
    const double mean = std::accumulate(luminance_.begin(), luminance_.end(), 0.0) / width_ / height_;
    if (!(mean > negligible)) return;
    for (double& value : luminance_) total_ += value /= mean;
}

sampler_c::kdtree_t sampler_c::make_node(const rect_t& rect) const {
    kdtree_t node{rect};
    for_each_pixel(rect, [&](int, int, double value) { node.sum += value; });
    const double mean = node.sum / rect.width() / rect.height();
    for_each_pixel(rect, [&](int, int, double value) { node.sse += (value - mean) * (value - mean); });
    return node;
}

bool sampler_c::split_largest_leaf() {
    if (nodes_.count() >= max_nodes) return false;
    kdtree_t& leaf =
        *std::ranges::max_element(nodes_, {}, [](const kdtree_t& node) { return node.is_leaf() ? node.sse : 0; });
    if (!leaf.is_leaf() || !(leaf.sse > tolerated_sse)) return false;

    const rect_t rect = leaf.rect;
    std::vector<double> columns(rect.width()), rows(rect.height());
    for_each_pixel(rect,
                   [&](int x, int y, double value) { columns[x - rect.x0] += value, rows[y - rect.y0] += value; });
    const cut_t column = best_cut(columns, rect.height()), row = best_cut(rows, rect.width());
    if (column.lines == 0 && row.lines == 0) return false;

    rect_t first = rect, second = rect;
    if (row.score > column.score) {
        first.y1 = second.y0 = rect.y0 + row.lines;
    } else {
        first.x1 = second.x0 = rect.x0 + column.lines;
    }
    leaf.left = nodes_.count();
    leaf.right = leaf.left + 1;
    nodes_.push_back(make_node(first));
    nodes_.push_back(make_node(second));
    return true;
}

void sampler_c::finalize() {
    std::vector<size_t> places;
    size_t next_inner = 0, next_leaf = inner_count();
    for (const kdtree_t& node : nodes_) places.push_back(node.is_leaf() ? next_leaf++ : next_inner++);

    sys::xvector_c<kdtree_t> ordered(nodes_.count());
    for (size_t i = 0; i < places.size(); ++i) {
        kdtree_t& node = ordered[places[i]] = nodes_[i];
        if (!node.is_leaf()) node.left = places[node.left], node.right = places[node.right];
    }
    nodes_ = std::move(ordered);
    weigh_leaves();
}

void sampler_c::weigh_leaves() {
    std::vector<float> pixel_angles(height_);
    for (int y = 0; y < height_; ++y) pixel_angles[y] = solid_angle({0, y, 1, y + 1});

    const std::span<kdtree_t> all = std::span(nodes_).subspan(inner_count());
    float power_total = 0;
    for (kdtree_t& leaf : all) {
        for_each_pixel(leaf.rect,
                       [&](int, int y, double value) { leaf.power += static_cast<float>(value) * pixel_angles[y]; });
        power_total += leaf.power;
    }

    float running = 0;
    for (kdtree_t& leaf : all) {
        if (leaf.power >= negligible) {
            leaf.inv_pdf = solid_angle(leaf.rect) * power_total / leaf.power;
        } else {
            leaf.power = 0;
        }
        running += leaf.power;
        leaf.cdf = power_total > 0 ? running / power_total : 0;
    }
}

float sampler_c::solid_angle(const rect_t& rect) const {
    const auto cos_polar = [this](int y) {
        return std::cos(sys::pi * static_cast<float>(y) / static_cast<float>(height_));
    };
    const float azimuth = 2 * sys::pi * static_cast<float>(rect.width()) / static_cast<float>(width_);
    return std::clamp(azimuth * (cos_polar(rect.y0) - cos_polar(rect.y1)), 0.0f, 4 * sys::pi);
}

}  // namespace quillmark::qmkit::qsc::ibl
