// Test programs that open a GL context link this. Mesa's drivers, loaded at run time, keep a few
// allocations until the process ends, and are unloaded before LeakSanitizer looks, so their
// frames could not even be named. The drivers are loaded here first and kept loaded, and the
// leak check at exit reads tests/support/lsan.supp, which names only those system libraries:
// every leak of ours is still reported.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_options() { return "suppressions=" HS_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

namespace {
// A driver that is not on this machine is simply not loaded: SDL will not find it either.
const bool kept = [] {
  for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();
}  // namespace
