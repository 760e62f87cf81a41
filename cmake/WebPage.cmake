# The browser build's program and page: hornstorm.js + hornstorm.wasm, the packed content
# (hornstorm.data: scenes, clips, fonts), and the project's own page beside them in build/web/.

set(HS_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/packaging/web)
set(HS_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set(HS_SHIPPED_CLIPS_DIR ${PROJECT_BINARY_DIR}/clips)
set_target_properties(hornstorm PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_options(hornstorm PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sNO_DISABLE_EXCEPTION_CATCHING
  -sEXPORTED_RUNTIME_METHODS=FS,ccall -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL2 built outside Emscripten's ports still calls these helpers of its JS library.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-funcs.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${HS_SHIPPED_CLIPS_DIR}@/clips"
  "SHELL:--preload-file ${HS_WEB_FONTS}/DejaVuSans.ttf@${HS_WEB_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${HS_WEB_FONTS}/DejaVuSans-Bold.ttf@${HS_WEB_FONTS}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/scenarios@/scenarios")
add_dependencies(hornstorm hs_clips)
# The content is packed at link time: a change to it relinks.
file(GLOB_RECURSE hs_web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/tests/scenarios/*)
set_property(TARGET hornstorm APPEND PROPERTY LINK_DEPENDS ${hs_web_content} ${HS_SHIPPED_CLIPS_DIR}/rendered.stamp)

set(hs_page_files index.html manifest.webmanifest)
set(hs_page_outputs "")
foreach(f IN LISTS hs_page_files)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${HS_WEB_PAGE_DIR}/${f} ${PROJECT_BINARY_DIR}/${f}
    DEPENDS ${HS_WEB_PAGE_DIR}/${f} VERBATIM)
  list(APPEND hs_page_outputs ${PROJECT_BINARY_DIR}/${f})
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/content/icons/hornstorm.png ${PROJECT_BINARY_DIR}/icon.png
  DEPENDS ${PROJECT_SOURCE_DIR}/content/icons/hornstorm.png VERBATIM)
add_custom_target(hs_web_page ALL DEPENDS ${hs_page_outputs} ${PROJECT_BINARY_DIR}/icon.png)
