#include "num/transform.h"

#include <algorithm>
#include <cmath>

#include "num/fast_math.h"
#include "num/luma.h"
#include "num/transform_geometry.h"
#include "sys/img/image.h"
#include "sys/numeric.h"
#include "sys/thread/parallel.h"

namespace quillmark::qmkit::num {
namespace {

constexpr u32 component_bits = 3;

int side_of(int argument, bool round_up) {
    return transform_size(round_up ? argument : i64{1} << std::clamp(argument, 0, 62));
}

double read_pixel(const void* pixels, size_t index, pixel_kind kind) {
    const auto* bytes = static_cast<const u8*>(pixels);
    const auto* floats = static_cast<const float*>(pixels);
    const size_t rgb = 3 * index;
    switch (kind) {
    case pixel_kind::r8: return bytes[index] / 255.0;
    case pixel_kind::rgb8: return ((bytes[rgb] + 2 * bytes[rgb + 1] + bytes[rgb + 2]) >> 2) / 255.0;
    case pixel_kind::r32f:
    case pixel_kind::float_plane: return floats[index];
    case pixel_kind::rgb32f: return static_cast<float>(num::luma(floats[rgb], floats[rgb + 1], floats[rgb + 2]));
    case pixel_kind::double_plane: return static_cast<const double*>(pixels)[index];
    }
    return 0;
}

template <class Component>
void write_components(void* pixels, size_t index, size_t channels, double value, bool add) {
    for (Component& component : std::span(static_cast<Component*>(pixels) + index * channels, channels))
        component = static_cast<Component>(add ? component + value : value);
}

void write_pixel(void* pixels, size_t index, pixel_kind kind, u32 flags, double value) {
    const size_t channels = kind == pixel_kind::rgb8 || kind == pixel_kind::rgb32f ? 3 : 1;
    const bool add = flags & transform_flag::add;
    if (kind == pixel_kind::r8 || kind == pixel_kind::rgb8) {
        value = limit(value, 0.0, 1.0);
        if (flags & transform_flag::gamma) value = std::pow(value, 1 / 2.2);
        write_components<u8>(pixels, index, channels, 255 * value, false);
    } else if (kind == pixel_kind::double_plane) {
        write_components<double>(pixels, index, channels, value, add);
    } else {
        write_components<float>(pixels, index, channels, value, add);
    }
}

/// Which pixels of an image belong to which element of a buffer.
class placement_c {
public:
    placement_c(sys::point_t image, sys::point_t buffer, u32 flags)
        : image_(image), buffer_(buffer), flags_(flags), step_(flags & transform_flag::half ? 2 : 1) {}

    int pixels_per_element() const { return step_ * step_; }

    /// Calls `visit(index)` for each pixel of element (x, y).
    template <class Visit>
    void for_pixels(int x, int y, Visit visit) const {
        const sys::point_t first{first_pixel(x, image_.x, buffer_.x), first_pixel(y, image_.y, buffer_.y)};
        for (int i = 0; i < pixels_per_element(); ++i) {
            sys::point_t p = first + sys::point_t{i % step_, i / step_};
            if (flags_ & transform_flag::clamp)
                p = {std::min(std::max(p.x, 0), image_.x - 1), std::min(std::max(p.y, 0), image_.y - 1)};
            if (sys::rect_t::at({}, image_).contains(p)) visit(static_cast<size_t>(p.y) * image_.x + p.x);
        }
    }

private:
    int first_pixel(int element, int extent, int size) const {
        if (flags_ & transform_flag::shift) element = shifted(element, size);
        return step_ * (element - centred_start((extent + step_ - 1) / step_, size));
    }

