// The plug-ins' tests are worth as much as the host is strict, so here modules misbehave on purpose.

#include <gmock/gmock.h>

#include "host/filter_session.h"
#include "host/format_session.h"

namespace quillmark::qmkit::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

template <class Record>
struct xmisdeed_t {
    const char* complaint;
    void (*commit)(Record&);

    static inline const xmisdeed_t* current;
};

ps::buffer_id_t new_buffer(ps::filter_record_t& record) {
    ps::buffer_id_t id = nullptr;
    record.buffer_procs->allocate(8, &id);
    return id;
}

TEST(Host, NoticesEachRuleThatAFilterBreaks) {
    using record_t = ps::filter_record_t;
    using misdeed_t = xmisdeed_t<record_t>;
    const misdeed_t misdeeds[] = {
        {"handle was leaked", [](record_t& r) { r.handle_procs->create(1); }},
        {"buffer was leaked", [](record_t& r) { new_buffer(r); }},
        {"null or unknown", [](record_t& r) { r.handle_procs->dispose(nullptr); }},
        {"never closed", [](record_t& r) { r.descriptor_parameters->write_procs->open(); }},
        {"not held", [](record_t& r) { r.basic->release(ps::handle_suite_t::name, 2); }},
        {"still locked", [](record_t& r) { r.handle_procs->lock(r.parameters = r.handle_procs->create(1), true); }},
        {"never released",
         [](record_t& r) {
             const void* suite;
             r.basic->acquire(ps::handle_suite_t::name, 2, &suite);
         }},
        {"past its end",
         [](record_t& r) {
             const ps::buffer_id_t id = new_buffer(r);
             static_cast<u8*>(r.buffer_procs->lock(id, true))[8] = 0;
             r.buffer_procs->unlock(id);
             r.buffer_procs->free(id);
         }},
        {"outside the image",
         [](record_t& r) {
             r.in_rect = {0, 0, 3, 5}, r.advance_state();
         }},
        {"planes that the image lacks",
         [](record_t& r) {
             r.in_rect = {0, 0, 1, 1}, r.in_hi_plane = 3, r.advance_state();
         }},
        {"past the end of a row",
         [](record_t& r) {
             r.out_rect = {0, 0, 2, 4};
             r.advance_state();
             static_cast<u8*>(r.out_data)[4] = 0;
         }},
    };
    // Where rows lie a byte into their block and a byte further apart than they need.
    const misdeed_t odd_misdeeds[] = {
        {"past the end of a row",
         [](record_t& r) {
             r.out_rect = {0, 0, 2, 4};
             r.advance_state();
             static_cast<u8*>(r.out_data)[r.out_row_bytes - 1] = 0;
         }},
        {"before the first row",
         [](record_t& r) {
             r.out_rect = {0, 0, 2, 4};
             r.advance_state();
             static_cast<u8*>(r.out_data)[-1] = 0;
         }},
    };
    const auto check = [](const misdeed_t& misdeed, tile_layout_t layout) {
        misdeed_t::current = &misdeed;
        registry_t registry;
        filter_session_c session([](i16, void* record, std::intptr_t*,
                                    i16*) { misdeed_t::current->commit(*static_cast<record_t*>(record)); },
                                 registry, picture_c(4, 3, 3, 8));
        session.output_layout = layout;
        session.call(ps::filter_selector_t::start);
        const auto problems = session.end();
        ASSERT_FALSE(problems.empty()) << misdeed.complaint;
        EXPECT_THAT(problems.front(), HasSubstr(misdeed.complaint));
    };
    for (const misdeed_t& misdeed : misdeeds) check(misdeed, {});
    for (const misdeed_t& misdeed : odd_misdeeds) check(misdeed, {.offset = 1, .extra_row_bytes = 1});
}

using format_misdeed_t = xmisdeed_t<ps::format_record_t>;

/// Two layers of 2 x 1 pixels, handed over as blue, green and red planes.
void small_format(i16 selector, void* pointer, std::intptr_t*, i16* result) {
    static u8 planes[] = {1, 2, 3, 4, 5, 6};
    auto& record = *static_cast<ps::format_record_t*>(pointer);
    if (ps::format_selector_t{selector} == ps::format_selector_t::read_start) {
        record.image_size = {1, 2};
        record.depth = 8;
        record.planes = 3;
        record.layer_data = 2;
    } else if (ps::format_selector_t{selector} == ps::format_selector_t::read_layer_continue) {
        record.layer_name = record.layer_data == 0 ? u"below" : u"above";
        record.layer_visible = record.layer_data == 0;
        record.blend_mode = ps::blend_normal;
        record.rect = {0, 0, 1, 2};
        record.hi_plane = 2;
        record.column_bytes = 1;
        record.row_bytes = record.plane_bytes = 2;
        for (i16 plane = 0; plane < 3; ++plane) record.plane_map[plane] = static_cast<i16>(2 - plane);
        record.data = planes;
        if (format_misdeed_t::current) format_misdeed_t::current->commit(record);
        *result = static_cast<i16>(record.advance_state());
        record.data = nullptr;
    }
}

TEST(Host, AssemblesLayersByTheirStridesAndPlaneMap) {
    format_misdeed_t::current = nullptr;
    registry_t registry;
    format_session_c session(small_format, registry, L"any");
    ASSERT_EQ(session.run(), ps::result_t::ok);
    EXPECT_THAT(session.end(), testing::IsEmpty());
    ASSERT_EQ(session.layers().size(), 2u);
    const layer_t& top = session.layers()[1];
    EXPECT_TRUE(top.name == L"above" && !top.visible && session.layers()[0].visible);
    const auto* samples = reinterpret_cast<const u8*>(top.picture.at(0, 0));
    EXPECT_THAT(std::vector(samples, samples + 6), ElementsAre(5, 3, 1, 6, 4, 2));
}

TEST(Host, NoticesEachRuleThatAFormatBreaks) {
    using record_t = ps::format_record_t;
    const format_misdeed_t misdeeds[] = {
        {"outside the image", [](record_t& r) { r.rect.right = 3; }},
        {"never arrived", [](record_t& r) { r.rect.right = 1; }},
        {"plane map", [](record_t& r) { r.plane_map[0] = 0; }},
        {"overlap", [](record_t& r) { r.row_bytes = 1; }},
        {"no name", [](record_t& r) { r.layer_name = nullptr; }},
    };
    for (const format_misdeed_t& misdeed : misdeeds) {
        format_misdeed_t::current = &misdeed;
        registry_t registry;
        format_session_c session(small_format, registry, L"any");
        session.run();
        EXPECT_THAT(session.end(), testing::Contains(HasSubstr(misdeed.complaint)));
    }
}

}  // namespace
}  // namespace quillmark::qmkit::host
