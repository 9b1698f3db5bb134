// What a dialog finds and causes, with a function in the place of its windows.

#include <numeric>

#include "plugins/tonemap/filter.h"
#include "plugins/tonemap/heat_map.h"
#include "plugins/tonemap/input.h"
#include "plugins/tonemap/output.h"
#include "plugins/tonemap/samples.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {
namespace {

using host::picture_c;
using ps::result_t;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class FilterEditing : public testing::Test {
protected:
    static inline std::function<bool(filter_call_t&)> edit;

    static void entry(i16 selector, void* record, std::intptr_t* data, i16* result) {
        filter_main(selector, record, data, result, {.edit = [](filter_call_t& call) { return edit(call); }});
    }

    struct run_t : action_t {
        explicit run_t(picture_c picture) : action_t(std::move(picture), {}, {}, entry) {
            session.scripting.play({}, ps::play_info_t::show_dialog);
        }
    };

    /// Calls `inspect` with planes for a main preview of 2 x 1 and a preset preview of 1 x 1, then cancels.
    static void with_previews(run_t& run, sys::point_t size,
                              const std::function<void(ps::filter_record_t&, buffers_t&)>& inspect) {
        edit = [&](filter_call_t& call) {
            buffers_t& buffers = *call.buffers;
            EXPECT_EQ(alloc_planes(call.buffer_procs, buffers, size, {2, 1}, {1, 1}), result_t::ok);
            EXPECT_EQ(alloc_buffer(call.buffer_procs, buffers.main.display, {2, 1}, 3), result_t::ok);
            inspect(call.record, buffers);
            free_buffer(call.buffer_procs, buffers.main.display);
            return false;
        };
        EXPECT_EQ(run->run(), result_t::cancelled);
    }

    static image_t taken(const ps::filter_record_t& record) {
        image_t image;
        EXPECT_EQ(take_image(record, image), result_t::ok);
        return image;
    }

    static std::vector<float> red(const host_planes_t& planes) {
        const auto samples = planes.view()[0].samples();
        return {samples.begin(), samples.end()};
    }

    static picture_c grey_row(std::initializer_list<float> values) {
        picture_c picture(static_cast<i32>(values.size()), 1, 3, 32);
        for (i32 x = 0; x < picture.width(); ++x)
            for (i32 plane = 0; plane < 3; ++plane) picture.set_sample(x, 0, plane, values.begin()[x]);
        return picture;
    }

    const picture_c input = test_picture(9, 7, 3, 16);
};

TEST_F(FilterEditing, IsOfferedUnlessAnActionSaysOtherwise) {
    using enum ps::play_info_t;
    const struct {
        void (*change)(host::filter_session_c&);
        bool offered;
    } cases[] = {
        {[](auto& s) { s.scripting.play({}, no_dialog); }, false},
        {[](auto& s) { s.scripting.play({}, silent); }, false},
        {[](auto& s) { s.scripting.play({}, show_dialog); }, true},
        {[](auto& s) { s.scripting.parameters().play_info = silent; }, true},
        {[](auto& s) { s.record.descriptor_parameters = nullptr; }, true},
        {[](auto& s) { s.scripting.play({}, silent), s.scripting.parameters().read_procs = nullptr; }, true},
    };
    for (const auto& each : cases) {
        bool offered = false;
        edit = [&](filter_call_t&) { return offered = true; };
        host::registry_t registry;
        host::filter_session_c session(entry, registry, input);
        each.change(session);
        EXPECT_EQ(session.run(), result_t::ok);
        EXPECT_EQ(offered, each.offered) << &each - cases;
        EXPECT_THAT(session.end(), testing::IsEmpty());
    }
}

TEST_F(FilterEditing, CountsOnlyWhenAccepted) {
    for (const bool accepted : {true, false}) {
        edit = [&](filter_call_t& call) { return call.main_node.set_int(attr::tmap_iso, 800) && accepted; };
        run_t run(input);
        EXPECT_EQ(run->run(), accepted ? result_t::ok : result_t::cancelled);
        EXPECT_TRUE(run->output() ==
                    (accepted ? processed_directly(input, {{attr::tmap_iso, 800}}, input.bounds()) : input));
        EXPECT_EQ(run.registry.size(), accepted ? 1u : 0u);
    }
}

TEST_F(FilterEditing, ThatThrowsLeaksNothingAndGivesACode) {
    edit = [](filter_call_t& call) -> bool {
        EXPECT_EQ(alloc_planes(call.buffer_procs, *call.buffers, {9, 7}), result_t::ok);
        throw std::bad_alloc();
    };
    EXPECT_EQ(run_t(input)->run(), result_t::no_memory);
}

TEST_F(FilterEditing, PreviewsTheAreaMeansOfASelectionAndReadsItOnce) {
    run_t run(grey_row({100, 1, 2, 6, 100}));
    picture_c mask(5, 1, 1, 8);
    for (const i32 x : {1, 3}) mask.set_sample(x, 0, 0, 1);
    run->select(mask);

    with_previews(run, {3, 1}, [&](ps::filter_record_t& record, buffers_t& buffers) {
        input_info_t info;
        ASSERT_EQ(read_input(record, taken(record), buffers, plane_flag::main_preview, &info), result_t::ok);
        EXPECT_EQ(info.format, sys::pixel_format::rgb32f);
        EXPECT_FLOAT_EQ(info.min_luminance, 1);
        EXPECT_FLOAT_EQ(info.max_luminance, 6);

        buffers.main.work.view()[0][0] = -1;
        ASSERT_EQ(alloc_planes(ps::usable(record.buffer_procs), buffers, {3, 1}, {2, 1}, {1, 1}), result_t::ok);
        ASSERT_EQ(read_input(record, taken(record), buffers, plane_flag::main_preview | plane_flag::preset_preview),
                  result_t::ok);
        EXPECT_THAT(red(buffers.main.work), Pointwise(FloatNear(1e-5f), {(1 + 1) / 1.5f, (1 + 6) / 1.5f}));
        EXPECT_THAT(red(buffers.preset.work), ElementsAre(FloatNear(3, 1e-5f)));
    });
    EXPECT_EQ(run->ledger.requests(host::service_t::advance_state), 1u);
    EXPECT_EQ(run->ledger.requests(host::service_t::allocate_buffer), 16u);
}

TEST_F(FilterEditing, PreviewsAnUnreadableImageAsBlack) {
    run_t run(input);
    run->record.image_mode = ps::image_mode_t::cmyk;
    with_previews(run, {9, 7}, [&](ps::filter_record_t& record, buffers_t& buffers) {
        input_info_t info{sys::pixel_format::r8, 1, 1};
        EXPECT_EQ(read_input(record, taken(record), buffers, plane_flag::main_preview, &info), result_t::ok);
        EXPECT_EQ(info.format, sys::pixel_format::none);
        EXPECT_THAT(red(buffers.main.work), Each(0.0f));
    });
}

TEST_F(FilterEditing, ShowsTheOutputTheClippedPixelsOrTheHeatAndCountsTheOutput) {
    run_t run(grey_row({0.5f, 1000}));
    with_previews(run, {2, 1}, [&](ps::filter_record_t& record, buffers_t& buffers) {
        ASSERT_EQ(read_input(record, taken(record), buffers, plane_flag::main_preview), result_t::ok);
        buffers.main.work.view()[2][0] = 0;
        histograms_t counts{};
        const auto shown = [&](u32 view, float exposure) {
            counts = {};
            write_output(buffers, plane_flag::main_preview | view, exposure, &counts);
            const auto* bytes = static_cast<const u8*>(buffers.main.display.data);
            return std::vector<int>(bytes, bytes + 6);
        };

        EXPECT_THAT(shown(0, 1), ElementsAre(128, 255, 128, 255, 0, 255));
        EXPECT_THAT(shown(plane_flag::show_clamped, 2), ElementsAre(128, 255, 128, 0, 0, 255));
        EXPECT_THAT(shown(plane_flag::show_clamped, 2.5f), ElementsAre(255, 255, 0, 0, 255, 255));
        EXPECT_THAT(shown(plane_flag::show_clamped | plane_flag::show_heat, 1e-20f), ElementsAre(1, 1, 3, 3, 8, 8));

        EXPECT_EQ(counts[0][127] + counts[1][127] + counts[2][0], 3u);
        for (const auto& channel : counts) {
            EXPECT_EQ(channel[253], 1u);
            EXPECT_EQ(std::accumulate(channel.begin(), channel.end(), u64{0}), 2u);
        }
    });
}

TEST(HeatMap, SpansNineDecadesOfLuminance) {
    const auto at_entry = [](float entry) { return std::pow(10.0f, 9 * entry / 255 - 6) - 1e-6f; };
    const std::pair<float, std::array<float, 3>> cases[] = {
        {-1, {1, 3, 8}},
        {NAN, {1, 3, 8}},
        {at_entry(128), {238, 83, 62}},
        {at_entry(136), {245, 97.5, 46}},
        {1e3f, {253, 255, 254}},
        {INFINITY, {253, 255, 254}},
    };
    for (const auto& [luminance, expected] : cases)
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(heat_color(luminance)[c] * 255, expected[c], 0.01) << luminance;
}

TEST(Samples, AreRoundedAndClippedToPhotoshopsRanges) {
    const std::tuple<float, int, int> cases[] = {{-3, 0, 0},      {NAN, 0, 0},     {0.5f, 128, 16384},
                                                 {1, 255, 32768}, {2, 255, 32768}, {INFINITY, 255, 32768}};
    for (const auto& [value, in_8_bits, in_16_bits] : cases) {
        EXPECT_EQ(to_sample<u8>(value), in_8_bits) << value;
        EXPECT_EQ(to_sample<u16>(value), in_16_bits) << value;
    }
}

}  // namespace
}  // namespace quillmark::Vph
