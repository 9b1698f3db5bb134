#pragma once

namespace quillmark::qmkit::sys {

/// Starts Winsock 2.0 for the rest of the process. Only the first call tries, so only it can answer false.
bool winsock_startup();

}  // namespace quillmark::qmkit::sys
