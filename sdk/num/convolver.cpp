#include "num/convolver.h"

#include <algorithm>
#include <vector>

#include "num/loops.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::pool_c;

/// Four transforms run side by side, one in each lane of a vector.
constexpr int lanes = 4;
using lanes_t [[gnu::vector_size(lanes * sizeof(double))]] = double;
using element_t = xcomplex_t<lanes_t>;

/// Four real rows go into the real parts and four into the imaginary ones.
constexpr int batch_rows = 2 * lanes;

}  // namespace

/// The transforms of the rows of a real image, stored in groups of four columns so that a group's
/// column transforms read one contiguous piece of memory.
class row_spectra_c {
public:
    /// Keeps the frequencies from 0 to `highest`.
    row_spectra_c(int width, row_range_t rows, int highest)
        : plan_(width),
          rows_(rows),
          batches_((rows.last - rows.first + batch_rows - 1) / batch_rows),
          groups_(highest / lanes + 1) {
        if (!sys::checked_size(groups_, batches_, batch_rows, sizeof(element_t))) throw std::bad_alloc();
        elements_ = std::make_unique_for_overwrite<element_t[]>(static_cast<size_t>(groups_) * batches_ * batch_rows);
    }

    int width() const { return plan_.size(); }
    int groups() const { return groups_; }
    element_t* group(int index) const { return &elements_[static_cast<size_t>(index) * batches_ * batch_rows]; }

    /// Copies a group into whole columns, repeating its first and its last row.
    void load_columns(int index, std::span<element_t> columns) const {
        const auto first = columns.begin() + rows_.first, last = columns.begin() + rows_.last;
        std::copy_n(group(index), last - first, first);
        std::fill(columns.begin(), first, *first);
        std::fill(last, columns.end(), last[-1]);
    }

    void store_columns(int index, std::span<const element_t> columns) {
        std::copy(columns.begin() + rows_.first, columns.begin() + rows_.last, group(index));
    }

    void transform_from(pool_c& pool, const row_source_t& source) {
        for_batches(pool, [&](int batch, xplane_t<double> rows, element_t* line) {
            for (int i = 0; i < batch_rows; ++i) {
                const std::span row(rows.row(i), static_cast<size_t>(rows.width));
                if (const int y = row_of(batch, i); y < rows_.last)
                    source(y, row);
                else
                    std::ranges::fill(row, 0.0);
            }
            for (int x = 0; x < rows.width; ++x) {
                line[x].re = lanes_t{rows.at(x, 0), rows.at(x, 1), rows.at(x, 2), rows.at(x, 3)};
                line[x].im = lanes_t{rows.at(x, 4), rows.at(x, 5), rows.at(x, 6), rows.at(x, 7)};
            }
            plan_.forward(line);
            separate(line, batch);
        });
    }

    /// Needs every frequency up to half the width.
    void transform_to(pool_c& pool, const row_sink_t& sink) const {
        for_batches(pool, [&](int batch, xplane_t<double> rows, element_t* line) {
            combine(batch, line);
            plan_.inverse(line);
            for (int x = 0; x < rows.width; ++x) {
                for (int i = 0; i < lanes; ++i) {
                    rows.at(x, i) = line[x].re[i];
                    rows.at(x, lanes + i) = line[x].im[i];
                }
            }
            for (int i = 0; i < batch_rows && row_of(batch, i) < rows_.last; ++i)
                sink(row_of(batch, i), {rows.row(i), static_cast<size_t>(rows.width)});
        });
    }

private:
    int row_of(int batch, int i) const { return rows_.first + batch * batch_rows + i; }

    template <class Body>
    void for_batches(pool_c& pool, Body body) const {
        for_bands(pool, batches_, [&](int first, int last) {
            const xplane_buffer_c<double> rows(width(), batch_rows);
            std::vector<element_t> line(static_cast<size_t>(width()));
            for (int batch = first; batch < last; ++batch) body(batch, rows.plane(), line.data());
        });
    }

    /// The spectrum of a + ib holds those of the real rows a and b as its even and its odd part.
    void separate(const element_t* line, int batch) {
        for (int k = 0; k < groups_ * lanes; ++k) {
            const element_t z = line[plan_.position(k)], mirror = line[plan_.position(-k)].conjugate();
            const element_t parts[] = {z + mirror, (mirror - z).times_i()};
            element_t* stored = group(k / lanes) + batch * batch_rows;
            for (int i = 0; i < batch_rows; ++i) {
                stored[i].re[k % lanes] = parts[i / lanes].re[i % lanes] / 2;
                stored[i].im[k % lanes] = parts[i / lanes].im[i % lanes] / 2;
            }
        }
    }

