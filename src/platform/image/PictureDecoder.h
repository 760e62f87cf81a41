#pragma once
// Decodes downloaded pictures (PNG or JPEG) away from the frame: a picture is asked for at any
// time and handed back at a platform-events step, so however long one takes to decode, no frame
// waits for it. ThreadedPictureDecoder decodes on a worker thread; InlinePictureDecoder decodes
// within poll() itself, for a platform without threads and for runs that must give the same
// frames every time.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/image/ImageDecoder.h"
#include "platform/image/PictureJob.h"

namespace hs {

class PictureDecoder {
public:
  virtual ~PictureDecoder() = default;

  // Starts decoding the bytes within the limits; the job stays pending until a poll().
  virtual std::shared_ptr<PictureJob> decode(std::string bytes, const ImageLimits& limits = {}) = 0;
  // Hands the decoded pictures to their jobs; main thread only (the platform-events step).
  virtual void poll() = 0;
  // Blocks until every picture asked for so far is decoded (tests); poll() still hands them back.
  virtual void waitIdle() = 0;
  // Jobs asked for and not yet handed back.
  virtual std::size_t pending() const = 0;
};

}  // namespace hs
