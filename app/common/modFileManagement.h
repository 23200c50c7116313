// File and text services that every reader, writer and folder operation of the program uses:
// existence tests that ignore the case of a file name, copying and concatenating files,
// copying a folder, path parts, fixed-width text, line counts and the line tokenizers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/commonstate.h"

namespace korvane::modFileManagement {

// The two texts are equal when the case of their letters is ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// The file a path names: the path itself when it is a visible regular file, else the first
// visible regular file of its folder whose name equals the path's name ignoring case, else the
// path unchanged. Names beginning with "." are hidden.
std::filesystem::path ResolveFileName(const std::filesystem::path& path);
// True when a visible regular file of that name exists, its name compared ignoring case;
// false for a folder, a hidden file and on any failure.
bool FileExists(const std::filesystem::path& path);
// True when a name taken from a file can name a file of the model folder: it holds no path
// separator ("/" or "\\") and no "..", so that it cannot reach outside the folder.
bool IsPlainFileName(std::string_view name);
// True when the folder exists; false for an empty path and on any failure.
bool DirectoryExists(const std::filesystem::path& path);
// The visible regular files of a folder (no hidden files, no sub-folders), by name; ec is set
// when the folder cannot be listed.
std::vector<std::filesystem::path> VisibleFiles(const std::filesystem::path& folder, std::error_code& ec);

// The numbers by which the program reports a failed file operation, and their texts ("Disk
// Full", "Permission denied", "Disk Not Ready", "Path Not found"; other failures 0 and "").
enum FileError : int { kDiskFull = 61, kPermissionDenied = 70, kDiskNotReady = 71, kPathNotFound = 76 };
int FileErrorNumber(const std::error_code& ec);
std::string FileErrorText(int number);

// Copies source to target, replacing it. A missing source, or a copy that fails, shows its
// message and gives false; a target equal to the source ignoring case copies nothing and gives
// true. Callers stop on false.
bool CopyFile(const CommonState& st, const std::filesystem::path& source,
              const std::filesystem::path& target);
// Writes the lines of first and then of second into target (which may be first). False when
// either is missing (target untouched) or a step fails (with its message).
// Every file these write replaces the earlier one whole (platform/wholefile.h): a failure
// leaves it as it was, and its message names the file and the reason.
bool ConcatenateFiles(const CommonState& st, const std::filesystem::path& first,
                      const std::filesystem::path& second, const std::filesystem::path& target);
// Copies the visible regular files of the source folder into the target folder, replacing
// files of the same name, with the progress window. On a failure shows "Cannot Copy File(s)!"
// with the kind of failure and gives false; the files already copied stay.
bool CopyDirectory(const CommonState& st, const std::filesystem::path& source,
                   const std::filesystem::path& target);

// The last three characters of the name after trailing blanks are removed ("fwl").
std::string FileExtension(std::string_view name);
// The folder of an existing file.
std::filesystem::path FileFolder(const std::filesystem::path& path);

// The text padded with blanks to width, after it when leftAlign, else before it; a text of
// width characters or more unchanged.
std::string PadString(std::string_view text, int width, bool leftAlign);
// The text cut or padded with blanks to exactly width characters.
std::string FitText(std::string_view text, int width);
// The number of lines of a text file (a last line without a line end counts); 0 when missing.
int CountFileLines(const std::filesystem::path& path);

// Cuts a line into words at the delimiter, after blanks (and a CR or LF) at both ends of the
// line are removed. Without keepEmpty runs of delimiters act as one and empty words vanish;
// with it empty fields keep their place. `words` is replaced; it always holds two empty words
// past the last one, so a reader may look beyond it. Returns the word count.
int TokenizeLine(std::string_view line, char delimiter, std::vector<std::string>& words,
                 bool keepEmpty = false);
// The same with the words as views of the line, valid while the line's text is: a reader that
// holds its whole text cuts its lines without copying a word.
int TokenizeLine(std::string_view line, char delimiter, std::vector<std::string_view>& words,
                 bool keepEmpty = false);
// The word without its quote characters, and how many it had (quoteCount); parts of a word
// with quotes inside are joined by joiner.
std::string StripQuotes(std::string_view word, char quote, std::string_view joiner, int& quoteCount);
// Cuts a line into fields like TokenizeLine: a field that begins with the quote runs to its
// closing quote, delimiters included, and two quotes inside it stand for one (the comma-
// separated form that spreadsheet programs write). A quote never closed keeps the rest of the
// line as its field. `fields` (one empty entry past the last) is replaced when there is any
// field. Returns the field count.
int TokenizeQuotedLine(std::string_view line, char delimiter, std::vector<std::string>& fields,
                       char quote, bool keepEmpty = false);


}  // namespace korvane::modFileManagement
