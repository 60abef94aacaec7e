# Read by ctest in the sanitizer build before it starts any test; the tests,
# and the programs they start, inherit these variables. Any report fails the
# test: AddressSanitizer and LeakSanitizer exit non-zero, and undefined
# behaviour aborts (the build does not let it recover), so it needs no
# suppressions of its own.
set(ENV{ASAN_OPTIONS} "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1")
