#include "core/JisConversion.h"

#include <bitset>
#include <cstdint>
#include <type_traits>

#include "core/CShiftJisCodes.h"

namespace {

constexpr unsigned char kEsc = 0x1B;
// "・" in Shift_JIS: what code page 932 itself gives for a double byte it cannot decode.
constexpr unsigned char kBadLead = 0x81;
constexpr unsigned char kBadTrail = 0x45;
constexpr unsigned char kUnmappable = '?';

bool InRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

bool IsShiftJisLead(unsigned char byte)
{
    return InRange(byte, 0x81, 0x9F) || InRange(byte, 0xE0, 0xFC);
}

bool IsShiftJisTrail(unsigned char byte)
{
    return InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xFC);
}

bool IsHalfWidthKatakana(unsigned char byte)
{
    return InRange(byte, 0xA1, 0xDF);
}

// Code page 932 writes the IBM extensions (leads 0xFA-0xFC) for characters that it also
// holds as NEC-selected IBM extensions (leads 0xED-0xEE, JIS rows 89 to 92). Only the latter
// have a JIS form, so the IBM codes are mapped to them; the table is taken from what the
// table of code page 932 says the converter writes for each NEC-selected code.
class CIbmExtensionTable {
public:
    CIbmExtensionTable()
    {
        const CShiftJisCodes& codes = CShiftJisCodes::Get();
        for (unsigned lead = 0xED; lead <= 0xEE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const uint16_t ibm = codes.WrittenAs(static_cast<unsigned char>(lead),
                                                     static_cast<unsigned char>(trail));
                if (ibm != CShiftJisCodes::kNoCode && InRange(static_cast<unsigned char>(ibm >> 8), 0xFA, 0xFC)) {
                    codes_[((ibm >> 8) - 0xFA) * 256 + (ibm & 0xFF)] = static_cast<uint16_t>(lead << 8 | trail);
                }
            }
        }
    }

    // The NEC-selected code for an IBM extension code, or 0.
    uint16_t NecCode(unsigned char lead, unsigned char trail) const
    {
        return InRange(lead, 0xFA, 0xFC) ? codes_[(lead - 0xFA) * 256 + trail] : 0;
    }

private:
    uint16_t codes_[3 * 256] = {};
};

const CIbmExtensionTable& IbmExtensions()
{
    static const CIbmExtensionTable table;
    return table;
}

struct JisPair {
    unsigned char row;   // 0x21-0x7E
    unsigned char cell;  // 0x21-0x7E
};

// The JIS X 0208 form of a Shift_JIS pair; row 0 when it has none.
JisPair ShiftJisToJisPair(unsigned char lead, unsigned char trail)
{
    if (lead >= 0xF0) {
        const uint16_t nec = IbmExtensions().NecCode(lead, trail);
        if (nec == 0) {
            return {0, 0};
        }
        lead = static_cast<unsigned char>(nec >> 8);
        trail = static_cast<unsigned char>(nec & 0xFF);
    }
    const unsigned offset = (lead >= 0xE0 ? lead - 0x40 : lead) - 0x81u;
    unsigned row = offset * 2 + 0x21;
    unsigned cell = 0;
    if (trail >= 0x9F) {
        row += 1;
        cell = trail - 0x7Eu;
    } else {
        cell = trail - (trail >= 0x80 ? 0x20u : 0x1Fu);
    }
    return {static_cast<unsigned char>(row), static_cast<unsigned char>(cell)};
}

template <class Emit>
void EmitShiftJisPair(unsigned char row, unsigned char cell, Emit& emit)
{
    unsigned lead = ((row - 0x21u) >> 1) + 0x81;
    if (lead > 0x9F) {
        lead += 0x40;
    }
    unsigned trail = 0;
    if (row & 1) {
        trail = cell + 0x1Fu;
        if (trail >= 0x7F) {
            trail += 1;
        }
    } else {
        trail = cell + 0x7Eu;
    }
    emit(static_cast<unsigned char>(lead));
    emit(static_cast<unsigned char>(trail));
}

// Hands the character of one Shift_JIS byte to the target form, or of a lead byte and a
// trail byte.
template <class Form>
void FormSingle(unsigned char byte, Form& form)
{
    if (byte < 0x80) {
        form.Ascii(byte);
    } else if (IsHalfWidthKatakana(byte)) {
        form.Katakana(byte);
    } else {
        form.Ascii(kUnmappable);
    }
}

