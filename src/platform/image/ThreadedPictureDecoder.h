#pragma once
// A PictureDecoder with one worker thread: pictures decode in the order they were asked for,
// and each frame's poll() hands back those that are done. Going away cancels the picture being
// decoded and drops the rest.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/image/PictureDecoder.h"

namespace hs {

class ThreadedPictureDecoder : public PictureDecoder {
public:
  ThreadedPictureDecoder();
  ~ThreadedPictureDecoder() override;
  ThreadedPictureDecoder(const ThreadedPictureDecoder&) = delete;
  ThreadedPictureDecoder& operator=(const ThreadedPictureDecoder&) = delete;

  std::shared_ptr<PictureJob> decode(std::string bytes, const ImageLimits& limits = {}) override;
  void poll() override;
  void waitIdle() override;
  std::size_t pending() const override;

private:
  struct Work {
    std::shared_ptr<PictureJob> job;
    std::string bytes;
    ImageLimits limits;
  };
  struct Done {
    std::shared_ptr<PictureJob> job;
    std::shared_ptr<Picture> picture;
    std::string error;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Work> queue_;
  std::vector<Done> done_;
  std::size_t undelivered_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace hs
