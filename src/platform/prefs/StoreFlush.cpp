#include "platform/prefs/StoreFlush.h"

namespace hs {

// "PRAGMA synchronous = FULL" has put the commit on the disk before it returned.
void flushStore() {}

}  // namespace hs