template <class Form>
void FormPair(unsigned char lead, unsigned char trail, Form& form)
{
    const JisPair pair = ShiftJisToJisPair(lead, trail);
    if (pair.row != 0) {
        form.Kanji(pair);
    } else {
        form.Ascii(kUnmappable);
    }
}

// Walks Shift_JIS bytes and hands each character to the target form.
template <class Form>
void WalkShiftJis(const unsigned char* sjis, size_t length, Form& form)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = sjis[i];
        if (IsShiftJisLead(byte) && i + 1 < length && IsShiftJisTrail(sjis[i + 1])) {
            FormPair(byte, sjis[i + 1], form);
            i += 2;
        } else {
            FormSingle(byte, form);
            ++i;
        }
    }
    form.End();
}

template <class Emit>
class CJisForm {
public:
    explicit CJisForm(Emit& emit) : emit_(emit) {}

    void Ascii(unsigned char byte)
    {
        Shift(Mode::Ascii, '(', 'B');
        emit_(byte);
    }
    void Katakana(unsigned char byte)
    {
        Shift(Mode::Katakana, '(', 'I');
        emit_(static_cast<unsigned char>(byte - 0x80));
    }
    void Kanji(JisPair pair)
    {
        Shift(Mode::Kanji, '$', 'B');
        emit_(pair.row);
        emit_(pair.cell);
    }
    // A text ends in ASCII.
    void End() { Shift(Mode::Ascii, '(', 'B'); }

private:
    enum class Mode { Ascii, Kanji, Katakana };

    void Shift(Mode mode, unsigned char set, unsigned char final)
    {
        if (mode_ != mode) {
            emit_(kEsc);
            emit_(set);
            emit_(final);
            mode_ = mode;
        }
    }

    Emit& emit_;
    Mode mode_ = Mode::Ascii;
};

template <class Emit>
class CEucForm {
public:
    explicit CEucForm(Emit& emit) : emit_(emit) {}

    void Ascii(unsigned char byte) { emit_(byte); }
    void Katakana(unsigned char byte)
    {
        emit_(0x8E);
        emit_(byte);
    }
    void Kanji(JisPair pair)
    {
        emit_(static_cast<unsigned char>(pair.row | 0x80));
        emit_(static_cast<unsigned char>(pair.cell | 0x80));
    }
    void End() {}

private:
    Emit& emit_;
};

enum class JisMode { Ascii, Kanji, Katakana, Supplementary };

// Length of a known escape sequence at jis[i] (0 when none) and the mode it selects.
size_t ReadEscape(const unsigned char* jis, size_t length, size_t i, JisMode& mode)
{
    auto at = [&](size_t k) -> int { return i + k < length ? jis[i + k] : -1; };
    if (at(1) == '(') {
        switch (at(2)) {
        case 'B':
        case 'J':
            mode = JisMode::Ascii;
            return 3;
        case 'I':
            mode = JisMode::Katakana;
            return 3;
        default:
            return 0;
        }
    }
    if (at(1) == '$') {
        switch (at(2)) {
        case '@':
        case 'B':
            mode = JisMode::Kanji;
            return 3;
        case 'D':
            mode = JisMode::Supplementary;
            return 3;
        case '(':
            if (at(3) == '@' || at(3) == 'B') {
                mode = JisMode::Kanji;
                return 4;
            }
            if (at(3) == 'D') {
                mode = JisMode::Supplementary;
                return 4;
            }
            return 0;
        default:
            return 0;
        }
    }
    return 0;
}

bool IsJisByte(unsigned char byte)
{
    return InRange(byte, 0x21, 0x7E);
}

template <class Emit>
void WalkJis(const unsigned char* jis, size_t length, Emit& emit)
{
    JisMode mode = JisMode::Ascii;
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = jis[i];
        if (byte == kEsc) {
            const size_t escape = ReadEscape(jis, length, i, mode);
            if (escape != 0) {
                i += escape;
                continue;
            }
        }
        if (byte >= 0x80) {
            // Some files carry half-width katakana as 8-bit bytes.
            if (IsHalfWidthKatakana(byte)) {
                emit(byte);
            } else {
                emit.Malformed();
            }
            ++i;
            continue;
        }
        // Control bytes and blanks keep their meaning in every mode: many files end their
        // lines without shifting back to ASCII.
        if (byte <= 0x20 || byte == 0x7F || mode == JisMode::Ascii) {
            emit(byte);
            ++i;
            continue;
        }
        if (mode == JisMode::Katakana) {
            if (byte <= 0x5F) {
                emit(static_cast<unsigned char>(byte + 0x80));
            } else {
                emit.Malformed();
            }
            ++i;
            continue;
        }
        if (i + 1 < length && IsJisByte(jis[i + 1])) {
            if (mode == JisMode::Kanji) {
                EmitShiftJisPair(byte, jis[i + 1], emit);
            } else {
                emit.Malformed();
            }
            i += 2;
        } else {
            emit.Malformed();
            ++i;
        }
    }
}

