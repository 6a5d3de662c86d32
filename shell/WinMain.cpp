#include <windows.h>

#include "shell/EntryPoint.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    return RunEditor(instance, commandLine, showCommand);
}
