// Checks that hold for both plug-in files.
#pragma once

#include <functional>
#include <vector>

#include "host/win32/module.h"

namespace quillmark::qmkit::test {

/// The path of a file at the top of the Windows build folder.
std::wstring built_file(std::wstring_view name);

/// The module exports only `PluginMain`, and imports only from Windows' own libraries.
void expect_self_contained(std::wstring_view file);

/// That many rounds leave the process with the memory, handles and threads it had.
void expect_steady_usage(int rounds, const std::function<void()>& round);

/// The same for fifty rounds of loading the module, `use` and unloading it.
void expect_steady_reloading(std::wstring_view file, const std::function<void(const host::module_c&)>& use);

}  // namespace quillmark::qmkit::test