bool IsEucByte(unsigned char byte)
{
    return InRange(byte, 0xA1, 0xFE);
}

template <class Emit>
void WalkEuc(const unsigned char* euc, size_t length, Emit& emit)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = euc[i];
        if (byte < 0x80) {
            emit(byte);
            ++i;
        } else if (byte == 0x8E && i + 1 < length && IsHalfWidthKatakana(euc[i + 1])) {
            emit(euc[i + 1]);
            i += 2;
        } else if (byte == 0x8F && i + 2 < length && IsEucByte(euc[i + 1]) && IsEucByte(euc[i + 2])) {
            emit.Malformed();  // JIS X 0212 has no Shift_JIS form
            i += 3;
        } else if (IsEucByte(byte) && i + 1 < length && IsEucByte(euc[i + 1])) {
            EmitShiftJisPair(static_cast<unsigned char>(byte & 0x7F), static_cast<unsigned char>(euc[i + 1] & 0x7F),
                             emit);
            i += 2;
        } else {
            emit.Malformed();
            ++i;
        }
    }
}

// The emitters of the JIS and EUC-JP walkers take each Shift_JIS byte made and each
// malformed sequence, which becomes "・" in the text.
struct CountingEmit {
    size_t count = 0;
    void operator()(unsigned char) { ++count; }
    void Malformed() { count += 2; }
};

struct WritingEmit {
    unsigned char* out;
    void operator()(unsigned char byte) { *out++ = byte; }
    void Malformed()
    {
        *out++ = kBadLead;
        *out++ = kBadTrail;
    }
};

// Follows the Shift_JIS bytes made and notes whether each is a character of code page 932.
class CheckingEmit {
public:
    void operator()(unsigned char byte)
    {
        if (lead_ != 0) {
            clean_ = clean_ && codes_.DefinesPair(lead_, byte);
            lead_ = 0;
        } else if (CShiftJisCodes::IsLead(byte)) {
            lead_ = byte;
        } else {
            clean_ = clean_ && codes_.DefinesByte(byte);
        }
    }
    void Malformed() { clean_ = false; }
    bool Clean() const { return clean_ && lead_ == 0; }

private:
    const CShiftJisCodes& codes_ = CShiftJisCodes::Get();
    unsigned char lead_ = 0;
    bool clean_ = true;
};

// Compares the bytes a form makes with the bytes of the file, one after the other.
class ComparingEmit {
public:
    ComparingEmit(const unsigned char* bytes, size_t length) : bytes_(bytes), length_(length) {}
    void operator()(unsigned char byte)
    {
        same_ = same_ && at_ < length_ && bytes_[at_] == byte;
        ++at_;
    }
    bool Same() const { return same_ && at_ == length_; }

private:
    const unsigned char* bytes_;
    size_t length_;
    size_t at_ = 0;
    bool same_ = true;
};

// Which Shift_JIS pairs come back as the same JIS X 0208 code when the text is written in
// JIS or EUC-JP: those whose character code page 932 writes in that very pair, or in the IBM
// code that the writer turns back into it. Learnt once from the table of code page 932.
class CJisSamePairs {
public:
    CJisSamePairs()
    {
        const CShiftJisCodes& codes = CShiftJisCodes::Get();
        for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const auto l = static_cast<unsigned char>(lead);
                const auto t = static_cast<unsigned char>(trail);
                if (!IsShiftJisLead(l) || !IsShiftJisTrail(t) || !codes.DefinesPair(l, t)) {
                    continue;
                }
                const uint16_t back = codes.WrittenAs(l, t);
                if (back == CShiftJisCodes::kNoCode || back < 0x100) {
                    continue;
                }
                const JisPair read = ShiftJisToJisPair(l, t);
                const JisPair written = ShiftJisToJisPair(static_cast<unsigned char>(back >> 8),
                                                          static_cast<unsigned char>(back & 0xFF));
                same_[lead << 8 | trail] = read.row != 0 && read.row == written.row && read.cell == written.cell;
            }
        }
    }

    bool Same(unsigned char lead, unsigned char trail) const { return same_[static_cast<size_t>(lead << 8 | trail)]; }

