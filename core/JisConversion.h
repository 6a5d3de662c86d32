#pragma once

#include <cstddef>

// ISO-2022-JP and EUC-JP as other forms of the Shift_JIS bytes of code page 932: the
// characters come from the platform's code page 932 and only their byte form is changed
// here, the same way on Windows and under Wine. The platform's own converters for 50220
// turn half-width katakana into full-width (and Wine's drop them on reading), so they
// cannot give a file back byte for byte.
//
// Each conversion has a Length function that measures its result and a function that
// writes exactly that many bytes to out.

// ISO-2022-JP as written: ESC "$B" for JIS X 0208, ESC "(I" for half-width katakana, ESC "(B"
// back to ASCII before every 7-bit byte and at the end. Characters with no JIS X 0208 form
// (user-defined area) become "?".
size_t ShiftJisToJisLength(const unsigned char* sjis, size_t length);
void ShiftJisToJis(const unsigned char* sjis, size_t length, unsigned char* out);

// Reads ESC "$@", "$B" (and "$(B", "$(@"), "(B", "(J", "(I", and 8-bit half-width katakana.
// JIS X 0212 characters and malformed bytes become "・".
size_t JisToShiftJisLength(const unsigned char* jis, size_t length);
void JisToShiftJis(const unsigned char* jis, size_t length, unsigned char* out);

// EUC-JP: JIS X 0208 in two bytes 0xA1-0xFE, half-width katakana after 0x8E.
size_t ShiftJisToEucLength(const unsigned char* sjis, size_t length);
void ShiftJisToEuc(const unsigned char* sjis, size_t length, unsigned char* out);

// JIS X 0212 (after 0x8F) and malformed bytes become "・".
size_t EucToShiftJisLength(const unsigned char* euc, size_t length);
void EucToShiftJis(const unsigned char* euc, size_t length, unsigned char* out);

// Whether JisToShiftJis or EucToShiftJis would put "・" in place of nothing and make only
// codes that code page 932 holds a character for, so that the text decoded from them can be
// written back in the same encoding.
bool JisDecodesWithoutLoss(const unsigned char* jis, size_t length);
bool EucDecodesWithoutLoss(const unsigned char* euc, size_t length);

// Whether the text decoded from these bytes, written back in the same encoding, gives the same
// bytes: nothing is lost, every character comes back in the code it was read from (the
// characters with two codes in code page 932 are written in one of them), and for ISO-2022-JP
// the text shifts where the writer shifts (ESC "$B" and ESC "(B" only, back to ASCII before
// every 7-bit byte and at the end).
bool JisWritesBackSame(const unsigned char* jis, size_t length);
bool EucWritesBackSame(const unsigned char* euc, size_t length);
