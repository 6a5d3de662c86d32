#pragma once

#include "core/CIni.h"

// The bookmark lists of "ブックマーク.ini" (or an older set "ブックマーク(n).ini") in the
// program's own profile format: the ids of sections "ファイルＩＤ" and "フィルタＩＤ" are their
// keys; sections "リンクテキスト" and "リンクフィルタ" map an id to a list of ids, each
// followed by ",".
class CIniBook : public CIni {
public:
    static constexpr int kMaxIds = 500;
    // A list value is read through a buffer of this many units, its final NUL included.
    static constexpr int kListSize = 5501;

    CIniBook();  // "ブックマーク.ini" in the program folder

    // Fill ids (room for kMaxIds) and return the count.
    int ReadFileIds(int* ids);
    int ReadFilterIds(int* ids);
    int ReadLinkText(int id, int* ids);
    int ReadLinkFilter(int id, int* ids);

    // Append newId to the list under id and write it back. A list that could not take the id
    // whole (its buffer or kMaxIds would overflow) is left untouched: 0. 1 when written.
    int AddLinkText(int id, int newId);
    int AddLinkFilter(int id, int newId);
    // Removes the first idToRemove from the list under id and writes the list back, changed or
    // not; 1 when written.
    int RemoveLinkFilter(int id, int idToRemove);
};
