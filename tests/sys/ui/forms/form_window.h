#pragma once

#include <gmock/gmock.h>

#include <string>

#include "sys/xml/xml.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui {

/// The document whose "config" element holds that text.
inline xml_c parse_config(const std::string& content) {
    xml_c config;
    EXPECT_TRUE(config.load_text("<config>" + content + "</config>")) << content;
    return config;
}

/// Opens a borderless window around a "form" element whose hash is "f".
inline void open_form(test::ui_driver_c& driver, wnd_c& window, point_t size, const std::string& form,
                      const std::string& other_definitions = {}) {
    const xml_c config = parse_config("<forms>" + form + "</forms>" + other_definitions);
    xml::atom_c definition(L"window");
    definition.add_attr(L"w", std::to_wstring(size.x));
    definition.add_attr(L"h", std::to_wstring(size.y));
    definition.add_child(xml::atom_c(L"form", L"f"));
    ASSERT_TRUE(window.create_from_definition(config, &definition, nullptr, nullptr, nullptr, nullptr, true));
    driver.activate(window.hwnd());
}

}  // namespace quillmark::qmkit::sys::ui
