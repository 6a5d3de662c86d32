#pragma once

#include <windows.h>

#include <string>

// The hand-over of a second start's command line to the running editor: the second instance
// writes the line into "コマンドライン.ini" beside the running editor's executable (raw
// UTF-16LE, no byte-order mark, no terminator), sends WM_APP_CMDLINE to a frame of the first
// instance, which reads the file before the send returns, and deletes the file. The running
// editor may be a copy of the program in another folder: the file goes where that copy reads.
class CHandOver {
public:
    enum class Result {
        Sent,
        FileFailed,     // the hand-over file could not be written in the program folder
        NoFrame,        // no frame of a running editor appeared in time
        NotHandedOver,  // the running editor, a copy in another folder, cannot be given the file
    };

    // The hand-over file and the frame class of the running editor.
    static constexpr wchar_t kFileName[] = L"コマンドライン.ini";
    static constexpr wchar_t kFrameClass[] = L"VINTREL";

    // folder: the folder of this program, ending with a backslash, where the file lies when
    // this program reads it.
    explicit CHandOver(std::wstring folder);

    // The program folder's hand-over.
    static CHandOver ForProgram();

    // The command line with every file name made absolute against the current folder, each
    // quoted; options stay as they are. A running editor has its own current folder, so a
    // relative name must be resolved by the process that received it.
    static std::wstring AbsoluteCommandLine(const std::wstring& commandLine);

    // The folder of the program that runs the window, ending with a backslash; empty when it
    // cannot be told.
    static std::wstring ProgramFolderOf(HWND window);

    // Second instance: writes, sends and deletes under the hand-over mutex, so that
    // simultaneous second starts never overwrite or delete each other's file. Reports a
    // failure in a message box, except NotHandedOver: the caller opens the files itself.
    Result Send(const std::wstring& commandLine);

    // First instance: the text of the hand-over file; false (after a message box) when it
    // cannot be read.
    bool Read(std::wstring& text) const;

    const std::wstring& Path() const { return path_; }

    // Serialises the second starts; a test gives its own name.
    std::wstring mutexName = L"Mutex_tarvel_0.13_コマンドライン";
    std::wstring frameClass = kFrameClass;
    // How long a second instance looks for the frame of a first instance that is still
    // starting: attempts, and the pause between them.
    int findAttempts = 50;
    DWORD findPauseMs = 100;
    // Where the frame found reads the file, ending with a backslash; empty: beside the program
    // that runs the frame. A test's stand-in frame names its own folder.
    std::wstring readerFolder;

private:
    static bool WriteFile(const std::wstring& path, const std::wstring& text);
    HWND FindFrame() const;
    void ShowFileError() const;

    std::wstring path_;
};
