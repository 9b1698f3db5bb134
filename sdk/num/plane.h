#pragma once

#include <cmath>
#include <memory>
#include <span>
#include <type_traits>

#include "sys/geometry.h"
#include "sys/integers.h"

namespace quillmark::qmkit::num {

/// A view of one channel of an image, rows back to back. It owns nothing and is passed by value.
template <class T>
struct xplane_t {
    T* data = nullptr;
    int width = 0;
    int height = 0;

    size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    std::span<T> samples() const { return {data, count()}; }
    T* row(int y) const { return data + static_cast<size_t>(y) * static_cast<size_t>(width); }
    T& at(int x, int y) const { return row(y)[x]; }
    T& operator[](size_t index) const { return data[index]; }

    operator xplane_t<const T>() const requires(!std::is_const_v<T>) { return {data, width, height}; }
};

/// Owns the samples of a plane. They start uninitialised.
template <class T>
class xplane_buffer_c {
public:
    xplane_buffer_c(int width, int height)
        : plane_{nullptr, width, height}, samples_(std::make_unique_for_overwrite<T[]>(plane_.count())) {
        plane_.data = samples_.get();
    }

    /// A buffer of the size of `like`.
    template <class U>
    explicit xplane_buffer_c(xplane_t<U> like) : xplane_buffer_c(like.width, like.height) {}

    xplane_t<T> plane() const { return plane_; }

private:
    xplane_t<T> plane_;
    std::unique_ptr<T[]> samples_;
};

/// The length of the diagonal of an image of `size`.
inline float diagonal(sys::point_t size) {
    return std::sqrt(static_cast<float>(i64{size.x} * size.x + i64{size.y} * size.y));
}

/// Where a plane lies in the image it was cut from.
struct frame_t {
    sys::point_t full_size;
    sys::rect_t rect;

    /// The frame of a plane that is the whole image.
    static constexpr frame_t whole(int width, int height) { return {{width, height}, {0, 0, width, height}}; }

    /// The whole image's centre in the plane's own coordinates.
    constexpr sys::point_t centre() const { return {full_size.x / 2 - rect.x0, full_size.y / 2 - rect.y0}; }
};

}  // namespace quillmark::qmkit::num
