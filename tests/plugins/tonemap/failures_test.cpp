#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "plugins/common/registry.h"
#include "plugins/tonemap/filter.h"
#include "plugins/tonemap/handles.h"
#include "plugins/tonemap/script.h"
#include "sys/ids.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {
namespace {

using host::picture_c;
using host::service_t;
using ps::result_t;
using record_t = ps::filter_record_t;

/// A picture, what to do with it, and what becomes of it when all goes well.
struct job_t {
    job_t(picture_c picture, host::descriptor_t settings, std::optional<picture_c> selection = std::nullopt)
        : input(std::move(picture)),
          settings(std::move(settings)),
          mask(std::move(selection)),
          area(mask ? bounding_box(*mask) : input.bounds()),
          done(processed_directly(input, this->settings, area, mask ? &*mask : nullptr)) {}

    static ps::rect32_t bounding_box(const picture_c& mask) {
        ps::rect32_t box = {mask.height(), mask.width(), 0, 0};
        for (i32 y = 0; y < mask.height(); ++y)
            for (i32 x = 0; x < mask.width(); ++x)
                if (mask.sample(x, y, 0) > 0)
                    box = {std::min(box.top, y), std::min(box.left, x), std::max(box.bottom, y + 1),
                           std::max(box.right, x + 1)};
        return box;
    }

    /// The input with its first `count` tiles done.
    picture_c with_tiles_done(size_t count) const {
        picture_c picture = input;
        const i32 columns = (area.width() + tile - 1) / tile;
        for (i32 y = area.top; y < area.bottom; ++y)
            for (i32 x = area.left; x < area.right; ++x)
                if (std::cmp_less((y - area.top) / tile * columns + (x - area.left) / tile, count))
                    std::copy_n(done.at(x, y), done.pixel_bytes(), picture.at(x, y));
        return picture;
    }

    size_t tile_count() const {
        return static_cast<size_t>((area.width() + tile - 1) / tile * ((area.height() + tile - 1) / tile));
    }

    static constexpr i16 tile = 8;
    picture_c input;
    host::descriptor_t settings;
    std::optional<picture_c> mask;
    ps::rect32_t area;
    picture_c done;
};

class FilterFailure : public testing::Test {
protected:
    /// Tiles of 8 x 8. The action and the registry agree, so that the pixels are the same when either is lost.
    struct run_t : action_t {
        explicit run_t(const job_t& job, ps::entry_t entry = filter_under_test())
            : action_t(job.input, job.settings, {{filter_entry.key, job.settings}}, entry) {
            session.record.out_tile_width = session.record.out_tile_height = job_t::tile;
            if (job.mask) {
                EXPECT_TRUE(session.select(*job.mask));
            }
        }
    };

