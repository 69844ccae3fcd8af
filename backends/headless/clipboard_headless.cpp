// The clipboard without a system: the text is kept for the tests to read.
#include <string>

#include "backends/headless/headless.h"
#include "platform/players.h"

namespace {
std::string g_clipboard;
}  // namespace

namespace backend {

bool SetClipboardText(const char* text) {
    g_clipboard = text;
    return true;
}

}  // namespace backend

namespace headless {

const std::string& ClipboardForTest() {
    return g_clipboard;
}

}  // namespace headless
