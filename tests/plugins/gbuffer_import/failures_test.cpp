#include <functional>
#include <optional>

#include "plugins/gbuffer_import/image_record.h"
#include "plugins/gbuffer_import/importer.h"
#include "sys/io/vfile.h"
#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {
namespace {

using host::service_t;
using ps::format_selector_t;
using ps::result_t;

sys::vfile_c contents(std::wstring_view path) {
    sys::vfile_c file;
    EXPECT_TRUE(file.load(path));
    return file;
}

TEST(ImportFailure, FilesThatAreMissingForeignOrCutShort) {
    const test::temp_dir_c folder;
    const sys::vfile_c exr = contents(render_exr), vgb = contents(write_vgb(folder, {{L"main.R", 1}}));
    EXPECT_EQ(opening_t(folder / L"missing.exr")->run(), result_t::cannot_open);
    for (const wchar_t* name : {L"render", L"render.exr.bak", L"render.vgb"}) {
        EXPECT_EQ(opening_t(folder.write(name, exr.data))->run(), result_t::cannot_read) << name;
    }
    for (const auto& [name, file] : {std::pair{L"cut.exr", &exr}, {L"cut.vgb", &vgb}}) {
        for (const size_t size : {size_t{0}, size_t{50}, file->size() / 2, file->size() - 1}) {
            EXPECT_EQ(opening_t(folder.write(name, file->text().substr(0, size)))->run(), result_t::cannot_read)
                << size;
        }
    }
    // The length of the header's first string.
    EXPECT_EQ(opening_t(folder.write(L"huge.vgb", std::string(vgb.text()).replace(48, 4, "\xFF\xFF\xFF\x7F")))->run(),
              result_t::cannot_read);
}

TEST(ImportFailure, EitherFormOfThePathServes) {
    const test::temp_dir_c folder;
    EXPECT_EQ(opening_t(folder.write(L"\u65E5\u672C.EXR", contents(render_exr).data))->run(), result_t::ok);

    opening_t old_host(render_exr);
    old_host->record.wide_file_spec = nullptr;
    old_host->file_spec.path[old_host->file_spec.length] = 'x';
    EXPECT_EQ(old_host->run(), result_t::ok);
    old_host->file_spec.path[old_host->file_spec.length++] = '\0';
    EXPECT_EQ(old_host->run(), result_t::ok) << "with the terminator counted";
    old_host->record.file_spec = nullptr;
    EXPECT_EQ(old_host->run(), result_t::cannot_open);
}

TEST(ImportFailure, SizesBeyondTheHostsCoordinates) {
    const test::temp_dir_c folder;
    opening_t opening(write_vgb(folder, {{L"main.R", 1}}, {40000, 1}));
    ASSERT_EQ(opening->run(), result_t::ok);
    EXPECT_EQ(opening->layers().at(1).picture.width(), 40000);
    opening->record.host_supports_32_bits = false;
    EXPECT_EQ(opening->run(), result_t::cannot_read);

    opening->record.host_supports_32_bits = true;
    EXPECT_FALSE(describe_image(opening->record, {1 << 27, 1}, sys::pixel_format::rgba32f));
}

/// The module itself would ask for options that the host fails to give it.
void without_dialogs(i16 selector, void* record, std::intptr_t*, i16* result) {
    import_main(selector, record, result, {});
}

TEST(ImportFailure, EachRefusalOfTheHostEndsCleanly) {
    const test::temp_dir_c folder;
    const sys::wstring_c vgb = write_vgb(folder, {{L"main.R", 1}, {L"main.A", 0.5f}, {L"depth.Z", 3}, {L"sun.R", 2}});
    const host::descriptor_t alpha = {{attr::import_alpha_embed, true}, {attr::import_alpha_unmul, true}};
    const struct {
        const char* name;
        std::wstring_view path;
        host::descriptor_t options = {};
        bool preview = false;
        bool about = false;  ///< before and after the import
    } cases[] = {
        {"an EXR", render_exr},
        {"its preview", render_exr, {}, true},
        {"alpha embedded and divided out", render_exr, alpha},
        {"a .vgb with alpha embedded", vgb, alpha},
        {"About around it", render_exr, {}, false, true},
    };

    for (const auto& each : cases) {
        const auto open = [&] {
            auto opening = std::make_unique<opening_t>(each.path, each.options, without_dialogs);
            (*opening)->scripting.play({});
            (*opening)->record.open_for_preview = each.preview;
            return opening;
        };
        // A refusal while the options are restored may cost them, which makes the import one without them.
        const auto layer_count = [&](const host::descriptor_t& options) {
            opening_t clean(each.path, options, without_dialogs);
            clean->record.open_for_preview = each.preview;
            EXPECT_EQ(clean->run(), result_t::ok) << each.name;
            return clean->layers().size();
        };
        const size_t layers = layer_count(each.options), layers_without_options = layer_count({});
        std::array<size_t, host::service_count> restoring{};
        {
            const auto opening = open();
            ASSERT_EQ((*opening)->call(format_selector_t::read_prepare), result_t::ok);
            for (size_t number = 0; number < host::service_count; ++number)
                restoring[number] = (*opening)->ledger.requests(static_cast<service_t>(number));
            ASSERT_EQ((*opening)->call(format_selector_t::read_finish), result_t::ok);
        }

        size_t pixels_refused = 0;
        for (size_t number = 0; number < host::service_count; ++number) {
            const auto service = static_cast<service_t>(number);
            for (size_t skipped = 0;; ++skipped) {
                SCOPED_TRACE(testing::Message() << each.name << ", service " << number << ", request " << skipped);
                const auto opening = open();
                host::format_session_c& session = opening->session;
                const size_t before = session.ledger.requests(service);
                session.ledger.refuse(service, skipped);
                const auto about_if_asked = [&] { return each.about ? session.about() : result_t::ok; };
                EXPECT_EQ(about_if_asked(), result_t::ok);
                const result_t result = session.run();
                EXPECT_EQ(about_if_asked(), result_t::ok);
                if (session.ledger.requests(service) <= before + skipped) break;
                if (service == service_t::advance_state) ++pixels_refused;

                const result_t expected = service == service_t::carry_on        ? result_t::cancelled
                                          : service == service_t::advance_state ? result_t::cannot_open
                                                                                : result_t::ok;
                EXPECT_EQ(result, expected);
                if (expected != result_t::ok) {
                    EXPECT_EQ(session.layers().size(), skipped);
                } else if (before + skipped < restoring[number]) {
                    EXPECT_THAT(session.layers().size(), testing::AnyOf(layers, layers_without_options));
                } else {
                    EXPECT_EQ(session.layers().size(), layers);
                }
            }
        }
        EXPECT_EQ(pixels_refused, layers) << each.name << ": one advanceState for each layer";
    }
}

TEST(ImportFailure, TakesOnlySuitesThatHoldEveryProcedureThatItCalls) {
    // With its alpha embedded the EXR gives other layers, which so show whether the options were read.
    const host::descriptor_t options = {{attr::import_alpha_embed, true}};
    using session_t = host::format_session_c;
    using registry_t = ps::registry_suite_t;
    using descriptors_t = ps::descriptor_suite_t;
    const struct {
        const char* host;
        std::function<void(session_t&)> change;
        bool options_read;
    } cases[] = {
        {"that lends every suite whole", [](session_t&) {}, true},
        {"a basic suite that cannot acquire", [](session_t& s) { s.suites.basic.acquire = nullptr; }, false},
        {"a basic suite that cannot release", [](session_t& s) { s.suites.basic.release = nullptr; }, false},
        {"a registry that cannot get", session_t::lacking<registry_t>(offsetof(registry_t, get)), false},
        {"descriptors without booleans", session_t::lacking<descriptors_t>(offsetof(descriptors_t, get_boolean)),
         false},
        // The step's descriptor is then disposed of through the record's handle procedures.
        {"handles that cannot be disposed of",
         session_t::lacking<ps::handle_suite_t>(offsetof(ps::handle_suite_t, dispose)), true},
    };
    std::optional<size_t> layers_with_options;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        opening_t opening(render_exr, options, without_dialogs);
        opening->scripting.play({});
        each.change(opening.session);
        EXPECT_EQ(opening->run(), result_t::ok);
        EXPECT_EQ(opening->ledger.requests(service_t::registry_get), each.options_read ? 1u : 0u);
        EXPECT_EQ(opening->scripting.recorded(), host::descriptor_t{}) << "a step without settings is recorded";
        if (!layers_with_options) layers_with_options = opening->layers().size();
        EXPECT_EQ(opening->layers().size() == layers_with_options, each.options_read);
    }
}

