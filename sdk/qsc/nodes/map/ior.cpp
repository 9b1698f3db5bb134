#include "qsc/nodes/map/ior.h"

#include <algorithm>
#include <cmath>

#include "sys/img/image.h"
#include "sys/io/vfile.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using sample_t = ior_t::sample_t;

constexpr sample_t amorphous_carbon[] = {
    {247.96f, {1.73f, 0.712f}}, {309.95f, {1.84f, 0.808f}}, {326.263f, {1.9f, 0.91f}},  {344.389f, {1.94f, 0.92f}},
    {364.647f, {2.0f, 0.92f}},  {387.438f, {2.06f, 0.91f}}, {413.267f, {2.11f, 0.9f}},  {442.786f, {2.17f, 0.89f}},
    {476.846f, {2.24f, 0.88f}}, {516.583f, {2.3f, 0.87f}},  {563.545f, {2.38f, 0.82f}}, {619.9f, {2.43f, 0.75f}},
    {688.778f, {2.43f, 0.7f}},  {774.875f, {2.33f, 0.71f}}, {885.571f, {2.24f, 0.7f}},
};

// The metals are the knots of broken lines, of which the presets are samples at equal steps of photon energy.
#include "assets/tables/metals.inc"

complex_index_t interpolate(std::span<const sample_t> samples, float wavelength) {
    const auto above = std::ranges::upper_bound(samples, wavelength, {}, &sample_t::wavelength);
    if (above == samples.begin()) return samples.empty() ? complex_index_t{} : samples.front().index;
    const sample_t& below = above[-1];
    if (above == samples.end()) return below.index;
    const double from = below.wavelength;
    const auto t = static_cast<float>((wavelength - from) / (above->wavelength - from));
    return {std::lerp(below.index.n, above->index.n, t), std::lerp(below.index.k, above->index.k, t)};
}

std::vector<sample_t> sample_metal(std::span<const sample_t> knots) {
    std::vector<sample_t> samples;
    for (int millielectronvolts = 4150; millielectronvolts >= 1400; millielectronvolts -= 50) {
        const auto wavelength = static_cast<float>(1239841.78 / millielectronvolts);
        samples.push_back({wavelength, interpolate(knots, wavelength)});
    }
    return samples;
}

enum class unit_t { electronvolt = 1, micrometre, wavenumber, nanometre };

double to_nanometres(unit_t unit, double x) {
    switch (unit) {
    case unit_t::electronvolt: return 1239.84078064 / x;
    case unit_t::micrometre: return x * 1000;
    case unit_t::wavenumber: return 1e7 / x;
    default: return x;
    }
}

bool is_finite(const sample_t& sample) {
    return std::isfinite(sample.wavelength) && std::isfinite(sample.index.n) && std::isfinite(sample.index.k);
}

}  // namespace

float complex_index_t::reflectance(float cosine) const {
    const double c = cosine, cos2 = c * c, sin2 = 1 - cos2;
    const double n2 = static_cast<double>(n) * n, k2 = static_cast<double>(k) * k;
    // a + ib is the root of (n + ik)² - sin².
    const double real = n2 - k2 - sin2;
    const double a2_b2 = std::sqrt(real * real + 4 * n2 * k2);
    const double two_a_cos = 2 * std::sqrt(std::max((real + a2_b2) / 2, 0.0)) * c;

    const auto ratio = [](double sum, double term) { return sum + term == 0 ? 1 : (sum - term) / (sum + term); };
    const double perpendicular = ratio(a2_b2 + cos2, two_a_cos);
    const double parallel = perpendicular * ratio(a2_b2 * cos2 + sin2 * sin2, two_a_cos * sin2);
    return static_cast<float>((perpendicular + parallel) / 2);
}

bool ior_t::load(sys::vfile_c& file) {
    clear();
    const auto unit = static_cast<unit_t>(file.read_int());
    const double first = file.read_float();
    const double last = file.read_float();
    const int intervals = file.read_int();
    if (unit < unit_t::electronvolt || unit > unit_t::nanometre || intervals < 2) return false;
    const bool reciprocal = unit == unit_t::electronvolt || unit == unit_t::wavenumber;
    if (reciprocal && (first <= 0 || last <= 0)) return false;
    const size_t count = static_cast<size_t>(intervals) + 1;
    if (file.tokens_left() / 2 < count) return false;

    std::vector<sample_t> table(count);
    for (size_t i = 0; i < count; ++i) {
        const double x = std::lerp(first, last, static_cast<double>(i) / intervals);
        table[i] = {static_cast<float>(to_nanometres(unit, x)), {file.read_float(), file.read_float()}};
    }
    if (!std::isfinite(first + last) || !std::ranges::all_of(table, is_finite)) return false;
    if (table.front().wavelength > table.back().wavelength) std::ranges::reverse(table);
    samples = std::move(table);
    return true;
}

bool ior_t::load_file(std::wstring_view path) {
    clear();
    sys::vfile_c file;
    return file.load(path) && load(file);
}

void ior_t::load_preset(ior_preset preset) {
    switch (preset) {
    case ior_preset::file: clear(); break;
    case ior_preset::amorphous_carbon: samples.assign(std::begin(amorphous_carbon), std::end(amorphous_carbon)); break;
    case ior_preset::silver: samples = sample_metal(silver); break;
    case ior_preset::gold: samples = sample_metal(gold); break;
    case ior_preset::copper: samples = sample_metal(copper); break;
    default: samples = sample_metal(aluminium); break;
    }
}

complex_index_t ior_t::index_at(float wavelength) const { return interpolate(samples, wavelength); }

void ior_t::bake(sys::img_c& target) const {
    for (int x = 0; x < target.width(); ++x) {
        const auto [n, k] = index_at(static_cast<float>(380 + 400 * (x + 0.5) / target.width()));
        for (int y = 0; y < target.height(); ++y) {
            if (target.format() == sys::pixel_format::rgb32f) {
                target.row<sys::vec3_t>(y)[x] = {std::max(n, 0.0f), std::max(k, 0.0f), 0};
            } else if (target.format() == sys::pixel_format::rgb8) {
                target.row<sys::rgb8_c>(y)[x] = {sys::saturate_cast<u8>(255 * n), sys::saturate_cast<u8>(255 * k), 0};
            }
        }
    }
}

}  // namespace quillmark::qmkit::qsc::map
