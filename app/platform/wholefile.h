// Files written whole or not at all. A file is written under a temporary name in its own folder,
// flushed to the disk and closed, every step checked, and only then renamed over its name: a
// full disk, a read-only folder or a kill during the writing leaves the earlier file as it was.
// A failure names the file and the reason in words a user understands.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::platform {

// Why a file could not be written (or read, for the source of a copy).
struct FileWriteError {
  std::filesystem::path file;
  std::error_code code;
  bool reading = false;       // the file could not be read
  bool readOnlyFile = false;  // the file itself is read-only (its folder may not be)
  bool earlierSave = false;   // the file of an earlier set, whose renames could not be finished

  // The reason in words: "the disk is full", "the folder is read-only", ...
  std::string Reason() const;
  // "The file <file> could not be written: <reason>."
  std::string Message() const;
};

// The reason of a failed file operation in words.
std::string FileFailureReason(const std::error_code& code, bool reading = false);

// The temporary name under which a file is written until it is whole: the name followed by
// ".KRVNwrite.tmp", in the file's folder (the ending makes it an output that cleaning removes).
std::filesystem::path TemporaryNameOf(const std::filesystem::path& file);

// Writes the text as the whole content of the file. False with the error when any step fails;
// the file then is as it was and no temporary file is left.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, FileWriteError& error);

// One file of a set and its whole text.
struct FileText {
  std::filesystem::path file;
  std::string_view text;
};
// Replaces the files together: every file is written and closed under its temporary name
// first, and only when all are whole do they take their names, in the order given. A failure
// while writing leaves every file as it was. Should a rename fail, the files before it are
// already replaced; `replaced` tells how many were.
//
// A file that is read-only is refused before anything is written. A file that is a symbolic
// link is written through it: its target takes the new text and the link stays. A replaced
// file keeps its permissions. Once the files are renamed their folders are synced.
//
// A set of more than one file is all or nothing across a kill or a power cut: before the first
// rename, the list of renames (the manifest, ManifestNameOf the last file's folder) is written
// whole; it is removed after the last. A manifest found later belongs to a set whose renames
// were cut short: CompleteInterruptedReplace finishes them, and every ReplaceFiles does so
// first for the folders it writes into. Should that fail, nothing is written: the error names
// the earlier set's file that could not take its name (earlierSave).
bool ReplaceFiles(std::span<const FileText> files, FileWriteError& error, std::size_t& replaced);

// The manifest of a set's renames in the folder.
std::filesystem::path ManifestNameOf(const std::filesystem::path& folder);

// Finishes the renames of a set that a kill cut short, as its manifest in the folder lists
// them, and removes the manifest; nothing when the folder holds none. False when a rename
// failed, or the manifest could not be read (the manifest then stays for the next attempt),
// with the error when one is asked for.
bool CompleteInterruptedReplace(const std::filesystem::path& folder, FileWriteError* error = nullptr);

// Told after each step of ReplaceFiles: 1 .. n after each of the n files is written under its
// temporary name, then (for a set) the manifest written, each rename, the manifest removed.
// For the tests that stop a save between two steps; null (the default) tells nobody.
using ReplaceStepObserver = void (*)(int step);
void SetReplaceStepObserver(ReplaceStepObserver observer);

// Copies the source over the target whole, as ReplaceFile writes it.
bool CopyFileWhole(const std::filesystem::path& source, const std::filesystem::path& target,
                   FileWriteError& error);

}  // namespace korvane::platform
