// Another program at the clipboard: it puts brackets around the text that it finds there.

#include <windows.h>

#include <string>

int main() {
    // Another program may hold the clipboard for a moment, which lasts long on a busy machine.
    constexpr ULONGLONG patience_ms = 60'000;
    for (const ULONGLONG deadline = GetTickCount64() + patience_ms; !OpenClipboard(nullptr);) {
        if (GetTickCount64() > deadline) return 1;
        Sleep(10);
    }
    const auto* const found = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    if (!found) return 2;
    const std::wstring text = L'[' + std::wstring(found) + L']';

    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t));
    text.copy(static_cast<wchar_t*>(GlobalLock(block)), text.size());
    GlobalUnlock(block);
    return EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) && CloseClipboard() ? 0 : 3;
}
