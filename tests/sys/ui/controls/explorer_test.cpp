#include "sys/ui/controls/explorer.h"

#include "sys/ui/controls/thumblist.h"
#include "sys/ui/dnd.h"
#include "tests/support/sample_graph.h"
#include "tests/sys/ui/controls/control_bench.h"
#include "tests/sys/ui/controls/recorder.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> captions(const thumblist_c* list) {
    std::vector<std::string> texts;
    for (const thumblist_c::item_t& item : list->items()) texts.emplace_back(narrow(item.caption).view());
    return texts;
}

class Explorer : public control_bench_c {
protected:
    Explorer() {
        window.set_rect(rect_t::at({20, 20}, point_t{300, 560} + window.get_chrome_size()), true);
        graph.material().set_text(attr::mtl_alias, L"b");
        map.set_text(attr::map_alias, L"A map");
        graph.material().set_text(attr::mtl_alias, L"a");
        graph.layer();
    }

    explorer_c& open(std::wstring_view style) {
        window.destroy_children();
        auto& explorer = add<explorer_c>({0, 0, 300, 560}, style);
        for (const u32 id : {cid::mtl_qmt, cid::map_filetex}) {
            explorer.add_existing_class(id);
            explorer.add_creatable_class(id);
        }
        for (const u32 id : {cid::map, cid::layer_bsdf}) explorer.add_filter_class(id);
        explorer.set_dag(&graph, &listener);
        explorer.rebuild_filters();
        return explorer;
    }

    wnd_c& button(size_t index) const { return window.find_child(L"explorer_c::toolbar")->child_at(index); }
    std::wstring_view heading() const { return window.find_child(L"explorer_c::label01")->get_label(); }

    sample_graph_c graph;
    node_ref_c map = graph.map();
    recorder_c listener{cid::control_explorer};
};

TEST_F(Explorer, ItsStyleChoosesTheListsAndTheirSizes) {
    const explorer_c* explorer = &open(L"existing creatable compact");
    EXPECT_EQ(explorer->existing_list()->get_scroll_step(), (point_t{96, 96}));
    EXPECT_EQ(explorer->creatable_list()->get_rect().height(), 225);
    EXPECT_EQ(explorer->creatable_list()->items()[0].drag_format, 0u);

    explorer = &open(L"Creatable dnd");
    EXPECT_FALSE(explorer->existing_list());
    EXPECT_FLOAT_EQ(explorer->creatable_list()->zoom(), 0.6f);
    EXPECT_THAT(captions(explorer->creatable_list()), ElementsAre("Legacy material", "File texture map"));
    EXPECT_EQ(explorer->creatable_list()->items()[0].drag_format, dnd::fmt_new_node);

    explorer = &open(L"existing");
    EXPECT_FALSE(explorer->creatable_list());
    EXPECT_EQ(explorer->existing_list()->item_rect(0).height(), 24);
}

TEST_F(Explorer, SortsByClassThenByNameAndObeysItsFilters) {
    explorer_c& explorer = open(L"existing creatable");
    const thumblist_c* const list = explorer.existing_list();
    EXPECT_THAT(captions(list), ElementsAre("a", "b", "A map"));
    EXPECT_EQ(heading(), L"Existing nodes: 3");
    EXPECT_EQ(explorer.get_existing_node(2), map);
    EXPECT_FALSE(explorer.get_existing_node(3));

    driver.click(button(1));
    EXPECT_THAT(captions(list), ElementsAre("A map"));
    driver.click(button(2));
    EXPECT_THAT(captions(list), ElementsAre(class_id_name(cid::layer_bsdf), "A map"));
    driver.click(button(1));
    EXPECT_EQ(heading(), L"Existing nodes: 1");

    graph.material().set_text(attr::mtl_alias, L"ab");
    driver.click(button(0));
    EXPECT_THAT(captions(list), ElementsAre("a", "ab", "b", "A map"));

    explorer.set_dag(nullptr);
    EXPECT_EQ(heading(), L"Existing nodes");
    EXPECT_THAT(captions(explorer.creatable_list()), IsEmpty());
    EXPECT_FALSE(explorer.get_existing_node(0)) << "the graph may be gone by now";
    EXPECT_FALSE(explorer.is_cmd_enabled(L"explorer_c::reset_filters"));
}

TEST_F(Explorer, TellsItsListenerOfNodesAndItsAncestorsOfEveryItem) {
    const explorer_c& explorer = open(L"existing creatable");
    const auto item = [](const thumblist_c* list, size_t index) {
        return spot_t(*list, list->item_rect(index).center());
    };
    driver.double_click(item(explorer.existing_list(), 2));
    driver.double_click(item(explorer.creatable_list(), 0));
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::selected(map), recorder_c::selected(map, true)));
    EXPECT_THAT(take(event::thumb_activated), ElementsAre(2, cid::mtl_qmt));

    listener.react = [&] { window.destroy_children(); };
    driver.click(item(explorer.existing_list(), 0));
    EXPECT_THAT(take_events(), IsEmpty());
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
