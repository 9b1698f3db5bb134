#pragma once

#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// The full path of the host program's executable (not the plug-in's); empty when the system cannot give it.
wstring_c os_module_path();

/// The host program's whole command line.
wstring_c os_command_line();

}  // namespace quillmark::qmkit::sys
