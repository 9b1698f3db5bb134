#include "qsc/nodes/map/ies.h"

#include <algorithm>
#include <cmath>

#include "sys/img/image.h"
#include "sys/io/vfile.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using values_t = std::vector<float>;

constexpr double pi = sys::pi_v<double>;
constexpr float tolerance = 1e-6f;

bool same_angle(float a, float b) { return std::abs(a - b) <= tolerance; }

bool all_finite(const values_t& values) {
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

values_t read_values(sys::vfile_c& file, size_t count) {
    values_t values(count);
    for (float& value : values) value = file.read_float();
    return values;
}

/// Passes the keywords, which end with the line about tilt, and answers whether that says there is none.
bool skip_keywords(sys::vfile_c& file) {
    while (file.remaining()) {
        char buffer[1024];
        file.read_line(buffer);
        const std::string_view line = buffer;
        if (line.find("TILT") != line.npos) return line.find("TILT=NONE") != line.npos;
    }
    return false;
}

/// The measurements as a file has them, with angles in degrees.
struct grid_t {
    values_t vertical, horizontal;
    std::vector<values_t> rows;
    float multiplier = 1;

    bool read(sys::vfile_c& file);
    void cover_all_heights();
    bool unfold_symmetry();
};

bool grid_t::read(sys::vfile_c& file) {
    const values_t lamps = read_values(file, 3);  // Count, lumens each, candela multiplier.
    const int vertical_count = file.read_int();
    const int horizontal_count = file.read_int();
    const values_t fixture = read_values(file, 5);  // Photometric type, units, width, length, height.
    const values_t ballast = read_values(file, 3);  // Ballast factor, ballast-lamp factor, watts.
    if (!all_finite(lamps) || !all_finite(fixture) || !all_finite(ballast)) return false;
    if (vertical_count < 1 || horizontal_count < 1) return false;
    const auto nv = static_cast<size_t>(vertical_count), nh = static_cast<size_t>(horizontal_count);
    if (file.tokens_left() < nv + nh + nv * nh) return false;

    multiplier = lamps[2] * ballast[0] * ballast[1];
    vertical = read_values(file, nv);
    horizontal = read_values(file, nh);
    rows.resize(nh);
    for (values_t& row : rows) row = read_values(file, nv);
    return all_finite(vertical) && all_finite(horizontal) && std::ranges::is_sorted(vertical) &&
           std::ranges::is_sorted(horizontal);
}

/// Makes it dark beyond the measured angles. Those at the ends are doubled, for a sharp edge.
void grid_t::cover_all_heights() {
    if (vertical.front() < 0) {
        for (float& angle : vertical) angle += 90;
    }
    if (vertical.front() > 0) {
        vertical.insert(vertical.begin(), {0, vertical.front()});
        for (values_t& row : rows) row.insert(row.begin(), {0, 0});
    }
    if (vertical.back() < 180) {
        vertical.insert(vertical.end(), {vertical.back(), 180});
        for (values_t& row : rows) row.insert(row.end(), {0, 0});
    }
}

/// Completes the circle from one plane, a quadrant or a half. False for any other part of it.
bool grid_t::unfold_symmetry() {
    if (!same_angle(horizontal.front(), 0)) return false;
    const auto repeat_row = [this](size_t index, float angle) {
        horizontal.push_back(angle);
        rows.push_back(rows[index]);
    };
    if (rows.size() == 1) repeat_row(0, 90);
    for (const float mirror : {90.0f, 180.0f}) {
        if (!same_angle(horizontal.back(), mirror)) continue;
        for (size_t i = rows.size() - 1; i-- > 0;) repeat_row(i, 2 * mirror - horizontal[i]);
    }
    return same_angle(horizontal.back(), 360);
}

values_t to_radians(values_t angles, double limit) {
    for (float& angle : angles) angle = static_cast<float>(std::clamp(sys::radians<double>(angle), 0.0, limit));
    return angles;
}

/// The interval around an angle, or else the nearest one.
struct interval_t {
    size_t first;
    double width, offset;

    interval_t(const values_t& angles, float angle) {
        const auto end = std::lower_bound(angles.begin() + 1, angles.end() - 1, angle);
        first = static_cast<size_t>(end - angles.begin()) - 1;
        width = end[0] - end[-1];
        offset = angle - end[-1];
    }

    double interpolate(auto value_at) const { return std::lerp(value_at(first), value_at(first + 1), offset / width); }
};

}  // namespace

bool ies_t::load(sys::vfile_c& file) {
    clear();
    grid_t grid;
    if (!skip_keywords(file) || !grid.read(file) || !grid.unfold_symmetry()) return false;
    grid.cover_all_heights();

    values_t intensities;
    for (const values_t& row : grid.rows) {
        for (const float value : row) intensities.push_back(value * grid.multiplier);
    }
    if (!all_finite(intensities)) return false;

    vertical = to_radians(std::move(grid.vertical), pi);
    horizontal = to_radians(std::move(grid.horizontal), 2 * pi);
    candela = std::move(intensities);
    max = std::max(std::ranges::max(candela), 0.0f);
    return true;
}

bool ies_t::load_file(std::wstring_view path) {
    clear();
    sys::vfile_c file;
    return file.load(path) && load(file);
}

float ies_t::lookup(float phi, float theta, bool normalise) const {
    if (empty() || (normalise && max == 0)) return 0;
    const interval_t around(horizontal, phi < 0 ? static_cast<float>(phi + 2 * pi) : phi);
    const interval_t up(vertical, theta);
    if (around.width <= tolerance || up.width <= tolerance) return 0;
    const double value = around.interpolate([&](size_t row) {
        return up.interpolate([&](size_t column) -> double { return candela[row * vertical.size() + column]; });
    });
    return static_cast<float>(normalise ? value / max : value);
}

void ies_t::bake(sys::img_c& target) const {
    for (int y = 0; y < target.height(); ++y) {
        const auto theta = static_cast<float>((target.height() - y - 0.5) * (pi / 2) / target.height());
        for (int x = 0; x < target.width(); ++x) {
            const auto phi = static_cast<float>((x + 0.5) * 2 * pi / target.width());
            if (target.format() == sys::pixel_format::r32f) {
                target.row<float>(y)[x] = std::max(lookup(phi, theta, false) / 10000, 0.0f);
            } else if (target.format() == sys::pixel_format::r8) {
                target.row(y)[x] = sys::saturate_cast<u8>(255 * lookup(phi, theta, true));
            }
        }
    }
}

}  // namespace quillmark::qmkit::qsc::map