    /// Six tiles.
    const job_t job{test_picture(20, 11, 3, 32), {{attr::tmap_iso, 400}}};
};

/// Selects all but a border and a few pixels inside.
picture_c test_selection(i32 width, i32 height) {
    picture_c mask(width, height, 1, 8);
    for (i32 y = 1; y < height; ++y)
        for (i32 x = 2; x < width - 1; ++x) mask.set_sample(x, y, 0, (x * y) % 7 == 3 ? 0.0f : 1.0f);
    return mask;
}

/// A copy of one of the host's tables as `change` leaves it, to hand over in its place. Each change has a copy of its
/// own, which lasts as long as the tests.
template <class Table, class Change>
const Table* altered(const Table& table, Change change) {
    static Table copy;
    copy = table;
    change(copy);
    return &copy;
}

/// Hands over a copy of one of the host's tables with a procedure missing.
template <auto table, auto procedure>
void without(record_t& record) {
    record.*table = altered(*(record.*table), [](auto& copy) { copy.*procedure = nullptr; });
}

/// The module's About box would wait for the user.
void without_dialogs(i16 selector, void* record, std::intptr_t* data, i16* result) {
    filter_main(selector, record, data, result, {});
}

TEST_F(FilterFailure, OfAnyServiceAtAnyTimeGivesItsCodeAndOnlyWholeTiles) {
    // Every stage but the grain, whose noise is seeded afresh in each run and so cannot be compared.
    host::descriptor_t every_stage = lively_settings();
    for (const u32 id : {attr::noise_despeckle_use, attr::lens_fringe_use, attr::lens_glare_use})
        every_stage[id] = true;
    const struct {
        const char* name;
        job_t work;
        bool about = false;  ///< before and after the run
    } cases[] = {
        {"32 bits", job},
        {"every stage", {test_picture(20, 11, 3, 8), every_stage}},
        {"16 bits with alpha and a selection",
         {test_picture(21, 12, 4, 16), {{attr::tmap_iso, 400}, {attr::mask_use, true}}, test_selection(21, 12)}},
        {"About around the run", job, true},
    };

    for (const auto& [name, work, about] : cases) {
        const ps::entry_t entry = about ? without_dialogs : filter_under_test();
        run_t clean(work, entry);
        ASSERT_EQ(clean->run(), result_t::ok) << name;
        ASSERT_TRUE(clean->output() == work.done) << name;
        const size_t tiles = work.tile_count();
        ASSERT_EQ(tiles, 6u) << name;

        for (size_t index = 0; index < host::service_count; ++index) {
            const auto service = static_cast<service_t>(index);
            const size_t requests = clean->ledger.requests(service);
            if (service != service_t::display_pixels) {
                EXPECT_GT(requests, 0u) << name << ", service " << index;
            }

            for (size_t n = 0; n < requests; n += service == service_t::put_value ? 26 : 1) {
                SCOPED_TRACE(testing::Message() << name << ", service " << index << ", request " << n);
                // What only keeps the settings fails quietly.
                std::pair<result_t, size_t> expected = {result_t::ok, tiles};
                if (service <= service_t::lock_buffer) expected = {result_t::no_memory, 0};
                if (service == service_t::lock_handle && n + 2 >= requests) expected.second = tiles;  // in finish
                if (service == service_t::advance_state) expected = {result_t::cannot_open, n > 0 ? n - 1 : 0};
                if (service == service_t::carry_on) expected = {result_t::cancelled, n + 1};

                run_t run(work, entry);
                run->ledger.refuse(service, n);
                const auto about_if_asked = [&] { return about ? run->about() : result_t::ok; };
                EXPECT_EQ(about_if_asked(), result_t::ok);
                EXPECT_EQ(run->run(), expected.first);
                EXPECT_EQ(about_if_asked(), result_t::ok);
                EXPECT_GT(run->ledger.requests(service), n) << "the refusal was never reached";
                EXPECT_TRUE(run->output() == work.with_tiles_done(expected.second));
            }
        }
    }
}

TEST_F(FilterFailure, WhenTheHostServesOtherThanItWasAskedTouchesNothingOutsideItsBuffers) {
    const job_t selected{job.input, {{attr::tmap_iso, 400}, {attr::mask_use, true}}, test_selection(20, 11)};
    const struct {
        const char* host;
        size_t call;  ///< of advanceState: 0 reads the input, each later one serves a tile
        void (*change)(record_t&);
        const job_t& job;
        bool classic = false;  ///< no 32-bit rectangles
    } cases[] = {
        {"a larger input", 0, [](record_t& r) { ++r.big_document->in_rect.bottom; }, job},
        {"a smaller input", 0, [](record_t& r) { --r.big_document->in_rect.right; }, job},
        {"a shifted input", 0, [](record_t& r) { ++r.big_document->in_rect.left, ++r.big_document->in_rect.right; },
         job},
        {"shorter input rows", 0, [](record_t& r) { r.in_row_bytes = 20 * 12 - 1; }, job},
        {"no input", 0, [](record_t& r) { r.in_data = nullptr; }, job},
        {"a shifted input in 16 bits", 0, [](record_t& r) { ++r.in_rect.top, ++r.in_rect.bottom; }, job, true},
        {"a larger output", 1, [](record_t& r) { r.big_document->out_rect.bottom += 3; }, job},
        {"a wider last output", 6, [](record_t& r) { r.big_document->out_rect.right += 4; }, job},
        {"a shifted output", 6,
         [](record_t& r) { r.big_document->out_rect.top += 2, r.big_document->out_rect.bottom += 2; }, job},
        {"shorter output rows", 2, [](record_t& r) { r.out_row_bytes = 8 * 12 - 4; }, job},
        {"output rows that run backwards", 2, [](record_t& r) { r.out_row_bytes = -r.out_row_bytes; }, job},
        {"no output", 4, [](record_t& r) { r.out_data = nullptr; }, job},
        {"a larger output in 16 bits", 3, [](record_t& r) { r.out_rect.right += 8; }, job, true},
        {"a shifted mask", 1, [](record_t& r) { ++r.big_document->mask_rect.left, ++r.big_document->mask_rect.right; },
         selected},
        {"shorter mask rows", 5, [](record_t& r) { r.mask_row_bytes = 3; }, selected},
        // A host that changes what it said of the image: the filter sizes its reads and writes by the first word.
        {"a negative depth and input rows to match", 0, [](record_t& r) { r.depth = -8, r.in_row_bytes = -60; }, job},
        {"a depth of 4 and rows of a byte", 0, [](record_t& r) { r.depth = 4, r.in_row_bytes = 1; }, job},
        {"a negative depth and output rows to match", 2, [](record_t& r) { r.depth = -8, r.out_row_bytes = -24; }, job},
        {"a depth of 16 for a tile", 3, [](record_t& r) { r.depth = 16; }, job},
        {"four planes for a tile", 1, [](record_t& r) { r.planes = 4; }, job},
        {"no tiles", 0, [](record_t& r) { r.out_tile_width = r.out_tile_height = 0; }, job},
        {"taller tiles", 1, [](record_t& r) { r.out_tile_height = 64; }, job},
        {"another filter rectangle", 0, [](record_t& r) { ++r.big_document->filter_rect.bottom; }, job},
        {"no mask for a tile", 2, [](record_t& r) { r.have_mask = false; }, selected},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        run_t run(each.job);
        if (each.classic) run->record.big_document = nullptr;
        size_t calls = 0;
        run->on_served = [&](record_t& record) {
            if (calls++ == each.call) each.change(record);
        };
        EXPECT_EQ(run->run(), result_t::bad_parameters);
        EXPECT_GT(calls, each.call) << "the host never answered wrongly";
        EXPECT_TRUE(run->output() == each.job.with_tiles_done(each.call > 0 ? each.call - 1 : 0));
    }
}

TEST_F(FilterFailure, WhenTheHostAlignsNoRowGivesTheSamePixels) {
    const struct {
        const char* name;
        job_t work;
    } jobs[] = {
        {"8 bits", {test_picture(20, 11, 3, 8), {{attr::tmap_iso, 400}}}},
        {"16 bits with alpha and a selection",
         {test_picture(21, 12, 4, 16), {{attr::tmap_iso, 400}, {attr::mask_use, true}}, test_selection(21, 12)}},
        {"32 bits", job},
        {"32 bits and a selection",
         {job.input, {{attr::tmap_iso, 400}, {attr::mask_use, true}}, test_selection(20, 11)}},
    };
    // Samples of 16 and 32 bits then lie at odd addresses.
    const struct {
        const char* host;
        host::tile_layout_t input, output;
    } cases[] = {
        {"input a byte into its block", {.offset = 1}, {}},
        {"input rows a byte longer", {.extra_row_bytes = 1}, {}},
        {"output a byte into its block", {}, {.offset = 1}},
        {"output rows a byte longer", {}, {.extra_row_bytes = 1}},
    };
    for (const auto& [name, work] : jobs) {
        for (const auto& each : cases) {
            SCOPED_TRACE(testing::Message() << name << ", " << each.host);
            run_t run(work);
            run->input_layout = each.input;
            run->output_layout = each.output;
            EXPECT_EQ(run->run(), result_t::ok);
            EXPECT_TRUE(run->output() == work.done);
        }
    }
}

TEST_F(FilterFailure, RefusesMemoryThatTheHostDoesNotAlignForItsPlanesOrHandles) {
    const struct {
        const char* host;
        bool aligns_handles;  ///< which the first selector makes; the planes come later
    } cases[] = {{"nothing aligned", false}, {"only the handles aligned", true}};
    for (const auto& [host, aligns_handles] : cases) {
        SCOPED_TRACE(host);
        run_t run(job);
        if (aligns_handles) {
            ASSERT_EQ(run->call(ps::filter_selector_t::parameters), result_t::ok);
        }
        run->memory.misaligns = true;
        EXPECT_EQ(run->run(), result_t::no_memory);
        EXPECT_TRUE(run->output() == job.input);
    }
}

TEST_F(FilterFailure, KeepsToTheProceduresAndHandlesThatASelectorBeganWith) {
    // Tables of the host's own, which it may change in place; and the handle that it puts in the place of the
    // settings while the filter has them locked, which it frees itself.
    ps::handle_procs_t handle_table;
    ps::buffer_procs_t buffer_table;
    ps::handle_t replaced = nullptr;
    const struct {
        const char* host;
        size_t call;  ///< of advanceState, as above
        std::function<void(host::filter_session_c&)> change;
        result_t expected;  ///< of Finish, which takes the host's tables afresh
    } cases[] = {
        {"takes its buffer procedures away", 0, [](host::filter_session_c& s) { s.record.buffer_procs = nullptr; },
         result_t::ok},
        {"takes its handle procedures away", 2, [](host::filter_session_c& s) { s.record.handle_procs = nullptr; },
         result_t::host_insufficient},
        {"empties a slot of its buffer procedures", 0, [&](host::filter_session_c&) { buffer_table.free = nullptr; },
         result_t::ok},
        {"empties a slot of its handle procedures", 2, [&](host::filter_session_c&) { handle_table.unlock = nullptr; },
         result_t::host_insufficient},
        {"hands over other settings", 0,
         [&](host::filter_session_c& s) {
             replaced = s.record.parameters;
             s.record.parameters = s.memory.make_handle({});
         },
         result_t::ok},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        run_t run(job);
        handle_table = *run->record.handle_procs;
        buffer_table = *run->record.buffer_procs;
        run->record.handle_procs = &handle_table;
        run->record.buffer_procs = &buffer_table;
        size_t calls = 0;
        run->on_served = [&](record_t&) {
            if (calls++ == each.call) each.change(run.session);
        };
        EXPECT_EQ(run->run(), each.expected);
        EXPECT_TRUE(run->output() == job.done);
        if (replaced) run->memory.dispose_handle(std::exchange(replaced, nullptr));
    }
}

/// A host that, as the filter reads the action's descriptor, puts a descriptor of its own in the step.
struct swapping_reader_t {
    static ps::boolean_t next_key(ps::reader_t reader, u32* key, ps::code_t* type, i32* flags) {
        if (host::filter_session_c* host = std::exchange(session, nullptr))
            host->scripting.parameters().descriptor = host->memory.make_handle({});
        return original->get_key(reader, key, type, flags);
    }

