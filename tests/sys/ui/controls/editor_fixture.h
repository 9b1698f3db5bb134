#pragma once

#include <gmock/gmock.h>
#include <windows.h>

#include "qsc/scene.h"
#include "sys/text/format.h"
#include "sys/ui/controls/attributes.h"
#include "tests/support/ui_driver.h"
#include "tests/sys/ui/controls/recorder.h"

namespace quillmark::qmkit::sys::ui::control {

using testing::ElementsAre;
using testing::IsEmpty;

/// A node class with an attribute of every kind.
class kinds_c : public xclass_c<dag::px_node_c, 0x1234> {
public:
    enum : u32 { on = 1, count, choice, offset, name, file, folder, tint, glow, map_a, map_b, material, reset };
    static constexpr u32 gamma = attr::tmap_gamma;  ///< It has a help text.

    void declare_attributes() override {
        using namespace dag::decl;
        static constexpr row_c attributes[] = {
            boolean(on, L"Enabled", true),
            percent(count, L"Count", 99),
            real(gamma, L"Gamma", 1).range(0, 10).step(0.5),
            dag::decl::choice(choice, L"Choice", L"First|Second|Third", 1),
            vector(offset, L"Offset").range(-10, 10),
            text(name, L"Name"),
            path(file, L"File", type_t::ies_path),
            path(folder, L"Folder", type_t::folder),
            color(tint, L"Tint", 0x0080FF),
            color(glow, L"Glow", 0xFFFFFF),
            link(map_a, L"Map A", type_t::map_link),
            link(map_b, L"Map B", type_t::map_link),
            link(material, L"Material", type_t::material_link),
            action(reset, L"Reset"),
        };
        node().add_attrs(attributes);
    }
};

/// An editor in a window, and a scene with a `kinds_c` node in it.
class editor_fixture_c : public testing::Test {
protected:
    explicit editor_fixture_c(const wchar_t* product_code = nullptr) : driver(product_code) {
        scene.graph().register_class<kinds_c>();
        node = scene.graph().create_node(kinds_c::static_id);
    }

    /// One rollup with a row for each input of the node.
    static dag::ae_template_c every_input(node_ref_c of) {
        dag::ae_template_c layout;
        layout.begin_rollup(L"Attributes");
        for (const plug_ref_c plug : dag::plug_iter_c(of)) layout.add_attr(plug.id());
        layout.end_rollup();
        return layout;
    }

    void open(const dag::ae_template_c& layout, std::wstring_view style = {}, point_t size = {320, 420}) {
        if (!window.hwnd()) driver.open(window, size);
        editor = &window.make_child<attributes_c>();
        ASSERT_TRUE(editor->create_child(window, editor->parse_style(style).style));
        driver.place(*editor, rect_t::at({}, size));
        editor->add_template(node.class_id(), layout);
        editor->set_node(node, &listener);
        driver.settle();
    }

    template <class Control>
    Control& get(u32 id) const {
        auto* const control = editor->find_control<Control>(id);
        if (!control) throw std::runtime_error("The attribute has no such control.");
        return *control;
    }

    /// Waits for a dialog over the window, the system's or the toolkit's.
    HWND wait_for_dialog(std::wstring_view title = {}) {
        HWND dialog = nullptr;
        EXPECT_TRUE(driver.wait_for([&] {
            dialog = GetLastActivePopup(window.hwnd());
            wchar_t caption[64] = {};
            GetWindowTextW(dialog, caption, 64);
            return dialog != window.hwnd() && IsWindowVisible(dialog) && (title.empty() || title == caption);
        })) << "waited for a visible dialog over the window";
        driver.activate(dialog);
        return dialog;
    }

    void wait_for_no_dialog() {
        ASSERT_TRUE(driver.wait_for([&] { return IsWindowEnabled(window.hwnd()); }))
            << "waited for the window to be enabled again, with its dialog gone";
        driver.activate(window.hwnd());
    }

    qsc::scene_c scene;
    node_ref_c node;
    recorder_c listener{cid::control_attributes};
    test::ui_driver_c driver;
    test::test_window_c window;
    weak<attributes_c> editor;
};

}  // namespace quillmark::qmkit::sys::ui::control
