# Shared build helpers.

function(hs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(EMSCRIPTEN)
    # After -Wpedantic, which would turn it back on (and only here: CMake keeps the first of two
    # equal options): EM_ASM's JavaScript names its arguments $0, $1, …
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
  endif()
  if(HS_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Emscripten 3.1.6's clang 14 crashes splitting some coroutines at -O2 and above when exceptions
# are on; sources with coroutines build at -O1 there.
function(hs_web_coroutine_sources)
  foreach(src IN LISTS ARGN)
    get_filename_component(path ${src} ABSOLUTE)
    if(EXISTS ${path})
      file(READ ${path} text)
      if(text MATCHES "co_await|co_return|co_yield")
        set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS -O1)
      endif()
    endif()
  endforeach()
endfunction()

# hs_library(name SOURCES ... LIBS ...): a static library whose headers are reached from src/.
function(hs_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  if(EMSCRIPTEN)
    hs_web_coroutine_sources(${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  hs_warnings(${name})
endfunction()

# hs_test(name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(hs_test name)
  if(NOT HS_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HS_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  hs_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "HS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# hs_bench(name SOURCES ... LIBS ...): a Google Benchmark executable (not run by the tests).
function(hs_bench name)
  if(NOT HS_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  hs_warnings(${name})
endfunction()

# A platform module: its sources, tests and benchmarks each have a CMakeLists.txt of their own.
macro(hs_module m)
  if(EXISTS ${PROJECT_SOURCE_DIR}/src/platform/${m}/CMakeLists.txt)
    add_subdirectory(src/platform/${m})
  endif()
  if(HS_BUILD_TESTS AND NOT HS_SKIP_MODULE_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/platform/${m}/CMakeLists.txt)
    add_subdirectory(tests/platform/${m})
  endif()
  if(HS_BUILD_BENCH AND EXISTS ${PROJECT_SOURCE_DIR}/bench/${m}/CMakeLists.txt)
    add_subdirectory(bench/${m})
  endif()
endmacro()

# hs_fuzz_target(name source LIBS ... SEEDS glob ...): a fuzz target over one reader. With clang
# it is a libFuzzer program; with another compiler it replays the files or folders it is given
# (fuzz/StandaloneDriver.cpp), so found inputs still reproduce there. The seed list goes beside
# the program as <name>.seeds for fuzz/run-short.
function(hs_fuzz_target name source)
  cmake_parse_arguments(A "" "" "LIBS;SEEDS" ${ARGN})
  if(HS_FUZZ_ENGINE STREQUAL "libFuzzer")
    add_executable(${name} ${source})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/StandaloneDriver.cpp)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
  target_compile_definitions(${name} PRIVATE HS_FUZZ_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  hs_warnings(${name})
  set(seeds "")
  foreach(glob IN LISTS A_SEEDS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${glob})
    list(APPEND seeds ${found})
  endforeach()
  list(JOIN seeds "\n" lines)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.seeds "${lines}\n")
  add_dependencies(hs_fuzz ${name})
endfunction()
