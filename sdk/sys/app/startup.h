#pragma once

#include "sys/log.h"

namespace quillmark::qmkit::sys {

/// Makes the SDK ready for use: message handler (null: the default one), system information, theme, image cache and
/// Winsock. The product code, which may be null, chooses the theme's palette. Does nothing when already started.
void startup(log_handler_t handler = nullptr, const wchar_t* product_code = nullptr);

/// Frees the image cache and the theme; does nothing unless started.
void shutdown();

}  // namespace quillmark::qmkit::sys
