#include "tests/shell/BookmarkFiles.h"

#include <windows.h>

#include "core/CGlobal.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempFolder.h"

BookmarkFileGuard::BookmarkFileGuard()
{
    RemoveAll();
}

BookmarkFileGuard::~BookmarkFileGuard()
{
    RemoveAll();
}

std::wstring BookmarkFileGuard::Beside(const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(folder);
    return folder + name;
}

std::wstring BookmarkFileGuard::Path()
{
    return Beside(L"ブックマーク.ini");
}

void BookmarkFileGuard::RemoveAll()
{
    ::SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(Path().c_str());
    for (int number = 0; number < 5; ++number) {
        ::DeleteFileW(Beside(L"ブックマーク(" + std::to_wstring(number) + L").ini").c_str());
    }
}

void WriteProfileFile(const std::wstring& path, const std::wstring& text)
{
    WriteFileBytes(path, ProfileBytes(text));
}

std::wstring ReadProfileFile(const std::wstring& path)
{
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return L"<missing>";
    }
    const std::string bytes = ReadFileBytes(path);
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE", 2) != 0) {
        return L"<no mark>";
    }
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * 2, 2);
    return text;
}
