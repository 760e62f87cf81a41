#include "StoreWatch.h"

#include <string>
#include <utility>

#include "platform/bridge/NoticeBoard.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

void StoreWatch::frame(PreferencesStore& prefs, NoticeBoard& notices, float realSeconds) {
  if (!prefs.savePending()) {
    sinceRetry_ = 0.0f;
  } else if (realSeconds > 0.0f && (sinceRetry_ += realSeconds) >= kRetrySeconds) {
    sinceRetry_ = 0.0f;
    prefs.retrySave();
  }
  // After the retry, so that "saved again" shows on the frame that saved.
  for (std::string& notice : prefs.takeNotices()) notices.show(std::move(notice), kNoticeSeconds);
}

}  // namespace hs
