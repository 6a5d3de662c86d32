#pragma once

#include <windows.h>

#include <string>

#include "win/CPropertyPage.h"
#include "win/ControlFont.h"

struct CSignTable;

// What the signature and macro-registration pages share: 50 entries of "署名.ini" listed by
// number and title, an entry's title and content edited in two fields, and 登録 and 削除,
// which write the entry to the file at once. OK and Cancel of the sheet only let the page's
// font go.
class CDlgFmtSignPage : public CPropertyPage {
public:
    static constexpr int kEntries = 50;
    static constexpr int kTitleChars = 79;

    // The control ids of a page, in the order list, title, content, 登録, 削除.
    struct Controls {
        int list;
        int title;
        int content;
        int registerButton;
        int deleteButton;
    };

protected:
    CDlgFmtSignPage(HINSTANCE instance, const wchar_t* templateName, const wchar_t* title, CSignTable& table,
                    int firstEntry, const Controls& controls, int contentChars);

    // The content field's text for a stored content, and the stored content for a typed one.
    virtual std::wstring ShownContent(const wchar_t* stored) const = 0;
    virtual std::wstring StoredContent(const std::wstring& typed) const = 0;

    void OnInit(HWND dialog);
    // Handles the list, 登録 and 削除; false for other controls.
    bool OnCommand(int id);
    // Carries out PSN_APPLY and PSN_RESET; true for those two.
    bool OnSheetNote(LPARAM lParam);

    CSignTable& table;

private:
    void FillList(int selected);
    void ShowEntry(int item);
    void OnRegister();
    void OnDelete();
    std::wstring FieldText(int id, int maxChars) const;
    void WriteKey(const wchar_t* format, int entry, const wchar_t* value) const;
    void ReleaseFont();

    int firstEntry_;
    Controls controls_;
    int contentChars_;
    int shownItem_ = -1;
    CFontHandle font_;
};