TEST(ImportFailure, OnlyWhatReadStartDescribedIsHandedOver) {
    using record_t = ps::format_record_t;
    const struct {
        const char* host;
        bool preview;               ///< what the host asks for at first
        void (*change)(record_t&);  ///< once the image is described
        result_t expected;
    } cases[] = {
        {"asks for the preview once layers are described, and reads the layers", false,
         [](record_t& r) { r.open_for_preview = true; }, result_t::ok},
        // The module would hand over a small RGB8 picture where RGBA floats were announced.
        {"asks for the preview once layers are described, and reads it", false,
         [](record_t& r) { r.open_for_preview = true, r.layer_data = 0; }, result_t::bad_argument},
        {"turns the preview off and reads layers where a picture was described", true,
         [](record_t& r) { r.open_for_preview = false, r.layer_data = 2; }, result_t::bad_argument},
        {"turns the preview off, and reads it", true, [](record_t& r) { r.open_for_preview = false; }, result_t::ok},
        // The module says again, as it hands them over, how its pixels lie.
        {"forgets the rectangle", false, [](record_t& r) { r.rect32 = {}; }, result_t::ok},
        {"reads rows twice as far apart", false, [](record_t& r) { r.row_bytes *= 2; }, result_t::ok},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        opening_t sound(render_exr);
        sound->record.open_for_preview = each.preview;
        ASSERT_EQ(sound->run(), result_t::ok);

        opening_t opening(render_exr);
        opening->record.open_for_preview = each.preview;
        opening->on_answered = [&](format_selector_t selector, record_t& record) {
            if (selector == format_selector_t::read_start) each.change(record);
        };
        EXPECT_EQ(opening->run(), each.expected);
        if (each.expected != result_t::ok) {
            EXPECT_THAT(opening->layers(), testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(opening->layers().size(), sound->layers().size());
        for (size_t i = 0; i < sound->layers().size(); ++i) {
            EXPECT_EQ(opening->layers()[i].name, sound->layers()[i].name);
            EXPECT_TRUE(opening->layers()[i].picture == sound->layers()[i].picture) << i;
        }
    }
}

/// A host that, as it takes each picture, has the importer finish the import.
struct nesting_host_t {
    static result_t advance_state() {
        i16 result = 0;
        importer_under_test()(static_cast<i16>(format_selector_t::read_finish), record, nullptr, &result);
        results.push_back(result_t{result});
        return own_advance_state();
    }

    static inline ps::format_record_t* record = nullptr;
    static inline ps::advance_proc_t own_advance_state = nullptr;
    static inline std::vector<result_t> results;
};

TEST(ImportFailure, RefusesACallFromInsideItsOwn) {
    opening_t sound(render_exr);
    ASSERT_EQ(sound->run(), result_t::ok);

    opening_t opening(render_exr);
    nesting_host_t::record = &opening->record;
    nesting_host_t::own_advance_state = std::exchange(opening->record.advance_state, nesting_host_t::advance_state);
    EXPECT_EQ(opening->run(), result_t::ok);
    ASSERT_EQ(opening->layers().size(), sound->layers().size());
    for (size_t i = 0; i < sound->layers().size(); ++i) {
        EXPECT_TRUE(opening->layers()[i].picture == sound->layers()[i].picture) << i;
    }
    EXPECT_THAT(nesting_host_t::results,
                testing::AllOf(testing::SizeIs(sound->layers().size()), testing::Each(result_t::bad_argument)));
}

TEST(ImportFailure, SelectorsOutOfTurn) {
    opening_t opening(render_exr);
    opening->record.descriptor_parameters = nullptr;
    ASSERT_EQ(opening->run(), result_t::ok);
    for (const i32 index : {-1, 5}) EXPECT_EQ(opening->read_layer(index), result_t::bad_argument);

    ASSERT_EQ(opening->call(format_selector_t::read_prepare), result_t::ok);
    opening->record.layer_data = 0;
    EXPECT_EQ(opening->call(format_selector_t::read_layer_continue), result_t::bad_argument);

    i16 result = 77;
    importer_under_test()(5, &opening->record, nullptr, &result);
    EXPECT_EQ(result, 77);

    // Without a record there is nothing to read; without a result, nowhere to say so.
    for (const auto selector : {format_selector_t::about, format_selector_t::read_start}) {
        importer_under_test()(static_cast<i16>(selector), nullptr, nullptr, &result);
        EXPECT_EQ(result_t{result}, result_t::bad_argument);
        importer_under_test()(static_cast<i16>(selector), nullptr, nullptr, nullptr);
    }
}

}  // namespace
}  // namespace quillmark::Vph
