// The line scanner of the input language and of the engine's other text inputs. A line is 256 characters (columns 1..256, a
// shorter text reads as blank-padded); the reading position is a 1-based column that each
// routine advances past what it reads, 257 meaning past the end of the line.
#pragma once

#include <string>
#include <string_view>

namespace tovel {

inline constexpr int kLineLength = 256;

// Character at a column; columns beyond the text are blanks.
char CharAt(std::string_view line, int position);
// True for a position past the end of the line (column 257 and on).
bool PastEnd(int position);
// Moves the position past blanks and tabs (to column 1 at least).
void SkipWhitespace(std::string_view line, int& position);
// True when the field ends at the position: a delimiter or the end of the line.
bool FieldEnds(std::string_view line, int position);
bool IsDigit(char c);

// An integer field. False when the field is missing, empty, holds a character other than a
// digit after its optional sign, or lies outside the 32-bit range (value then unusable).
bool PARSEINTEGER(std::string_view line, int& position, int& value);

// A real field (digits with an optional point, optional sign, optional exponent after d, D,
// e or E). The mark "&" gives true with endmark set and value unchanged. False when the
// field is missing or malformed, has no digit, or its value is not a finite number.
bool PARSEDOUBLE(std::string_view line, int& position, double& value, bool& endmark);

bool ISWHITESPACE(char c);  // blank and tab
bool ISDELIMITER(char c);   // blank, carriage return, comma, tab and line feed
char TOUPPER(char c);       // a..z to upper case, any other character unchanged

// Copies the first 100 characters of source into target (blank-padded): an element label.
void MAKEEQUAL(std::string_view source, std::string& target);

}  // namespace tovel
