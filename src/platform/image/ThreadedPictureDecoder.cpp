/*
 * Passes pictures through two lists under one mutex: decode() appends to the queue, the worker
 * takes from its front, decodes unlocked and files the result, and poll() completes the jobs on
 * its caller's thread. The worker only carries a job's pointer and never writes to the job, which
 * is why PictureJob has no lock.
 */
#include "platform/image/ThreadedPictureDecoder.h"

#include <cstdint>
#include <span>

namespace hs {

ThreadedPictureDecoder::ThreadedPictureDecoder() : worker_([this] { run(); }) {}

ThreadedPictureDecoder::~ThreadedPictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and falling
    // asleep.
    stopping_ = true;
    queue_.clear();
  }
  // The picture under way gives up at its next scan or rows; a PNG finishes, which its caps keep short.
  cancel_ = true;
  wake_.notify_all();
  worker_.join();
}

std::shared_ptr<PictureJob> ThreadedPictureDecoder::decode(std::string bytes, const ImageLimits& limits) {
  auto job = std::make_shared<PictureJob>();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({job, std::move(bytes), limits});
    ++undelivered_;
  }
  wake_.notify_one();
  return job;
}

void ThreadedPictureDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Work work = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    ImageLimits limits = work.limits;
    // Replaces any flag the caller put in the limits, so the destructor can stop this decode.
    limits.cancel = &cancel_;
    std::string error;
    auto picture = decodeImage(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(work.bytes.data()), work.bytes.size()),
        error, limits);
    lock.lock();
    busy_ = false;
    done_.push_back({std::move(work.job), std::move(picture), std::move(error)});
    idle_.notify_all();
  }
}

void ThreadedPictureDecoder::poll() {
  std::vector<Done> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(done_);
    // The count covers queued, decoding and finished jobs alike, so it falls only here.
    undelivered_ -= done.size();
  }
  for (Done& d : done) d.job->complete(std::move(d.picture), std::move(d.error));
}

void ThreadedPictureDecoder::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

std::size_t ThreadedPictureDecoder::pending() const {
  std::lock_guard lock(mutex_);
  return undelivered_;
}

}  // namespace hs
