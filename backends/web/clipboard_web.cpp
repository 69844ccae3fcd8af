// The browser's clipboard, through the page.
#include "backends/web/page.h"
#include "platform/players.h"

namespace backend {

bool SetClipboardText(const char* text) {
    return karvun_page_copy_text(text) != 0;
}

}  // namespace backend
