// The text form of the numbers in every file the interactive program writes and reads.
#pragma once

#include <string>
#include <string_view>

namespace korvane::modCreateInput {

// A number as the model files carry it: at most 15 significant digits, "." as the decimal
// point, no leading blank, no zero before the point (".5", "-.25"), an exponent for very large
// and very small magnitudes ("1E+20", "2.5E-07"); integers with all their digits.
std::string NumToText(double value);
std::string NumToText(long long value);
inline std::string NumToText(int value) { return NumToText(static_cast<long long>(value)); }
// A number for the files other programs read (grids, world files, tables, BNA): the text of
// NumToText with the zero before a leading decimal point ("0.5", "-0.25"), which GDAL and
// spreadsheet readers expect.
std::string NumToOutsideText(double value);

// The value of a text that is a number (blanks around it, a sign, digits with one optional
// point, an optional exponent of E or e, a sign and digits); 0 for anything else, for a text
// that only begins with a number and for a number beyond the range of a double. Never fails.
double TextToNum(std::string_view text);
// True when TextToNum reads the text as a number (its value may be 0).
bool IsNumeric(std::string_view text);
// True when the text writes a number that is no finite double: NaN or an infinity spelled out
// ("nan", "-inf", "Infinity"), or a number beyond the range of the doubles ("1e999"), for all
// of which TextToNum gives 0. A number too small for the doubles reads as 0, which is finite.
bool NonFiniteNumber(std::string_view text);

}  // namespace korvane::modCreateInput
