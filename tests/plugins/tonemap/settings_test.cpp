#include <cstring>

#include "plugins/common/registry.h"
#include "plugins/tonemap/handles.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {
namespace {

using host::descriptor_t;
using ps::filter_selector_t;
using ps::result_t;
using testing::IsSupersetOf;

const host::picture_c& picture() {
    static const host::picture_c input = test_picture(24, 17, 3, 32);
    return input;
}

TEST(FilterAction, ReplaysToTheSamePixelsWhateverTheRegistryHolds) {
    action_t recording(picture(), lively_settings());
    ASSERT_EQ(recording->run(), result_t::ok);
    const descriptor_t recorded = recording->scripting.recorded().value();
    EXPECT_EQ(recorded.size(), 53u);
    EXPECT_THAT(recorded, IsSupersetOf(lively_settings()));
    EXPECT_EQ(recorded.at(attr::noise_despeckle_xy), host::value_t(0.5));
    EXPECT_EQ(recording->scripting.parameters().record_info, ps::record_info_t::dialog_optional);

    const descriptor_t other = {{attr::tmap_iso, 12}, {attr::lens_fringe_use, true}, {attr::tmap_local_mode, 2}};
    action_t replay(picture(), recorded, {{filter_entry.key, other}});
    ASSERT_EQ(replay->run(), result_t::ok);
    EXPECT_TRUE(replay->output() == recording->output());
}

TEST(FilterAction, TakesOnlyItsOwnSettingsAndKeepsThemInRange) {
    action_t action(picture(), {{attr::tmap_iso, 99999},
                                {attr::tmap_gamma, 3.0},
                                {attr::tmap_saturation, 1.5},
                                {attr::import_alpha_embed, true},
                                {ps::code("XOpe"), 2.0}});
    ASSERT_EQ(action->run(), result_t::ok);
    EXPECT_TRUE(action->output() == processed_directly(picture(), {{attr::tmap_iso, 12800}}, picture().bounds()));
    EXPECT_EQ(action->scripting.recorded()->size(), 53u);
}

TEST(FilterRegistry, CarriesTheSettingsToTheNextRunInEitherVersionOfTheSuite) {
    const descriptor_t import_options = {{attr::import_alpha_embed, true}};
    for (const i32 version : {2, 3}) {
        action_t first(picture(), lively_settings(), {{import_entry.key, import_options}});
        first->suites.descriptor_suite_version = version;
        ASSERT_EQ(first->run(), result_t::ok);
        EXPECT_EQ(first.registry.size(), 2u);
        EXPECT_EQ(first.registry.at(import_entry.key), import_options);

        action_t second(picture(), {{attr::tmap_iso, 50}}, first.registry);
        second->suites.descriptor_suite_version = version;
        ASSERT_EQ(second->run(), result_t::ok);
        descriptor_t merged = lively_settings();
        merged[attr::tmap_iso] = 50;
        EXPECT_TRUE(second->output() == processed_directly(picture(), merged, picture().bounds())) << version;
    }
}

/// A host without descriptors of any kind, which leaves only the parameters handle to carry the settings.
class FilterBlob : public testing::Test {
protected:
    void SetUp() override {
        action->record.basic = nullptr;
        ASSERT_EQ(action->call(filter_selector_t::prepare), result_t::ok);
    }

    params_t& params() {
        return *reinterpret_cast<params_t*>(action->memory.content(action->record.parameters).data());
    }

    void store_iso_200() {
        constexpr std::string_view document = R"(<node suid="{010E-F7C6}"><attr suid="{04CA-9C51}">200</attr></node>)";
        std::memcpy(params().blob.data(), document.data(), document.size());
        params().blob_size = document.size();
    }

    host::value_t iso_after(std::initializer_list<filter_selector_t> selectors) {
        for (const auto selector : selectors) EXPECT_EQ(action->call(selector), result_t::ok);
        EXPECT_EQ(action->call(filter_selector_t::finish), result_t::ok);
        return action->scripting.recorded()->at(attr::tmap_iso);
    }

    action_t action{picture()};
};

TEST_F(FilterBlob, LastsThroughARepeatedRunButNotThroughParameters) {
    store_iso_200();
    EXPECT_EQ(iso_after({filter_selector_t::prepare, filter_selector_t::start, filter_selector_t{77}}),
              host::value_t(200));
    EXPECT_EQ(iso_after({filter_selector_t::parameters}), host::value_t(100));
}

TEST_F(FilterBlob, GivesTheDefaultsWhenItIsDamaged) {
    for (const u64 size : {u64{20}, u64{16385}, ~u64{0}}) {
        store_iso_200();
        params().blob_size = size;
        EXPECT_EQ(iso_after({}), host::value_t(100)) << size;
        EXPECT_LT(params().blob_size, 1000u);
    }
}

TEST_F(FilterBlob, IsReadOnlyFromAHandleThatHoldsItsWholeLayout) {
    for (const auto& [size, iso] : {std::pair{sizeof(params_t) + 100, 200}, {sizeof(params_t) - 1, 100}}) {
        action->scripting.play({});
        store_iso_200();
        std::vector<std::byte> content(size, std::byte{0xA5});
        std::memcpy(content.data(), &params(), std::min(size, sizeof(params_t)));
        action->memory.dispose_handle(action->record.parameters);
        action->record.parameters = action->memory.make_handle(content);
        EXPECT_EQ(iso_after({filter_selector_t::prepare, filter_selector_t::start}), host::value_t(iso)) << size;
        EXPECT_EQ(action->memory.content(action->record.parameters).size(), std::max(size, sizeof(params_t)));
    }
}

}  // namespace
}  // namespace quillmark::Vph
