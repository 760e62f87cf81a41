// A scenario file split into lines and words as the runner reads it. The commands are not run:
// a scenario may ask for any number of frames, which is its author's right, not a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(lines, line)) hs::splitScenarioLine(line);
  return 0;
}
