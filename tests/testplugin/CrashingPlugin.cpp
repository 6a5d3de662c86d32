// A plug-in library that ends the process that asks it for its first menu text: GetText1
// writes through a null pointer on purpose, an access violation that nothing in the process
// handles. The plug-in host's tests put it into a plug-in folder to see that the start after
// such a crash passes it over and comes up usable.
#include <windows.h>

namespace {

// Volatile, so that the compiler keeps the write as it is written.
int* volatile g_nowhere = nullptr;

}  // namespace

extern "C" __declspec(dllexport) const char* GetText1()
{
    *g_nowhere = 1;
    return "";
}