    sys::point_t image_, buffer_;
    u32 flags_;
    int step_;
};

}  // namespace

template <class T>
xtransform_c<T>::xtransform_c(int width, int height, bool round_up)
    : width_(side_of(width, round_up)), height_(side_of(height, round_up)) {
    if (!sys::checked_size(width_, height_, sizeof(complex_t))) throw std::bad_alloc();
    data_.resize(static_cast<size_t>(width_) * height_);
}

template <class T>
void xtransform_c<T>::clear() {
    width_ = height_ = 0;
    data_ = std::vector<complex_t>();
}

template <class T>
template <class Visit>
void xtransform_c<T>::for_elements(pool_c& pool, Visit visit) {
    sys::thread::parallel_rows(pool, height_, [&](int y) {
        for (int x = 0; x < width_; ++x) visit(at(x, y), x, y);
    });
}

template <class T>
void xtransform_c<T>::transform_2d(pool_c& pool, transform_direction direction) {
    sys::thread::parallel_rows(pool, height_, [&](int y) {
        transform(direction, {&at(0, y), static_cast<size_t>(width_)});
    });
    sys::thread::parallel_rows(pool, width_, [&](int x) {
        std::vector<complex_t> column(static_cast<size_t>(height_));
        for (int y = 0; y < height_; ++y) column[y] = at(x, y);
        transform(direction, column);
        for (int y = 0; y < height_; ++y) at(x, y) = column[y];
    });
}

template <class T>
void xtransform_c<T>::compress(pool_c& pool, T knee, T peak) {
    const T exponent = compression_exponent(knee);
    for_elements(pool,
                 [=](complex_t& z, int, int) { z.real(peak * std::pow(limit<T>(z.real() / peak, 0, 1), exponent)); });
}

template <class T>
void xtransform_c<T>::window(pool_c& pool, int box_width, int box_height) {
    for_elements(pool, [&](complex_t& z, int x, int y) {
        if (!in_window(x, width_, box_width) || !in_window(y, height_, box_height)) z = 0;
    });
}

template <class T>
void xtransform_c<T>::bloom_kernel(pool_c& pool) {
    for_elements(pool, [&](complex_t& z, int x, int y) {
        z = bloom_kernel_at(wrapped(x, width_), wrapped(y, height_), std::max(width_, height_));
    });
}

template <class T>
void xtransform_c<T>::power_spectrum(pool_c& pool) {
    for_elements(pool, [](complex_t& z, int, int) { z = std::norm(z); });
}

template <class T>
void xtransform_c<T>::multiply(pool_c& pool, const xtransform_c& other) {
    if (other.width_ != width_ || other.height_ != height_) return;
    for_elements(pool, [&](complex_t& z, int x, int y) { z *= other.data_[static_cast<size_t>(y) * width_ + x]; });
}

template <class T>
auto xtransform_c<T>::stats() const -> stats_t {
    if (data_.empty()) return {};
    stats_t result{0, std::abs(data_[0]), 0};
    for (const complex_t& z : data_) {
        const T modulus = std::abs(z);
        result = {result.sum + z.real(), std::min(result.min, modulus), std::max(result.max, modulus)};
    }
    return result;
}

template <class T>
void xtransform_c<T>::import_plane(pool_c& pool, const void* pixels, int width, int height, pixel_kind kind, u32 flags,
                                   T scale) {
    const placement_c placement({width, height}, {width_, height_}, flags);
    for_elements(pool, [&](complex_t& z, int x, int y) {
        T sum = 0;
        placement.for_pixels(x, y, [&](size_t index) { sum += read_pixel(pixels, index, kind); });
        const T value = sum * scale / placement.pixels_per_element();
        const complex_t by_component[] = {{value, 0}, {0, value}, {value, value}, z};
        z = by_component[flags & component_bits];
    });
}

template <class T>
void xtransform_c<T>::import_image(pool_c& pool, const sys::img_c& image, u32 flags, T scale) {
    constexpr std::pair<sys::pixel_format, pixel_kind> kinds[] = {
        {sys::pixel_format::r8, pixel_kind::r8},
        {sys::pixel_format::rgb8, pixel_kind::rgb8},
        {sys::pixel_format::r32f, pixel_kind::r32f},
        {sys::pixel_format::rgb32f, pixel_kind::rgb32f},
    };
    for (const auto& [format, kind] : kinds)
        if (format == image.format())
            import_plane(pool, image.pixels(), image.width(), image.height(), kind, flags, scale);
}

template <class T>
void xtransform_c<T>::export_plane(pool_c& pool, void* pixels, int width, int height, pixel_kind kind, u32 flags,
                                   T scale) {
    const placement_c placement({width, height}, {width_, height_}, flags);
    const u32 component = flags & component_bits;
    const auto write = [&](const complex_t& z, int x, int y) {
        const T by_component[] = {z.real(), z.imag(), std::sqrt(std::norm(z)), 0};
        const T value = by_component[component] * scale;
        const T written = flags & transform_flag::log ? std::log(value + 1) : value;
        placement.for_pixels(x, y, [&](size_t index) { write_pixel(pixels, index, kind, flags, written); });
    };

    // Clamping sends many elements to one edge pixel, so it stays on this thread.
    pool_c not_started(1);
    for_elements(flags & transform_flag::clamp ? not_started : pool, write);
}

namespace transform {

template <class T>
xfft_c<T>::xfft_c(int width, int height, bool round_up)
    : xtransform_c<T>(width, height, round_up), row_plan_(this->width()), column_plan_(this->height()) {}

template <class T>
void xfft_c<T>::transform(transform_direction direction, std::span<std::complex<T>> line) const {
    const auto n = static_cast<int>(line.size());
    const auto run = [&](const fft_plan_c& plan) {
        // The inverse is the forward transform with the frequencies negated.
        const bool forward =
            direction == transform_direction::forward_scaled || direction == transform_direction::forward;
        const T scale = direction == transform_direction::forward_scaled ? T{1} / n : T{1};
        std::vector<xcomplex_t<T>> work(line.size());
        for (int i = 0; i < n; ++i) work[i] = {line[i].real() * scale, line[i].imag() * scale};
        plan.forward(work.data());
        for (int k = 0; k < n; ++k) {
            const xcomplex_t<T>& z = work[plan.position(forward ? k : -k)];
            line[k] = {z.re, z.im};
        }
    };

    if (n == row_plan_.size())
        run(row_plan_);
    else if (n == column_plan_.size())
        run(column_plan_);
    else if (std::has_single_bit(line.size()))
        run(fft_plan_c(n));
}

template class xfft_c<double>;

}  // namespace transform

template class xtransform_c<double>;

}  // namespace quillmark::qmkit::num
