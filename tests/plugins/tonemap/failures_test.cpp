#include "plugins/common/registry.h"
#include "sys/ids.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {
namespace {

using host::picture_c;
using host::service_t;
using ps::result_t;
using record_t = ps::filter_record_t;

class FilterFailure : public testing::Test {
protected:
    /// Six tiles. The action and the registry agree, so that the pixels are the same when either is lost.
    struct run_t : action_t {
        explicit run_t(const FilterFailure& test)
            : action_t(test.input, test.settings, {{filter_entry.key, test.settings}}) {
            session.record.out_tile_width = session.record.out_tile_height = tile;
        }
    };

    /// The input with its first `count` tiles done.
    picture_c with_tiles_done(size_t count) const {
        picture_c picture = input;
        for (i32 y = 0; y < input.height(); ++y)
            for (i32 x = 0; x < input.width(); ++x)
                if (std::cmp_less(y / tile * 3 + x / tile, count))
                    std::copy_n(done.at(x, y), done.pixel_bytes(), picture.at(x, y));
        return picture;
    }

    static constexpr i16 tile = 8;
    const picture_c input = test_picture(20, 11, 3, 32);
    const host::descriptor_t settings = {{attr::tmap_iso, 400}};
    const picture_c done = processed_directly(input, settings, input.bounds());
};

TEST_F(FilterFailure, OfAnyServiceAtAnyTimeGivesItsCodeAndOnlyWholeTiles) {
    run_t clean(*this);
    ASSERT_EQ(clean->run(), result_t::ok);

    for (size_t index = 0; index < host::service_count; ++index) {
        const auto service = static_cast<service_t>(index);
        const size_t requests = clean->ledger.requests(service);
        if (service != service_t::display_pixels) {
            EXPECT_GT(requests, 0u) << "service " << index;
        }

        for (size_t n = 0; n < requests; n += service == service_t::put_value ? 26 : 1) {
            SCOPED_TRACE(testing::Message() << "service " << index << ", request " << n);
            // What only keeps the settings fails quietly.
            std::pair<result_t, size_t> expected = {result_t::ok, 6};
            if (service <= service_t::lock_buffer) expected = {result_t::no_memory, 0};
            if (service == service_t::lock_handle && n + 2 >= requests) expected.second = 6;  // in the last selector
            if (service == service_t::advance_state) expected = {result_t::cannot_open, n > 0 ? n - 1 : 0};
            if (service == service_t::carry_on) expected = {result_t::cancelled, n + 1};

            run_t run(*this);
            run->ledger.refuse(service, n);
            EXPECT_EQ(run->run(), expected.first);
            EXPECT_TRUE(run->output() == with_tiles_done(expected.second));
        }
    }
}

TEST_F(FilterFailure, ToFindWhatItNeedsLeavesTheImageAloneWhileTheRestIsOptional) {
    const struct {
        const char* host;
        void (*change)(record_t&);
        result_t expected;
    } cases[] = {
        {"no basic suite", [](record_t& r) { r.basic = nullptr; }, result_t::ok},
        {"no writing", [](record_t& r) { r.descriptor_parameters->write_procs = nullptr; }, result_t::ok},
        {"no progress", [](record_t& r) { r.progress_proc = nullptr; }, result_t::ok},
        {"no abort check", [](record_t& r) { r.abort_proc = nullptr; }, result_t::ok},
        {"no handles", [](record_t& r) { r.handle_procs = nullptr; }, result_t::host_insufficient},
        {"no buffers", [](record_t& r) { r.buffer_procs = nullptr; }, result_t::host_insufficient},
        {"no advancing", [](record_t& r) { r.advance_state = nullptr; }, result_t::host_insufficient},
        {"no tile width", [](record_t& r) { r.out_tile_width = 0; }, result_t::bad_parameters},
        {"no tile height", [](record_t& r) { r.out_tile_height = 0; }, result_t::bad_parameters},
        {"grey", [](record_t& r) { r.image_mode = ps::image_mode_t::grey32; }, result_t::bad_mode},
        {"Lab", [](record_t& r) { r.image_mode = ps::image_mode_t::lab; }, result_t::bad_mode},
        {"five planes", [](record_t& r) { r.planes = 5; }, result_t::bad_mode},
        {"one bit", [](record_t& r) { r.depth = 1; }, result_t::bad_mode},
        {"2 GiB planes",
         [](record_t& r) {
             r.big_document->filter_rect = {0, 0, 16384, 32768};
         },
         result_t::no_memory},
        {"16 GiB planes",
         [](record_t& r) {
             r.big_document->filter_rect = {0, 0, 65536, 65537};
         },
         result_t::no_memory},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        run_t run(*this);
        each.change(run->record);
        EXPECT_EQ(run->run(), each.expected);
        EXPECT_TRUE(run->output() == (each.expected == result_t::ok ? done : input));
    }
}

TEST_F(FilterFailure, ToFindItsHandlesEndsStartAndFinish) {
    run_t run(*this);
    EXPECT_EQ(run->call(ps::filter_selector_t::start), result_t::bad_parameters);
    EXPECT_EQ(run->call(ps::filter_selector_t::finish), result_t::bad_parameters);
    EXPECT_TRUE(run->output() == input);
}

}  // namespace
}  // namespace quillmark::Vph