    static inline host::filter_session_c* session = nullptr;  ///< until it has swapped
    static inline const ps::read_procs_t* original = nullptr;
    static inline ps::read_procs_t procs;
};

TEST_F(FilterFailure, UsesUpTheDescriptorThatItRead) {
    run_t run(job);
    ps::descriptor_parameters_t& step = run->scripting.parameters();
    swapping_reader_t::session = &run.session;
    swapping_reader_t::original = step.read_procs;
    swapping_reader_t::procs = *step.read_procs;
    swapping_reader_t::procs.get_key = swapping_reader_t::next_key;
    step.read_procs = &swapping_reader_t::procs;
    EXPECT_EQ(run->run(), result_t::ok);
    EXPECT_TRUE(run->output() == job.done);
}

/// A host that, as the filter locks one handle, puts that handle in the descriptor's place.
struct descriptor_changing_lock_t {
    static void* lock(ps::handle_t handle, ps::boolean_t high) {
        if (handle == target) {
            replaced = std::exchange(session->scripting.parameters().descriptor, target);
            target = nullptr;
        }
        return host::memory_c::handle_procs.lock(handle, high);
    }

    static inline host::filter_session_c* session = nullptr;
    static inline ps::handle_t target = nullptr;    ///< until it has been put there
    static inline ps::handle_t replaced = nullptr;  ///< the descriptor, which the host disposes of itself
};

TEST_F(FilterFailure, TakesNoHandleThatItHoldsForTheDescriptor) {
    // The handles are checked as a selector begins, but the host may change the descriptor in any of its procedures.
    using selector_t = ps::filter_selector_t;
    for (const selector_t selector : {selector_t::start, selector_t::finish}) {
        for (const bool data : {true, false}) {
            SCOPED_TRACE(testing::Message() << "the " << (data ? "data handle" : "settings") << " at selector "
                                            << static_cast<int>(selector));
            run_t run(job);
            descriptor_changing_lock_t::session = &run.session;
            for (const selector_t before : {selector_t::parameters, selector_t::prepare, selector_t::start}) {
                if (before == selector) break;
                ASSERT_EQ(run->call(before), result_t::ok);
            }
            descriptor_changing_lock_t::target =
                data ? reinterpret_cast<ps::handle_t>(run->data) : run->record.parameters;
            const ps::handle_procs_t* honest = run->record.handle_procs;
            run->record.handle_procs =
                altered(*honest, [](ps::handle_procs_t& t) { t.lock = descriptor_changing_lock_t::lock; });
            EXPECT_EQ(run->call(selector), result_t::ok);
            EXPECT_TRUE(run->output() == job.done);
            run->record.handle_procs = honest;
            if (selector == selector_t::start) {
                // The host takes its odd descriptor back, or Finish would refuse it.
                run->scripting.parameters().descriptor = nullptr;
                EXPECT_EQ(run->call(selector_t::finish), result_t::ok);
            }
            ASSERT_TRUE(run->scripting.recorded());
            EXPECT_EQ(run->scripting.recorded()->at(attr::tmap_iso), host::value_t{400});
            if (const ps::handle_t descriptor = std::exchange(descriptor_changing_lock_t::replaced, nullptr))
                run->memory.dispose_handle(descriptor);
        }
    }
}

TEST_F(FilterFailure, RefusesACallFromInsideItsOwn) {
    run_t run(job);
    // Start asks for the input and then for each tile; the host's own rounds after it are no call of the filter's.
    const size_t inside_start = 1 + job.tile_count();
    std::vector<result_t> nested;
    run->on_served = [&](record_t& record) {
        if (nested.size() == 4 * inside_start) return;
        for (const i16 selector : {1, 2, 3, 5}) {
            i16 result = 0;
            filter_under_test()(selector, &record, &run->data, &result);
            nested.push_back(result_t{result});
        }
    };
    EXPECT_EQ(run->run(), result_t::ok);
    EXPECT_TRUE(run->output() == job.done);
    EXPECT_THAT(nested, testing::AllOf(testing::SizeIs(4 * inside_start), testing::Each(result_t::bad_parameters)));
}

TEST_F(FilterFailure, ForgetsTheBuffersThatAnEarlierSelectorLeftInItsDataHandle) {
    run_t run(job);
    ASSERT_EQ(run->call(ps::filter_selector_t::parameters), result_t::ok);
    std::ranges::fill(run->memory.content(reinterpret_cast<ps::handle_t>(run->data)), std::byte{0xA5});
    for (const auto selector : {ps::filter_selector_t::prepare, ps::filter_selector_t::start}) {
        EXPECT_EQ(run->call(selector), result_t::ok);
    }
    EXPECT_TRUE(run->output() == job.done);
}

TEST_F(FilterFailure, WithoutARecordADataSlotOrAResultDoesNothing) {
    run_t run(job);
    const ps::entry_t entry = filter_under_test();
    std::intptr_t data = 0;
    for (const i16 selector : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(selector);
        i16 result = 0;
        entry(selector, nullptr, &data, &result);
        EXPECT_EQ(result_t{result}, result_t::bad_parameters);
        entry(selector, &run->record, &data, nullptr);
        if (selector == 0) continue;
        result = 0;
        entry(selector, &run->record, nullptr, &result);
        EXPECT_EQ(result_t{result}, result_t::bad_parameters);
    }
    EXPECT_EQ(data, 0);
    EXPECT_EQ(run->run(), result_t::ok);
    EXPECT_TRUE(run->output() == job.done);
}

TEST_F(FilterFailure, RunsAsUsualOnHandlesOfAnotherSize) {
    const struct {
        const char* host;
        size_t size;
        u64 blob_size = ~u64{0};  ///< what the handle says where the settings keep their size
        bool data = false;        ///< for the data handle, not the settings
        bool fixed = false;       ///< the host cannot resize it
    } cases[] = {
        {"empty settings", 0},
        {"settings of 32 bytes", 32},
        {"settings of 40 bytes whose blob says 16,384", 40, 16384},
        {"settings a byte short", sizeof(params_t) - 1, 100},
        {"settings of 32 bytes that cannot grow", 32, ~u64{0}, false, true},
        {"settings a byte larger, with no blob", sizeof(params_t) + 1, 0},
        {"settings larger by far, whose blob says more than it holds", 3 * sizeof(params_t), sizeof(params_t)},
        {"an empty data handle", 0, ~u64{0}, true},
        {"a data handle of 8 bytes that cannot grow", 8, ~u64{0}, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        std::vector<std::byte> content(each.size, std::byte{0xA5});
        if (each.size >= offsetof(params_t, blob))
            std::memcpy(&content[offsetof(params_t, blob_size)], &each.blob_size, 8);

        run_t run(job);
        const ps::handle_t given = run->memory.make_handle(content);
        if (each.data)
            run->data = reinterpret_cast<std::intptr_t>(given);
        else
            run->record.parameters = given;
        // The host grows a handle into a new one, and the first new handle that it lends is the other of the two.
        if (each.fixed) run->ledger.refuse(service_t::new_handle, 1);

        EXPECT_EQ(run->run(), result_t::ok);
        EXPECT_TRUE(run->output() == job.done);
        const ps::handle_t kept = each.data ? reinterpret_cast<ps::handle_t>(run->data) : run->record.parameters;
        EXPECT_GE(run->memory.content(kept).size(), each.data ? 384 : sizeof(params_t));
        EXPECT_EQ(kept == given, !each.fixed);
    }
}

TEST_F(FilterFailure, ToFindWhatItNeedsLeavesTheImageAloneWhileTheRestIsOptional) {
    constexpr i32 max_coordinate = std::numeric_limits<i32>::max(), min_coordinate = std::numeric_limits<i32>::min();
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
        // Numbers at the ends of the integers, before anything is asked of the host.
        {"a rectangle that ends within a tile of the largest coordinate, at the bottom",
         [](record_t& r) {
             r.big_document->filter_rect = {max_coordinate - 44, 0, max_coordinate, 256};
         },
         result_t::bad_parameters},
        {"and at the right",
         [](record_t& r) {
             r.big_document->filter_rect = {0, max_coordinate - 44, 256, max_coordinate};
         },
         result_t::bad_parameters},
        {"a rectangle from the least coordinate to the largest",
         [](record_t& r) {
             r.big_document->filter_rect = {0, min_coordinate, 1, max_coordinate};
         },
         result_t::bad_parameters},
        {"a rectangle wider than 32 bits can tell",
         [](record_t& r) {
             r.big_document->filter_rect = {min_coordinate, min_coordinate, 0, 0};
         },
         result_t::no_memory},
        {"16,384 planes on 256 x 256",
         [](record_t& r) {
             r.planes = 16384, r.big_document->filter_rect = {0, 0, 256, 256};
         },
         result_t::bad_mode},
        {"handles without their sizes", without<&record_t::handle_procs, &ps::handle_procs_t::get_size>,
         result_t::host_insufficient},
        {"handles that cannot be made", without<&record_t::handle_procs, &ps::handle_procs_t::create>,
         result_t::host_insufficient},
        {"a table of handle procedures that ends before the lock",
         [](record_t& r) { r.handle_procs = altered(*r.handle_procs, [](ps::handle_procs_t& t) { t.count = 4; }); },
         result_t::host_insufficient},
        {"buffers that cannot be locked", without<&record_t::buffer_procs, &ps::buffer_procs_t::lock>,
         result_t::host_insufficient},
        {"handles made half as large as asked, as the host says",
         [](record_t& r) {
             r.handle_procs = altered(*r.handle_procs, [](ps::handle_procs_t& t) {
                 t.create = [](i32 size) { return host::memory_c::handle_procs.create(size / 2); };
             });
         },
         result_t::no_memory},
        {"buffers allocated without an id",
         [](record_t& r) {
             r.buffer_procs = altered(*r.buffer_procs, [](ps::buffer_procs_t& t) {
                 t.allocate = [](i32, ps::buffer_id_t* id) {
                     *id = nullptr;
                     return result_t::ok;
                 };
             });
         },
         result_t::no_memory},
        {"no writing of booleans",
         [](record_t& r) {
             ps::descriptor_parameters_t& step = *r.descriptor_parameters;
             step.write_procs = altered(*step.write_procs, [](ps::write_procs_t& t) { t.put_boolean = nullptr; });
         },
         result_t::ok},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        run_t run(job);
        each.change(run->record);
        EXPECT_EQ(run->run(), each.expected);
        EXPECT_TRUE(run->output() == (each.expected == result_t::ok ? job.done : job.input));
        if (each.expected != result_t::ok) {
            EXPECT_EQ(run->ledger.requests(service_t::advance_state), 0u) << "refused only after asking for pixels";
        }
    }
}

TEST_F(FilterFailure, ToFindItsHandlesEndsStartAndFinish) {
    run_t run(job);
    EXPECT_EQ(run->call(ps::filter_selector_t::start), result_t::bad_parameters);
    EXPECT_EQ(run->call(ps::filter_selector_t::finish), result_t::bad_parameters);
    EXPECT_TRUE(run->output() == job.input);
}

TEST_F(FilterFailure, RefusesOneHandleInTwoRoles) {
    // Were one handle two of them, the settings would lie over the buffers or the descriptor, and using up or growing
    // one would dispose of the other.
    using session_t = host::filter_session_c;
    const struct {
        const char* host;
        void (*share)(session_t&);
        void (*part)(session_t&);  ///< so that the host disposes of the handle once
    } cases[] = {
        {"the data handle as the settings",
         [](session_t& s) {
             s.data = reinterpret_cast<std::intptr_t>(s.memory.make_handle(std::vector<std::byte>(sizeof(params_t))));
             s.record.parameters = reinterpret_cast<ps::handle_t>(s.data);
         },
         [](session_t& s) { s.data = 0; }},
        {"the action's descriptor as the data handle",
         [](session_t& s) { s.data = reinterpret_cast<std::intptr_t>(s.scripting.parameters().descriptor); },
         [](session_t& s) { s.data = 0; }},
        {"the action's descriptor as the settings",
         [](session_t& s) { s.record.parameters = s.scripting.parameters().descriptor; },
         [](session_t& s) { s.record.parameters = nullptr; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        run_t run(job);
        each.share(run.session);
        for (const i16 selector : {1, 2, 3, 5}) {
            EXPECT_EQ(run->call(ps::filter_selector_t{selector}), result_t::bad_parameters) << selector;
        }
        EXPECT_TRUE(run->output() == job.input);
        EXPECT_EQ(run->scripting.recorded(), job.settings) << "the descriptor was touched";
        each.part(run.session);
    }
}

/// Hands over handle procedures that answer `size` for the size of every handle, and that leave a handle as it was
/// where they say that they have grown it.
template <i32 size>
void sizes_untold(record_t& record) {
    record.handle_procs = altered(*record.handle_procs, [](ps::handle_procs_t& table) {
        table.get_size = [](ps::handle_t) { return size; };
        table.set_size = [](ps::handle_t, i32) { return result_t::ok; };
    });
}

TEST_F(FilterFailure, KeepsItsSettingsInAHostThatCannotTellTheSizeOfAHandle) {
    const struct {
        const char* host;
        void (*change)(record_t&);
    } cases[] = {
        {"that tells", [](record_t&) {}},
        {"whose sizes are all 0", sizes_untold<0>},
        {"whose sizes are all -1", sizes_untold<-1>},
    };
    std::optional<host::descriptor_t> told_recorded;
    host::registry_t told_stored;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        // Nothing stored, so that the settings can only come from the action.
        action_t action(job.input, job.settings);
        each.change(action->record);
        EXPECT_EQ(action->run(), result_t::ok);
        EXPECT_TRUE(action->output() == job.done);
        EXPECT_EQ(action->ledger.requests(service_t::new_handle), 2u) << "the handles were made again";

        const std::optional<host::descriptor_t> recorded = action->scripting.recorded();
        ASSERT_TRUE(recorded);
        EXPECT_EQ(recorded->at(attr::tmap_iso), host::value_t{400});
        if (!told_recorded) {
            told_recorded = recorded, told_stored = action.registry;
            continue;
        }
        EXPECT_EQ(recorded, told_recorded);
        EXPECT_EQ(action.registry, told_stored);
    }
}

TEST_F(FilterFailure, TakesOnlySuitesThatHoldEveryProcedureThatItCalls) {
    using session_t = host::filter_session_c;
    using registry_t = ps::registry_suite_t;
    using descriptors_t = ps::descriptor_suite_t;
    const struct {
        const char* host;
        std::function<void(session_t&)> change;
    } cases[] = {
        {"a basic suite that cannot acquire", [](session_t& s) { s.suites.basic.acquire = nullptr; }},
        {"a basic suite that cannot release", [](session_t& s) { s.suites.basic.release = nullptr; }},
        {"a registry that cannot get", session_t::lacking<registry_t>(offsetof(registry_t, get))},
        {"a registry that cannot store", session_t::lacking<registry_t>(offsetof(registry_t, store))},
        {"descriptors that cannot be made", session_t::lacking<descriptors_t>(offsetof(descriptors_t, make))},
        {"descriptors that cannot be freed", session_t::lacking<descriptors_t>(offsetof(descriptors_t, free))},
        {"descriptors without integers", session_t::lacking<descriptors_t>(offsetof(descriptors_t, get_integer))},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        // The registry remembers a setting that the action leaves as it is, and that would show where it is read.
        const host::registry_t stored = {{filter_entry.key, {{attr::lens_vignetting_use, true}}}};
        action_t action(job.input, job.settings, stored);
        each.change(action.session);
        EXPECT_EQ(action->run(), result_t::ok);
        EXPECT_TRUE(action->output() == job.done);
        EXPECT_EQ(action->ledger.requests(service_t::registry_get), 0u);
        EXPECT_EQ(action->ledger.requests(service_t::registry_store), 0u);
        EXPECT_EQ(action.registry, stored);
        EXPECT_EQ(action->scripting.recorded()->at(attr::tmap_iso), host::value_t{400});
    }
}

/// A host's reader that goes on after the action's last key, in one of the ways that a host may; or one that ends,
/// but only after it has given the last key again a thousand times.
struct wandering_reader_t {
    enum class way_t { repeats_the_last_key_a_while, repeats_the_last_key, gives_unknown_keys, waits_for_each_value };

    static ps::boolean_t next_key(ps::reader_t reader, u32* key, ps::code_t* type, i32* flags) {
        // Only a filter that never stops asking gets this far.
        if (++asked > 1'000'000) return false;
        if (way != way_t::waits_for_each_value || value_read) {
            if (original->get_key(reader, key, type, flags)) {
                last = {*key, *type};
                value_read = false;
                return true;
            }
            if (way == way_t::gives_unknown_keys)
                last = {0xF0000000 + static_cast<u32>(asked), ps::value_type::integer};
            if (way == way_t::repeats_the_last_key_a_while && repeats++ == 1000) return false;
        }
        std::tie(*key, *type) = last;
        *flags = 0;
        return true;
    }

    template <class Value, auto proc>
    static result_t read(ps::reader_t reader, Value* value) {
        value_read = true;
        return (original->*proc)(reader, value);
    }

    static void wrap(ps::descriptor_parameters_t& step, way_t chosen) {
        way = chosen;
        asked = repeats = 0;
        value_read = true;
        original = step.read_procs;
        procs = *step.read_procs;
        procs.get_key = next_key;
        procs.get_integer = read<i32, &ps::read_procs_t::get_integer>;
        procs.get_float = read<double, &ps::read_procs_t::get_float>;
        procs.get_boolean = read<ps::boolean_t, &ps::read_procs_t::get_boolean>;
        step.read_procs = &procs;
    }

    static inline way_t way{};
    static inline size_t asked = 0, repeats = 0;
    static inline bool value_read = true;
    static inline std::pair<u32, ps::code_t> last;
    static inline const ps::read_procs_t* original = nullptr;
    static inline ps::read_procs_t procs;
};

TEST_F(FilterFailure, AsksAReaderForNoMoreKeysThanASettingsDescriptorHolds) {
    size_t settings = 0;
    for (const section_t section : filter_sections)
        for (const rollup_t& rollup : rollups_of(section)) settings += rollup.rows.size();
    using way_t = wandering_reader_t::way_t;
    // A key that the filter does not know, which it passes over, after the action's own.
    host::descriptor_t with_unknown = job.settings;
    with_unknown[0xFFFFFFF0] = 7;
    const struct {
        const char* host;
        way_t way;
        const host::descriptor_t& played;
    } cases[] = {
        {"repeats the last key a thousand times", way_t::repeats_the_last_key_a_while, job.settings},
        {"repeats the last key for ever", way_t::repeats_the_last_key, job.settings},
        {"gives unknown keys for ever", way_t::gives_unknown_keys, job.settings},
        {"stands on a key until its value is read", way_t::waits_for_each_value, with_unknown},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        action_t action(job.input, each.played);
        wandering_reader_t::wrap(action->scripting.parameters(), each.way);
        EXPECT_EQ(action->run(), result_t::ok);
        EXPECT_TRUE(action->output() == job.done);
        EXPECT_LE(wandering_reader_t::asked, keys_per_setting * settings);
        action->scripting.parameters().read_procs = wandering_reader_t::original;
    }
}

}  // namespace
}  // namespace quillmark::Vph
