#pragma once
// One copy of the game per data folder: a second copy writing the same store would interleave
// its writes with ours, each undoing the other's coins. The lock is advisory, on a file of its
// own in the folder, and goes away with the process that holds it, however that process ends.

#include <filesystem>
#include <memory>
#include <string>

namespace hs {

class DataFolderLock {
public:
  static constexpr const char* kFileName = "hornstorm.lock";

  enum class Outcome {
    Held,           // ours until the object goes
    HeldElsewhere,  // another running copy has it; `refusal` says which
    Unavailable,    // no lock file could be made (the store reports what is wrong with the folder)
  };

  struct Taken {
    Outcome outcome = Outcome::Unavailable;
    std::string refusal;
    std::unique_ptr<DataFolderLock> lock;
  };

  static Taken take(const std::filesystem::path& folder);

  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  // The browser's lock is the page's Web Lock: there the descriptor stays unused.
  [[maybe_unused]] int fd_;
};

}  // namespace hs