    void combine(int batch, element_t* line) const {
        for (int k = 0; k <= width() / 2; ++k) {
            const auto across = [lane = k % lanes](const element_t* e) {
                return element_t{lanes_t{e[0].re[lane], e[1].re[lane], e[2].re[lane], e[3].re[lane]},
                                 lanes_t{e[0].im[lane], e[1].im[lane], e[2].im[lane], e[3].im[lane]}};
            };
            const element_t* stored = group(k / lanes) + batch * batch_rows;
            const element_t a = across(stored), b = across(stored + lanes);
            line[plan_.position(-k)] = a.conjugate() + b.conjugate().times_i();
            line[plan_.position(k)] = a + b.times_i();
        }
    }

    fft_plan_c plan_;
    row_range_t rows_;
    int batches_, groups_;
    std::unique_ptr<element_t[]> elements_;
};

convolver_c::convolver_c(pool_c& pool, sys::point_t size, row_range_t rows)
    : pool_(pool),
      column_plan_(size.y),
      kernel_(std::make_unique<row_spectra_c>(size.x, row_range_t{0, size.y}, size.x / 2)),
      image_(std::make_unique<row_spectra_c>(size.x, rows, size.x / 2)) {}

convolver_c::~convolver_c() = default;

double convolver_c::set_kernel(const row_source_t& kernel) {
    kernel_->transform_from(pool_, kernel);
    for_rows(pool_, kernel_->groups(), [&](int group) { column_plan_.forward(kernel_->group(group)); });
    return kernel_->group(0)->re[0];
}

void convolver_c::convolve(const row_source_t& image, const row_sink_t& result) {
    const int height = column_plan_.size();
    const double scale = 1 / (static_cast<double>(image_->width()) * height);

    image_->transform_from(pool_, image);
    // A group of columns goes there and back again while it is in the cache.
    for_bands(pool_, image_->groups(), [&](int first, int last) {
        std::vector<element_t> columns(static_cast<size_t>(height));
        for (int group = first; group < last; ++group) {
            image_->load_columns(group, columns);
            column_plan_.forward(columns.data());
            const element_t* kernel = kernel_->group(group);
            for (int y = 0; y < height; ++y)
                columns[y] = columns[y] * element_t{kernel[y].re * scale, kernel[y].im * scale};
            column_plan_.inverse(columns.data());
            image_->store_columns(group, columns);
        }
    });
    image_->transform_to(pool_, result);
}

double centred_power_spectrum(pool_c& pool, int size, row_range_t rows, const row_source_t& image,
                              xplane_t<float> spectrum) {
    const sys::point_t centre{(spectrum.width + 1) / 2, (spectrum.height + 1) / 2};
    const double scale = 1 / (static_cast<double>(size) * size);
    const fft_plan_c column_plan(size);
    row_spectra_c spectra(size, rows, centre.x);
    spectra.transform_from(pool, image);

    double mean = 0;
    for_bands(pool, spectra.groups(), [&](int first, int last) {
        std::vector<element_t> columns(static_cast<size_t>(size));
        const auto power = [&](int lane, int frequency) {
            const element_t& z = columns[column_plan.position(frequency)];
            return static_cast<float>((z.re[lane] * z.re[lane] + z.im[lane] * z.im[lane]) * scale * scale);
        };
        for (int group = first; group < last; ++group) {
            spectra.load_columns(group, columns);
            column_plan.forward(columns.data());
            if (group == 0) mean = columns[0].re[0] * scale;
            // The left half is the right half turned about the centre.
            for (int y = 0; y < spectrum.height; ++y) {
                for (int lane = 0; lane < lanes; ++lane) {
                    const int k = group * lanes + lane;
                    if (centre.x + k < spectrum.width) spectrum.at(centre.x + k, y) = power(lane, y - centre.y);
                    if (k > 0 && k <= centre.x) spectrum.at(centre.x - k, y) = power(lane, centre.y - y);
                }
            }
        }
    });
    return mean;
}

}  // namespace quillmark::qmkit::num
