#pragma once
// A PictureDecoder without threads: the pictures asked for are decoded one after the other
// inside poll(), at the platform-events step, on the calling thread.

#include <utility>
#include <vector>

#include "platform/image/PictureDecoder.h"

namespace hs {

class InlinePictureDecoder : public PictureDecoder {
public:
  std::shared_ptr<PictureJob> decode(std::string bytes, const ImageLimits& limits = {}) override;
  void poll() override;
  void waitIdle() override {}
  std::size_t pending() const override { return queued_.size(); }

private:
  struct Queued {
    std::shared_ptr<PictureJob> job;
    std::string bytes;
    ImageLimits limits;
  };
  std::vector<Queued> queued_;
};

}  // namespace hs
