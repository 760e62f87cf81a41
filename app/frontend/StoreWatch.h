#pragma once
// The preferences store's trouble, shown to the player; and the values the disk refused, offered
// to it again every few seconds instead of waiting for the game's next write.

namespace hs {

class NoticeBoard;
class PreferencesStore;

class StoreWatch {
public:
  static constexpr float kNoticeSeconds = 6.0f;
  static constexpr float kRetrySeconds = 5.0f;

  // Once per frame, with the frame's real seconds.
  void frame(PreferencesStore& prefs, NoticeBoard& notices, float realSeconds);

private:
  float sinceRetry_ = 0.0f;
};

}  // namespace hs
