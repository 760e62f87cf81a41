// Test programs that open a GL context link this. Mesa's drivers, loaded at run time, keep a few
// allocations until the process ends; LeakSanitizer would report them as ours in the sanitised
// build. Memory errors are still caught: only the leak check at exit is off for these programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
