// Defaults for the sanitizers of every fuzzer. Undefined behaviour stops the run with a stack,
// so libFuzzer keeps the input as a crash; since the checks stay recoverable, a known report
// can be set aside while it is being fixed (UBSAN_OPTIONS=suppressions=FILE, see CMakeLists.txt).
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
