// The real frames of the shell's tests, made the same way for the preview's tests.
#include "tests/shell/AppFrames.cpp"
