#include "macro/CMacRec.h"

#include <string>

#include "macro/CMacComp.h"
#include "macro/CMacRun.h"

namespace {

constexpr uint16_t kWriteChars = 173;
constexpr uint16_t kWrite = 174;
constexpr uint16_t kTab = 176;
constexpr uint16_t kSelectLines = 197;
constexpr uint16_t kPageSetup = 204;
constexpr uint16_t kPrinter = 206;
constexpr uint16_t kSpacesToTabs = 218;
constexpr uint16_t kStamp = 220;
constexpr uint16_t kGoLine = 239;
constexpr uint16_t kSign = 243;
constexpr uint16_t kNumberConstant = 255;
constexpr uint16_t kStringConstant = 257;

// The built-ins without arguments that a recorded command becomes: {command id, token}.
struct PlainBuiltIn {
    uint32_t command;
    uint16_t token;
};
constexpr PlainBuiltIn kPlainBuiltIns[] = {
    {10003, 175}, {10208, 177}, {10209, 178}, {10005, 179}, {10006, 180}, {10007, 181}, {10008, 182},
    {10009, 183}, {10010, 184}, {10011, 185}, {10012, 186}, {10013, 187}, {10014, 188}, {10015, 189},
    {10016, 190}, {10017, 191}, {10018, 192}, {10019, 193}, {10020, 194}, {10021, 195}, {10022, 196},
    {10024, 198}, {10025, 199}, {10026, 200}, {10027, 201}, {10028, 202}, {10030, 203}, {10140, 205},
    {10201, 207}, {10202, 208}, {10203, 209}, {10204, 210}, {10205, 211}, {10206, 212}, {10207, 213},
    {10210, 214}, {10211, 215}, {10212, 216}, {10213, 217}, {10215, 219}, {10217, 221}, {10218, 222},
    {10219, 223}, {10220, 224}, {10221, 225}, {10222, 226}, {10223, 227}, {10224, 228}, {10225, 229},
    {10226, 230}, {10308, 236}, {10312, 240}, {10313, 241}, {10351, 242},
};

uint16_t PlainTokenOf(uint32_t command)
{
    for (const PlainBuiltIn& builtIn : kPlainBuiltIns) {
        if (builtIn.command == command) {
            return builtIn.token;
        }
    }
    return 0;
}

// The search and replace commands: their built-in and how many of texts 0 to 2 they take;
// all take numbers 0 to 5, the date list 0 to 6.
struct SearchBuiltIn {
    uint32_t command;
    uint16_t token;
    int texts;
    int numbers;
};
constexpr SearchBuiltIn kSearchBuiltIns[] = {
    {10303, 231, 1, 6}, {10304, 232, 1, 6}, {10305, 233, 2, 6}, {10306, 234, 2, 6},
    {10307, 235, 2, 6}, {10309, 237, 3, 6}, {10310, 238, 2, 7},
};

}  // namespace

void CMacRec::StartOver()
{
    lastCommand = 0;
    pendingChars.Resize(0);
}

void CMacRec::Record(CMacComp& comp, CMacRun& run, uint32_t command, wchar_t character, const wchar_t* text)
{
    if (command == kTypedCharCommand) {
        const wchar_t unit[2] = {character, L'\0'};
        pendingChars.Append(unit);
        lastCommand = kTypedCharCommand;
        if (pendingChars.Length() < kMaxPendingChars) {
            return;
        }
        WritePendingChars(comp, run);
    } else {
        if (lastCommand == kTypedCharCommand) {
            WritePendingChars(comp, run);
            comp.EndLine();
        }
        lastCommand = command;
        WriteCommand(comp, run, command, text ? text : L"");
    }
    comp.EndLine();
    for (int& number : recordedNumbers) {
        number = 0;
    }
    for (BasicString<wchar_t>& recorded : recordedTexts) {
        recorded.Resize(0);
    }
}

void CMacRec::WritePendingChars(CMacComp& comp, CMacRun& run)
{
    comp.Write(kWriteChars);
    comp.Write(kStringConstant);
    comp.Write(static_cast<uint16_t>(run.AddString(std::wstring(pendingChars.c_str(), pendingChars.Length()))));
    pendingChars.Resize(0);
}

void CMacRec::WriteNumbers(CMacComp& comp, CMacRun& run, int count)
{
    for (int i = 0; i < count; ++i) {
        comp.Write(kNumberConstant);
        comp.Write(static_cast<uint16_t>(run.AddNumber(recordedNumbers[i])));
    }
}

void CMacRec::WriteCommand(CMacComp& comp, CMacRun& run, uint32_t command, const wchar_t* text)
{
    if (const uint16_t token = PlainTokenOf(command)) {
        comp.Write(token);
        return;
    }
    for (const SearchBuiltIn& search : kSearchBuiltIns) {
        if (search.command != command) {
            continue;
        }
        // The built-in, each text and the numbers are statements of their own, as the
        // compiler makes them of a built-in with argument lines.
        comp.Write(search.token);
        for (int i = 0; i < search.texts; ++i) {
            comp.EndLine();
            comp.Write(kStringConstant);
            const BasicString<wchar_t>& recorded = recordedTexts[i];
            comp.Write(static_cast<uint16_t>(run.AddString(std::wstring(recorded.c_str(), recorded.Length()))));
        }
        comp.EndLine();
        WriteNumbers(comp, run, search.numbers);
        return;
    }
    switch (command) {
    case 10002:
    case 10216:
        comp.Write(command == 10002 ? kWrite : kStamp);
        comp.Write(kStringConstant);
        comp.Write(static_cast<uint16_t>(run.AddString(text)));
        break;
    case 10004:
        comp.Write(kTab);
        break;
    case 10023:
        comp.Write(kSelectLines);
        WriteNumbers(comp, run, 3);
        break;
    case 10139:
        comp.Write(kPageSetup);
        WriteNumbers(comp, run, 4);
        break;
    case 10141:
        comp.Write(kPrinter);
        break;
    case 10311:
        comp.Write(kGoLine);
        WriteNumbers(comp, run, 2);
        break;
    case 10214:
        comp.Write(kSpacesToTabs);
        WriteNumbers(comp, run, 1);
        break;
    case 10405:
        comp.Write(kSign);
        WriteNumbers(comp, run, 1);
        break;
    default:
        // A command without a built-in leaves an empty statement.
        break;
    }
}
