#pragma once
// The desktop's clipboard, through SDL when the program has a window; headless programs and
// tests have none.

#include <string>

namespace hs {

// True when the text is now on the clipboard.
bool copyToSystemClipboard(const std::string& text);

}  // namespace hs
