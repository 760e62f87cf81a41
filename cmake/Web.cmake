# The browser build (Emscripten): points every find step of the tree at the libraries
# scripts/web-libs built from Debian's sources, and at the header-only packages Debian installs
# for the desktop, without ever letting the host's own headers or libraries in.

set(HS_WEB_CACHE "$ENV{HORNSTORM_WEB_CACHE}" CACHE PATH "Library cache of scripts/web-libs")
if(HS_WEB_CACHE STREQUAL "")
  set(HS_WEB_CACHE "$ENV{HOME}/.cache/hornstorm-web" CACHE PATH "" FORCE)
endif()
if(NOT EXISTS "${HS_WEB_CACHE}/prefixes.cmake")
  message(FATAL_ERROR "No web libraries in ${HS_WEB_CACHE}: run scripts/web-libs first")
endif()
include("${HS_WEB_CACHE}/prefixes.cmake")
list(APPEND CMAKE_FIND_ROOT_PATH "${HS_WEB_CACHE}")

# The toolchain's libc++ keeps coroutines under experimental/; see compat/coroutine.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/compat)
# The renderers speak OpenGL ES 3.0 there, which WebGL 2 is.
add_compile_definitions(HS_WEB=1)
# The game catches exceptions (content readers, the scenario runner); Emscripten leaves catching
# off unless asked.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fexceptions>)
add_link_options(-fexceptions)
# The shim above is what that warning asks for.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# Libraries found through CMake's own find modules.
set(SQLite3_INCLUDE_DIR "${HS_WEB_SQLITE3}/include" CACHE PATH "")
set(SQLite3_LIBRARY "${HS_WEB_SQLITE3}/lib/libsqlite3.a" CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR "${HS_WEB_ZLIB}/include" CACHE PATH "")
set(ZLIB_LIBRARY "${HS_WEB_ZLIB}/lib/libz.a" CACHE FILEPATH "")
set(PNG_PNG_INCLUDE_DIR "${HS_WEB_LIBPNG1_6}/include" CACHE PATH "")
set(PNG_LIBRARY "${HS_WEB_LIBPNG1_6}/lib/libpng16.a" CACHE FILEPATH "")
set(JPEG_INCLUDE_DIR "${HS_WEB_LIBJPEG_TURBO}/include" CACHE PATH "")
set(JPEG_LIBRARY "${HS_WEB_LIBJPEG_TURBO}/lib/libjpeg.a" CACHE FILEPATH "")
set(HS_RECAST_INCLUDE_DIR "${HS_WEB_RECASTNAVIGATION}/include/recastnavigation" CACHE PATH "")
foreach(lib Recast Detour DetourCrowd)
  string(TOUPPER ${lib} up)
  string(REPLACE "DETOURCROWD" "DETOUR_CROWD" up ${up})
  set(HS_${up}_LIBRARY "${HS_WEB_RECASTNAVIGATION}/lib/lib${lib}.a" CACHE FILEPATH "")
endforeach()

# Libraries found through pkg-config: a folder of .pc files naming the cache's builds.
set(pcdir "${CMAKE_BINARY_DIR}/web-pkgconfig")
file(MAKE_DIRECTORY "${pcdir}")
function(hs_web_pc name cflags libs)
  file(WRITE "${pcdir}/${name}.pc" "Name: ${name}\nDescription: ${name} for the browser\nVersion: 0\nCflags: ${cflags}\nLibs: ${libs}\n")
endfunction()
hs_web_pc(sdl2 "-I${HS_WEB_LIBSDL2}/include/SDL2 -D_REENTRANT" "-L${HS_WEB_LIBSDL2}/lib -lSDL2")
hs_web_pc(SDL2_mixer "-I${HS_WEB_LIBSDL2_MIXER}/include/SDL2" "-L${HS_WEB_LIBSDL2_MIXER}/lib -lSDL2_mixer")
hs_web_pc(bullet "-I${HS_WEB_BULLET}/include/bullet" "-L${HS_WEB_BULLET}/lib -lBulletDynamics -lBulletCollision -lLinearMath")
hs_web_pc(imgui "-I${HS_WEB_IMGUI}/include" "-L${HS_WEB_IMGUI}/lib -limgui")
hs_web_pc(libpng "-I${HS_WEB_LIBPNG1_6}/include" "-L${HS_WEB_LIBPNG1_6}/lib -lpng16 -L${HS_WEB_ZLIB}/lib -lz")
hs_web_pc(opengl "" "")
set(ENV{PKG_CONFIG_LIBDIR} "${pcdir}")
set(ENV{PKG_CONFIG_PATH} "")

# Header-only packages: their headers alone, through a folder of links, so /usr/include (the
# host's libc among it) never joins the include path.
set(hdir "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${hdir}")
foreach(h glm nlohmann CLI)
  if(NOT EXISTS "${hdir}/${h}")
    file(CREATE_LINK "/usr/include/${h}" "${hdir}/${h}" SYMBOLIC)
  endif()
endforeach()
foreach(pkg glm nlohmann_json CLI11)
  set(dir "${CMAKE_BINARY_DIR}/web-packages/${pkg}")
  file(MAKE_DIRECTORY "${dir}")
  string(REPLACE "glm" "glm::glm" t ${pkg})
  string(REPLACE "nlohmann_json" "nlohmann_json::nlohmann_json" t ${t})
  string(REPLACE "CLI11" "CLI11::CLI11" t ${t})
  file(WRITE "${dir}/${pkg}Config.cmake"
    "if(NOT TARGET ${t})\n  add_library(${t} INTERFACE IMPORTED GLOBAL)\n"
    "  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${hdir}\")\nendif()\n")
  set(${pkg}_DIR "${dir}" CACHE PATH "" FORCE)
endforeach()
