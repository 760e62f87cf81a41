#pragma once
// One picture being decoded, as the game's routines see it: pending until the frame's
// platform-events step hands back its result, then a picture or the reason there is none.

#include <memory>
#include <string>

#include "platform/image/Picture.h"

namespace hs {

class PictureJob {
public:
  bool isDone() const { return done_; }
  // Empty when the bytes did not decode; `error` then says why.
  const std::shared_ptr<Picture>& picture() const { return picture_; }
  const std::string& error() const { return error_; }

  // The decoder's side: only its poll() completes a job, on the main thread.
  void complete(std::shared_ptr<Picture> picture, std::string error) {
    picture_ = std::move(picture);
    error_ = std::move(error);
    done_ = true;
  }

private:
  std::shared_ptr<Picture> picture_;
  std::string error_;
  bool done_ = false;
};

}  // namespace hs
