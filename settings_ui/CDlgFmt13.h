#pragma once

#include "settings_ui/CDlgFmtPage.h"
#include "settings_ui/CPageDictSlots.h"
#include "win/ControlFont.h"

// "単語補完": switches word completion and its automatic start on, chooses the three dictionaries
// and the three automatic-registration files and the extra word characters. OK checks the
// dictionaries in use after the record has been written.
class CDlgFmt13 : public CDlgFmtPage {
public:
    static constexpr int kUseId = 12201;
    static constexpr int kAutoId = 12202;
    static constexpr int kDictSlotId = 12203;
    static constexpr int kDictOpenId = 12204;
    static constexpr int kDictClearId = 12205;
    static constexpr int kDictPathId = 12206;
    static constexpr int kAutoSlotId = 12207;
    static constexpr int kAutoOpenId = 12208;
    static constexpr int kAutoClearId = 12209;
    static constexpr int kAutoPathId = 12210;
    static constexpr int kWordCharsId = 12211;

    explicit CDlgFmt13(HINSTANCE instance);
    INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    static CFmtSettings* record;

private:
    void OnInit();
    void OnCommand(int id);
    void EnableControls(bool enable);
    void OnWordChars();
    void ChooseDictionary();
    void ChooseAutoFile();
    // After OK: the first dictionary in use that does not read is reported.
    void CheckDictionaries();

    CPageDictSlots dictionaries_{kDictSlotId, kDictPathId};
    CPageDictSlots autoFiles_{kAutoSlotId, kAutoPathId};
    CFontHandle font_;
};

// Reads a completion dictionary as completion does: records of a decimal word kind and a word,
// separated by white space, in the Japanese code page. 1 when every record reads to the end of
// the file, 0 when the file cannot be read or a kind is no number.
int CheckDictionaryFile(const wchar_t* path);
