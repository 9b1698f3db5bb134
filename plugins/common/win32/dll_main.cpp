#include <windows.h>

#include "plugins/common/module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) quillmark::Vph::on_attach(instance);
    if (reason == DLL_PROCESS_DETACH) quillmark::Vph::on_detach();
    return TRUE;
}
