#pragma once

#include <windows.h>

#include <memory>
#include <new>

#include "win/CPropertySheet.h"
#include "win/CWnd.h"

// The record that the pages of a settings sheet edit, as it stood when the sheet began its run.
// Cancel puts it back, so that the sheet undoes only what was done in it: what the program
// changed in the record since the file was last written (a file history, the side panel's
// width) stays, which reading the file back would lose.
//
// Every page over the record calls Keep as it is made; the first page of a run keeps a copy,
// the pages made later in the same run keep nothing.
template <class Record>
class COpenedRecord {
public:
    void Keep(HWND page, const Record* record)
    {
        if (!record) {
            return;
        }
        const int run = RunOf(page);
        if (copy_ && run != 0 && run == run_ && record == record_) {
            return;
        }
        try {
            if (!copy_) {
                copy_ = std::make_unique<Record>(*record);
            } else {
                *copy_ = *record;
            }
        } catch (const std::bad_alloc&) {
            // Without a copy, Cancel leaves the record as the pages left it.
            copy_.reset();
            return;
        }
        run_ = run;
        record_ = record;
    }

    // Puts the record back as the run found it; false when no copy of it was kept in the run
    // of page.
    bool Restore(HWND page, Record* record) const
    {
        if (!copy_ || !record || record != record_ || RunOf(page) != run_) {
            return false;
        }
        *record = *copy_;
        return true;
    }

private:
    // The run of the sheet the page sits in; 0 for a page outside a sheet of the program.
    static int RunOf(HWND page)
    {
        const auto* sheet = dynamic_cast<const CPropertySheet*>(CWnd::FromHandle(::GetParent(page)));
        return sheet ? sheet->RunNumber() : 0;
    }

    std::unique_ptr<Record> copy_;
    const Record* record_ = nullptr;
    int run_ = -1;
};
