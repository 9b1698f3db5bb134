#include "vel/settings_node.h"

#include "sys/dag/iterators.h"
#include "sys/dag/tooltips.h"
#include "tests/support/bytes.h"

namespace quillmark::qmkit {
namespace {

using namespace sys;
using dag::node_ref_c, dag::plug_iter_c, dag::plug_ref_c;
using test::file_of;

class SettingsNode : public testing::Test {
protected:
    SettingsNode() {
        graph.register_class<qsc::xveltrafx_c<float>>();
        other = graph.create_node(0x10EF7C6);
        settings = graph.create_node(0x10EF7C6);
    }

    std::string saved() const {
        vfile_c file;
        EXPECT_TRUE(settings.save(file));
        return std::string(file.text());
    }

    dag_c graph;
    node_ref_c other, settings;
};

TEST_F(SettingsNode, DeclaresEveryVeltraFxKeyWithATooltipForAllButFour) {
    size_t keys = 0, tooltips = 0;
    for (const auto& [id, name] : id_table) {
        if (!std::string_view(name).starts_with("veltrafx.")) continue;
        ++keys;
        tooltips += dag::attr_tooltip(id, true) != nullptr;
        EXPECT_TRUE(settings.find_plug(id).is_input()) << name;
    }
    EXPECT_EQ(count_plugs(settings, dag::plug_filter::inputs), keys);
    EXPECT_EQ(std::pair(keys, tooltips), (std::pair<size_t, size_t>(92, 88)));

    const plug_ref_c response = settings.find_plug(attr::tmap_response), colorspace = settings.find_plug(0x15360AE);
    EXPECT_EQ(response.item_count(), 49u);
    EXPECT_STREQ(response.item_at(response.get_int()), L"Quillmark camera");
    EXPECT_STREQ(colorspace.item_at(colorspace.get_int()), L"sRGB");
    EXPECT_STREQ(settings.find_plug(attr::import_alpha_unmul).key(), L"un-multiply_rgb_using_alpha");
    EXPECT_EQ(settings.get_real(0xE237EA3), 2.2f);
    EXPECT_EQ(settings.get_real(attr::lens_vignetting), 54);
}

TEST_F(SettingsNode, LoadsAMinimalDocumentAndSavesTheFullOne) {
    const std::string minimal =
        R"(<node suid="{010E-F7C6}"><attr suid="{04CA-9C51}">200</attr><attr suid="{0118-214A}">1</attr></node>)";
    const std::string full = R"(
<!-- [ VeltraFX | VeltraFX ]. -->

<node id="0" cuid="{0000-0002}" suid="{010E-F7C6}" ui="0,0,0" expand="XXX">
  <attr suid="{04CA-9C51}" ustr="veltrafx.tmap.iso">200</attr>
  <attr suid="{0118-214A}" ustr="veltrafx.lens.bloom.use">1</attr>
</node>
)";
    for (const std::string& document : {minimal, full}) {
        settings.set_int(attr::tmap_iso, 5);
        settings.set_bool(attr::tmap_use, false);
        ASSERT_TRUE(settings.load(file_of(document)));
        EXPECT_EQ(saved(), full);
    }
}

TEST_F(SettingsNode, AllSettingsChangedRoundTripWithinTheHostsHandle) {
    // Each takes the end of its range with the longer text, or the other if that is its default.
    for (const plug_ref_c plug : plug_iter_c(settings)) {
        const bool low_end = plug.min_int() < 0;
        plug.set_real(low_end ? -1e9f : 1e9f);
        if (plug.is_default()) plug.set_real(0);
        EXPECT_FALSE(plug.is_default()) << plug.label();
    }
    const std::string document = saved();
    EXPECT_LE(document.size(), 6877u);
    ASSERT_TRUE(other.load(file_of(document)));
    for (const plug_ref_c plug : plug_iter_c(settings)) {
        EXPECT_EQ(other.get_vec3(plug.id()), plug.get_vec3()) << plug.label();
    }
}

TEST_F(SettingsNode, ARejectedDocumentChangesNothing) {
    settings.set_int(attr::tmap_iso, 400);
    settings.move_to({3, 4});
    const std::string before = saved();
    for (const std::string_view document : {
             "",
             "not XML",
             "<settings><node/></settings>",
             R"(<node suid="{0645-C902}"><attr suid="{04CA-9C51}">200</attr></node>)",
             R"(<node suid="{010E-F7C6}"><attr suid="{04CA-9C51}">200</attr>)",
             R"(<node expand="OOO"><attr suid="{04CA-9C51}">200</attr><swatch hash="{0000-0001}">AAAA</swatch></node>)",
         }) {
        EXPECT_FALSE(settings.load(file_of(document))) << document;
        EXPECT_EQ(saved(), before) << document;
    }
}

}  // namespace
}  // namespace quillmark::qmkit
