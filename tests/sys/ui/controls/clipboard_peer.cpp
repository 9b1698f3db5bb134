// Another program at the clipboard: it puts brackets around the text that it finds there.

#include <windows.h>

#include <string>

int main() {
    for (int tries = 0; !OpenClipboard(nullptr); ++tries) {
        if (tries == 500) return 1;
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
