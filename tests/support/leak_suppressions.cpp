// Leaks inside the desktop's libraries that the game cannot free (fontconfig's parsed system
// configuration, D-Bus): the leak checker of the sanitizer builds passes over them. The same list
// as tests/lsan.supp, built into every test program so it holds however the test is started.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT: the sanitizer's hook name
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
