#pragma once

#include <windows.h>

// Base of the settings-file objects: the full path of one settings file. An object is made
// on the stack where its file is read or written. Subclasses either override Read and Write
// (records that carry their own fields) or offer members that take the record to fill.
class CIni {
public:
    CIni();
    // The path becomes the program folder followed by fileName.
    explicit CIni(const wchar_t* fileName);
    virtual ~CIni();

    virtual void Read();
    virtual void Write();

    const wchar_t* GetPath() const { return m_path; }
    // Takes a full path, cut to MAX_PATH - 1 units.
    void SetPath(const wchar_t* path);
    // The program folder followed by fileName.
    void SetModuleFile(const wchar_t* fileName);

private:
    wchar_t m_path[MAX_PATH];
};
