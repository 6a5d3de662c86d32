#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "core/Encoding.h"

// Detection, decoding and encoding of one deterministic Japanese text of 64 MiB (as UTF-16)
// in each of the seven encodings. Speeds are bytes of the encoded file per second.
namespace {

constexpr size_t kTextUnits = size_t{32} << 20;
constexpr int kDetectRepeats = 20000;
const char* const kLabels[kEncodingCount] = {"Shift_JIS", "JIS", "EUC-JP", "UTF-16LE", "UTF-16BE", "UTF-8", "UTF-7"};

class CLcg {
public:
    uint32_t Next(uint32_t bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state_ >> 33) % bound);
    }

private:
    uint64_t state_ = 20260101;
};

const wchar_t kHiragana[] =
    L"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだでどばびぶべぼぱぴぷぺぽっゃゅょ";
const wchar_t kKatakana[] =
    L"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポッャュョー";
const wchar_t kKanji[] =
    L"日本語文字列漢字変換検索置換編集保存開閉印刷設定表示行列番号時間年月週曜朝昼夜春夏秋冬東西南北上下左右前後内外大小高低長短新古明暗強弱多少早遅読書話聞見言思考知学校会社電車道路駅空海山川森林花草木石金銀銅鉄髙﨑";
const wchar_t kHalfWidth[] = L"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟｰ｡｢｣､･";
const wchar_t kSymbols[] = L"、。・：；？！「」『』（）【】〒※★☆○●◎◇◆□■△▲▽▼→←↑↓①②③ⅠⅡⅢ㈱～－＼　";
const wchar_t kAscii[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-+=/()<>";

template <size_t N>
wchar_t Pick(CLcg& random, const wchar_t (&set)[N])
{
    return set[random.Next(N - 1)];
}

// Lines of mixed scripts, mostly hiragana and kanji as in ordinary prose, with all three line
// ends.
std::wstring MakeJapaneseText()
{
    CLcg random;
    std::wstring text;
    text.reserve(kTextUnits + 128);
    while (text.size() < kTextUnits) {
        const uint32_t lineLength = 10 + random.Next(70);
        for (uint32_t k = 0; k < lineLength; ++k) {
            const uint32_t roll = random.Next(100);
            if (roll < 45) {
                text += Pick(random, kHiragana);
            } else if (roll < 70) {
                text += Pick(random, kKanji);
            } else if (roll < 80) {
                text += Pick(random, kKatakana);
            } else if (roll < 85) {
                text += Pick(random, kHalfWidth);
            } else if (roll < 92) {
                text += Pick(random, kSymbols);
            } else {
                text += Pick(random, kAscii);
            }
        }
        const uint32_t end = random.Next(10);
        text += end < 7 ? L"\r\n" : end < 9 ? L"\n" : L"\r";
    }
    text.resize(kTextUnits);
    return text;
}

double MegabytesPerSecond(size_t bytes, double seconds)
{
    return seconds > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / seconds : 0.0;
}

void MeasureEncoding(const std::wstring& text, const CodePageRow& row)
{
    std::string bytes;
    const double encodeStart = BenchSeconds();
    const bool encoded = ConvertFromUnicode(row.codePage, text.data(), text.size(), bytes);
    const double encodeSeconds = BenchSeconds() - encodeStart;

    uint32_t detected = 0;
    const double detectStart = BenchSeconds();
    for (int k = 0; k < kDetectRepeats; ++k) {
        detected = DetectCodePage(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    const double detectMicroseconds = (BenchSeconds() - detectStart) * 1e6 / kDetectRepeats;

    std::wstring decoded;
    const double decodeStart = BenchSeconds();
    const bool decodedOk = ConvertToUnicode(row.codePage, bytes.data(), bytes.size(), decoded);
    const double decodeSeconds = BenchSeconds() - decodeStart;

    std::printf("%-9s %5u  %6.1f MiB  detect %7.3f us -> %5u  decode %7.1f MiB/s  encode %7.1f MiB/s  %s\n",
                kLabels[row.index], row.codePage, static_cast<double>(bytes.size()) / (1024.0 * 1024.0),
                detectMicroseconds, detected, MegabytesPerSecond(bytes.size(), decodeSeconds),
                MegabytesPerSecond(bytes.size(), encodeSeconds),
                encoded && decodedOk && decoded == text ? "round trip ok" : "ROUND TRIP FAILED");
    std::fflush(stdout);
}

void RunEncodingBench()
{
    const double start = BenchSeconds();
    const std::wstring text = MakeJapaneseText();
    std::printf("text: %zu UTF-16 units (%.1f MiB), made in %.2f s\n", text.size(),
                static_cast<double>(text.size() * sizeof(wchar_t)) / (1024.0 * 1024.0), BenchSeconds() - start);
    for (const CodePageRow& row : CodePageTable) {
        if (row.index < 0) {
            break;
        }
        MeasureEncoding(text, row);
    }
    std::printf("peak working set: %.1f MiB\n", static_cast<double>(BenchPeakMemory()) / (1024.0 * 1024.0));
}

const BenchRegistration kEncodingBench("encoding", RunEncodingBench);

}  // namespace
