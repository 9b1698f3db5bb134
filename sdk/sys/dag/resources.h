#pragma once

#include <string_view>

#include "sys/io/vfile.h"

// The external files that travel inside a graph. Their stored names are whatever the file's author chose.

namespace quillmark::qmkit::sys::dag {

/// Whether the path can lead to another machine, which merely looking for it would contact.
bool is_network_path(std::wstring_view path);

/// Whether Windows takes the name for an ordinary file in the folder it is appended to.
bool is_plain_file_name(std::wstring_view name);

/// Puts a resource into the folder "resources" beside the document, unless it is there already or at its stored path.
/// False when its name is not plain or it cannot be written.
[[nodiscard]] bool extract_resource(const vfile_c& resource, std::wstring_view document_path);

}  // namespace quillmark::qmkit::sys::dag
