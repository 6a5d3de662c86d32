#include "macro/CMacDataFile.h"

#include <windows.h>

#include <vector>

#include "core/CAtomicFile.h"

namespace {

// The Japanese code page of data files.
constexpr UINT kDataCodePage = 932;

std::wstring FromDataCodePage(const std::string& bytes)
{
    if (bytes.empty()) {
        return std::wstring();
    }
    const int length = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(kDataCodePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) {
        ::MultiByteToWideChar(kDataCodePage, 0, bytes.data(), length, &text[0], units);
    }
    return text;
}

std::string ToDataCodePage(const std::wstring& text)
{
    if (text.empty()) {
        return std::string();
    }
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(kDataCodePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        ::WideCharToMultiByte(kDataCodePage, 0, text.data(), length, &bytes[0], size, nullptr, nullptr);
    }
    return bytes;
}

}  // namespace

CMacDataFile::CMacDataFile() = default;

CMacDataFile::~CMacDataFile()
{
    // A file still open when its owner goes was not closed by the macro: what it wrote is
    // kept, as an explicit close would keep it.
    Close();
}

bool CMacDataFile::IsOpen() const
{
    return file_ != nullptr || writer_ != nullptr;
}

bool CMacDataFile::OpenForReading(const std::wstring& path)
{
    Close();
    file_ = _wfopen(path.c_str(), L"rb");
    return file_ != nullptr;
}

bool CMacDataFile::OpenForWriting(const std::wstring& path)
{
    Close();
    auto writer = std::make_unique<CAtomicFile>();
    if (writer->Begin(path) != ERROR_SUCCESS) {
        return false;
    }
    writer_ = std::move(writer);
    writeFailed_ = false;
    return true;
}

void CMacDataFile::Abandon()
{
    writer_.reset();
    writeFailed_ = false;
}

bool CMacDataFile::Close()
{
    if (file_) {
        fclose(file_);
        file_ = nullptr;
    }
    if (!writer_) {
        return true;
    }
    const bool written = !writeFailed_ && writer_->Commit() == ERROR_SUCCESS;
    writer_.reset();
    writeFailed_ = false;
    return written;
}

std::wstring CMacDataFile::ReadLine()
{
    std::string bytes;
    if (!file_) {
        return std::wstring();
    }
    for (int c = fgetc(file_); c != EOF && c != '\n'; c = fgetc(file_)) {
        bytes.push_back(static_cast<char>(c));
    }
    // The line end is CR LF; a lone LF ends a line as well.
    if (!bytes.empty() && bytes.back() == '\r') {
        bytes.pop_back();
    }
    return FromDataCodePage(bytes);
}

bool CMacDataFile::Write(const std::wstring& text)
{
    if (!writer_) {
        return true;
    }
    if (writeFailed_) {
        return false;
    }
    std::wstring lines;
    for (const wchar_t unit : text) {
        if (unit == L'\n') {
            lines.push_back(L'\r');
        }
        lines.push_back(unit);
    }
    const std::string bytes = ToDataCodePage(lines);
    writeFailed_ = writer_->Write(bytes.data(), bytes.size()) != ERROR_SUCCESS;
    return !writeFailed_;
}

void CMacDataFile::Flush()
{
    // Each line reaches the temporary file as it is written; the whole file is flushed to the
    // disk before it takes the old file's place.
}
