# Which fuzzing engine the targets get: libFuzzer where the compiler has it (clang), otherwise
# the replay driver. `hs_fuzz` builds every target.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
]] HS_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(HS_HAVE_LIBFUZZER)
  set(HS_FUZZ_ENGINE libFuzzer)
else()
  set(HS_FUZZ_ENGINE replay)
endif()
message(STATUS "Fuzz targets: ${HS_FUZZ_ENGINE}")
add_custom_target(hs_fuzz)
