#include "core/CEnvSettings.h"

#include <cwchar>

namespace {

// Copies text into a field of size units, cut to size - 1 and terminated.
void CopyCut(wchar_t* field, int size, const wchar_t* text)
{
    const size_t length = std::wcslen(text);
    const size_t count = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    std::wmemmove(field, text, count);
    field[count] = L'\0';
}

bool SameExact(const wchar_t* a, const wchar_t* b)
{
    return std::wcscmp(a, b) == 0;
}

// Paths are compared as the file system compares names: the same path in other letter
// case (full-width letters included) names the same file.
bool SamePath(const wchar_t* a, const wchar_t* b)
{
    return ::CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Closes the gaps of a history and drops every entry equal to an earlier kept one.
template <int N, int S>
void Compact(wchar_t (&entries)[N][S], bool (*same)(const wchar_t*, const wchar_t*))
{
    int kept = 0;
    for (int i = 0; i < N; ++i) {
        if (entries[i][0] == L'\0') {
            continue;
        }
        bool repeat = false;
        for (int k = 0; k < kept && !repeat; ++k) {
            repeat = same(entries[k], entries[i]);
        }
        if (!repeat) {
            if (kept != i) {
                CopyCut(entries[kept], S, entries[i]);
            }
            ++kept;
        }
    }
    for (int i = kept; i < N; ++i) {
        entries[i][0] = L'\0';
    }
}

template <int N, int S>
void PushHistory(wchar_t (&entries)[N][S], int push, const wchar_t* text,
                 bool (*same)(const wchar_t*, const wchar_t*) = SameExact)
{
    if (push && text) {
        // text may be one of the entries themselves: keep a copy before they move.
        wchar_t first[S];
        CopyCut(first, S, text);
        for (int i = N - 2; i >= 0; --i) {
            CopyCut(entries[i + 1], S, entries[i]);
        }
        CopyCut(entries[0], S, first);
    }
    Compact(entries, same);
}

}  // namespace

void CEnvSettings::AddSearchHistory(int push, const wchar_t* text)
{
    PushHistory(searchHistory, push, text);
}

void CEnvSettings::AddReplaceHistory(int push, const wchar_t* text)
{
    PushHistory(replaceHistory, push, text);
}

void CEnvSettings::AddGrepHistory(int push, const wchar_t* text)
{
    PushHistory(grepSearchHistory, push, text);
}

void CEnvSettings::AddGrepFolderHistory(int push, const wchar_t* path)
{
    PushHistory(grepFolderHistory, push, path);
}

void CEnvSettings::AddSortDateFolderHistory(int push, const wchar_t* path)
{
    PushHistory(dateFolderHistory, push, path);
}

void CEnvSettings::AddFileHistory(const wchar_t* path)
{
    // An entry holds kPathText - 1 units; a longer path cut to fit would name another file.
    if (path && std::wcslen(path) >= static_cast<size_t>(kPathText)) {
        return;
    }
    PushHistory(fileHistory, 1, path, SamePath);
}

void CEnvSettings::RemoveFileHistory(const wchar_t* path)
{
    for (auto& entry : fileHistory) {
        if (path && SameExact(entry, path)) {
            entry[0] = L'\0';
            break;
        }
    }
    Compact(fileHistory, SameExact);
}

const wchar_t* CEnvSettings::GetFileFilter()
{
    // The last two units stay NUL whatever the setting's length: the file dialogs read the
    // list up to an empty string.
    std::wmemset(m_filterBuffer, L'\0', kPathText);
    int out = 0;
    for (int in = 0; dialogFilter[in] != L'\0' && in < kPathText - 1 && out < kPathText - 2; ++in) {
        if (dialogFilter[in] == L'\\' && dialogFilter[in + 1] == L'0') {
            m_filterBuffer[out++] = L'\0';
            ++in;
        } else {
            m_filterBuffer[out++] = dialogFilter[in];
        }
    }
    return m_filterBuffer;
}
