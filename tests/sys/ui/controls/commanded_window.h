#pragma once

#include "sys/text/args.h"
#include "tests/sys/ui/forms/form_window.h"

namespace quillmark::qmkit::sys::ui {

/// Notes the commands that it runs. "undo" is disabled, "grid" is checked and "quit" tears the window down.
class commanded_window_c : public wnd_c {
public:
    void open(test::ui_driver_c& driver, point_t size, const std::string& content) {
        open_form(driver, *this, size, R"(<form hash="f">)" + content + "</form>", R"(
            <cmduis>
              <cmdui hash="new"><icon>new</icon><text>New</text><label>New</label></cmdui>
              <cmdui hash="save">
                <icon>save</icon><text>Save the scene</text><label>Save</label><shortcut>Ctrl+S</shortcut>
              </cmdui>
              <cmdui hash="undo"><icon>undo</icon><text>Undo</text><label>Undo</label></cmdui>
              <cmdui hash="grid"><icon>tick</icon><text>Grid</text><label>Grid</label></cmdui>
              <cmdui hash="quit"><text>Quit</text></cmdui>
            </cmduis>)");
    }

    void register_commands() override {
        const auto note = [this](const args_c& parts) {
            run.emplace_back(narrow(parts.tokens()[0]));
            if (after_command) after_command();
        };
        add_cmd(L"new", note);
        add_cmd(L"save", note);
        add_cmd(L"undo", note, [](const args_c&) { return false; });
        add_cmd(L"grid", note, {}, [](const args_c&) { return true; });
        add_cmd(L"quit", [this](const args_c&) { close(close_mode::destroy); });
    }

    std::vector<std::string> run;
    std::function<void()> after_command;
};

}  // namespace quillmark::qmkit::sys::ui
