// The structure of an AutoCAD DXF drawing, checked before the drawing is handed to a reader
// that trusts it (GDAL's DXF reader loops for ever on some damaged files, for one on a line
// that ends in a carriage return followed by a NUL byte or by the end of the file).
//
// An ASCII DXF is a list of pairs of lines: a group code (a whole number from 0 to 1071, with
// blanks around it if the writer likes) and its value. Its lines end in LF or CR LF; a UTF-8
// byte-order mark may stand before the first. Group 0 with SECTION opens a section, whose name
// (group 2) follows; ENDSEC closes it; EOF, outside any section, ends the drawing. Outside a
// section only a section, EOF or a comment (group 999) stands. The keywords compare as the
// readers compare them: ignoring case, blanks included. The bytes after EOF are no part of
// the drawing but are read by a reader that lost its way in a damaged one: they too hold no
// NUL byte and no carriage return without a line feed.
// A binary DXF is known by its sentinel.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace korvane::dxfstructure {

// The bytes that open a binary DXF.
inline constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};
// The UTF-8 byte-order mark that may stand before the first line.
inline constexpr std::string_view kByteOrderMark{"\xEF\xBB\xBF"};

// Why the drawing cannot be read, in words that name the line ("it is damaged at line 8:
// ..."), or "it is a binary DXF ..."; empty when its structure is sound.
std::string StructureFault(std::istream& drawing);

}  // namespace korvane::dxfstructure
