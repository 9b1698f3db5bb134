#include "sys/os/network.h"

#include <winsock.h>

#include <utility>

namespace quillmark::qmkit::sys {

bool winsock_startup() {
    static bool attempted = false;
    if (std::exchange(attempted, true)) return true;
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 0), &data) == 0;
}

}  // namespace quillmark::qmkit::sys