private:
    std::bitset<0x10000> same_;
};

const CJisSamePairs& JisSamePairs()
{
    static const CJisSamePairs pairs;
    return pairs;
}

// A form that writes nothing: EUC-JP has no shifts, so its bytes come back whenever every
// character does.
struct CodesOnlyForm {
    void Ascii(unsigned char) {}
    void Katakana(unsigned char) {}
    void Kanji(JisPair) {}
    void End() {}
};

// Follows the Shift_JIS bytes that reading a JIS or EUC-JP file makes and tells whether each
// character is written back in the code it was read from (and so is one that code page 932
// defines); the characters go on to the file's own form (JIS: the writer's shifts, compared
// with the file's bytes).
template <class Form>
class WriteBackEmit {
public:
    explicit WriteBackEmit(Form& form) : form_(form) {}

    void operator()(unsigned char byte)
    {
        if (lead_ != 0) {
            if (samePairs_.Same(lead_, byte)) {
                if constexpr (!std::is_same_v<Form, CodesOnlyForm>) {
                    form_.Kanji(ShiftJisToJisPair(lead_, byte));
                }
            } else {
                differs_ = true;
            }
            lead_ = 0;
        } else if (CShiftJisCodes::IsLead(byte)) {
            lead_ = byte;
        } else if (codes_.WrittenAs(byte) == byte) {
            FormSingle(byte, form_);
        } else {
            differs_ = true;
        }
    }
    void Malformed() { differs_ = true; }
    // Whether every character comes back in its code; the form has then seen them all.
    bool Same()
    {
        form_.End();
        return !differs_ && lead_ == 0;
    }

private:
    const CShiftJisCodes& codes_ = CShiftJisCodes::Get();
    const CJisSamePairs& samePairs_ = JisSamePairs();
    Form& form_;
    unsigned char lead_ = 0;
    bool differs_ = false;
};

}  // namespace

size_t ShiftJisToJisLength(const unsigned char* sjis, size_t length)
{
    CountingEmit emit;
    CJisForm<CountingEmit> form(emit);
    WalkShiftJis(sjis, length, form);
    return emit.count;
}

void ShiftJisToJis(const unsigned char* sjis, size_t length, unsigned char* out)
{
    WritingEmit emit{out};
    CJisForm<WritingEmit> form(emit);
    WalkShiftJis(sjis, length, form);
}

size_t JisToShiftJisLength(const unsigned char* jis, size_t length)
{
    CountingEmit emit;
    WalkJis(jis, length, emit);
    return emit.count;
}

void JisToShiftJis(const unsigned char* jis, size_t length, unsigned char* out)
{
    WritingEmit emit{out};
    WalkJis(jis, length, emit);
}

size_t ShiftJisToEucLength(const unsigned char* sjis, size_t length)
{
    CountingEmit emit;
    CEucForm<CountingEmit> form(emit);
    WalkShiftJis(sjis, length, form);
    return emit.count;
}

void ShiftJisToEuc(const unsigned char* sjis, size_t length, unsigned char* out)
{
    WritingEmit emit{out};
    CEucForm<WritingEmit> form(emit);
    WalkShiftJis(sjis, length, form);
}

size_t EucToShiftJisLength(const unsigned char* euc, size_t length)
{
    CountingEmit emit;
    WalkEuc(euc, length, emit);
    return emit.count;
}

void EucToShiftJis(const unsigned char* euc, size_t length, unsigned char* out)
{
    WritingEmit emit{out};
    WalkEuc(euc, length, emit);
}

bool JisDecodesWithoutLoss(const unsigned char* jis, size_t length)
{
    CheckingEmit emit;
    WalkJis(jis, length, emit);
    return emit.Clean();
}

bool EucDecodesWithoutLoss(const unsigned char* euc, size_t length)
{
    CheckingEmit emit;
    WalkEuc(euc, length, emit);
    return emit.Clean();
}

bool JisWritesBackSame(const unsigned char* jis, size_t length)
{
    ComparingEmit compare(jis, length);
    CJisForm<ComparingEmit> form(compare);
    WriteBackEmit<CJisForm<ComparingEmit>> emit(form);
    WalkJis(jis, length, emit);
    return emit.Same() && compare.Same();
}

bool EucWritesBackSame(const unsigned char* euc, size_t length)
{
    CodesOnlyForm form;
    WriteBackEmit<CodesOnlyForm> emit(form);
    WalkEuc(euc, length, emit);
    return emit.Same();
}
