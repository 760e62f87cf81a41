/*
 * Holds requests until the next poll, then decodes them in order, finishing each job with a
 * picture or an error.
 */
#include "platform/image/InlinePictureDecoder.h"

#include <cstdint>
#include <span>

namespace hs {

std::shared_ptr<PictureJob> InlinePictureDecoder::decode(std::string bytes, const ImageLimits& limits) {
  auto job = std::make_shared<PictureJob>();
  queued_.push_back({job, std::move(bytes), limits});
  return job;
}

void InlinePictureDecoder::poll() {
  std::vector<Queued> now;
  // Emptied before decoding, so pending() already reads 0 and a request arriving meanwhile waits
  // for the next poll.
  now.swap(queued_);
  for (Queued& q : now) {
    std::string error;
    auto picture = decodeImage(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(q.bytes.data()), q.bytes.size()), error,
        q.limits);
    q.job->complete(std::move(picture), std::move(error));
  }
}

}  // namespace hs
