#pragma once

#include "resources/resource.h"
#include "settings_ui/CDlgFmtPage.h"
#include "settings_ui/CPageDictSlots.h"
#include "win/ControlFont.h"

// "単語補完": switches word completion and its automatic start on, chooses the three dictionaries
// and the three automatic-registration files and the extra word characters. OK checks the
// dictionaries in use after the record has been written.
class CDlgFmt13 : public CDlgFmtPage {
public:
    explicit CDlgFmt13(HINSTANCE instance);

private:
    void OnInitPage() override;
    // The font of the boxes goes with the sheet; after OK the dictionaries are checked.
    void AfterSheetEnd(bool applied) override;
    void OnCommand(int id) override;
    void EnableControls(bool enable);
    void OnWordChars();
    void ChooseDictionary();
    void ChooseAutoFile();
    // After OK: the first dictionary in use that does not read is reported.
    void CheckDictionaries();

    CPageDictSlots dictionaries_{IDC_FMT_COMPLETION_DICT_SLOT, IDC_FMT_COMPLETION_DICT_PATH};
    CPageDictSlots autoFiles_{IDC_FMT_COMPLETION_AUTO_SLOT, IDC_FMT_COMPLETION_AUTO_PATH};
    CFontHandle font_;
};

// Reads a completion dictionary as completion does: records of a decimal word kind and a word,
// separated by white space, in the Japanese code page. 1 when every record reads to the end of
// the file, 0 when the file cannot be read or a kind is no number.
int CheckDictionaryFile(const wchar_t* path);
