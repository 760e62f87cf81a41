/*
 * Escapes byte by byte, so a character outside ASCII becomes several escapes: é, stored in UTF-8
 * as C3 A9, comes out as %C3%A9.
 */
#include "platform/services/UrlOpener.h"

namespace hs {

std::string encodeQueryValue(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The loop variable is unsigned, so both indexes stay within 0 to 15: a space, 32, gives 2
      // and 0, hence %20.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace hs
