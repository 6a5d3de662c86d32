#include "core/CIni.h"

#include <string_view>

#include "core/CGlobal.h"

namespace {

// Joins the parts into out (MAX_PATH units), cut to fit and always terminated.
void JoinPath(wchar_t* out, std::wstring_view first, std::wstring_view second)
{
    size_t length = 0;
    for (const std::wstring_view part : {first, second}) {
        const size_t count = part.size() < MAX_PATH - 1 - length ? part.size() : MAX_PATH - 1 - length;
        part.copy(out + length, count);
        length += count;
    }
    out[length] = L'\0';
}

}  // namespace

CIni::CIni() : m_path{} {}

CIni::CIni(const wchar_t* fileName) : m_path{}
{
    SetModuleFile(fileName);
}

CIni::~CIni() = default;

void CIni::Read() {}

void CIni::Write() {}

void CIni::SetPath(const wchar_t* path)
{
    JoinPath(m_path, path ? path : L"", {});
}

void CIni::SetModuleFile(const wchar_t* fileName)
{
    wchar_t dir[MAX_PATH] = {};
    CSingleton<CGlobal>::GetInstance().GetModuleDir(dir);
    JoinPath(m_path, dir, fileName ? fileName : L"");
}
