#include "sys/os/network.h"

namespace quillmark::qmkit::sys {

bool winsock_startup() {
    return true;  // sockets need no start-up here
}

}  // namespace quillmark::qmkit::sys
