// Files written whole or not at all. A file is written under a temporary name in its own folder,
// flushed to the disk and closed, every step checked, and only then renamed over its name: a
// full disk, a read-only folder or a kill during the writing leaves the earlier file as it was.
// A failure names the file and the reason in words a user understands.
//
// A file's folder is the boundary of what writing it touches. The folder is opened once by the
// path given (links on that path are the user's), and everything else happens by name inside
// it: the temporary is created afresh and never through a link, the rename replaces whatever
// stands in the file's place, a symbolic link included, and the list of an unfinished set's
// renames names files of that folder only. While a program writes into a folder it holds the
// folder's lock, so that two programs saving one model cannot mix their files.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvane::platform {

// Why a file could not be written (or read, for the source of a copy).
struct FileWriteError {
  std::filesystem::path file;
  std::error_code code;
  bool reading = false;       // the file could not be read
  bool readOnlyFile = false;  // the file itself is read-only (its folder may not be)
  bool earlierSave = false;   // the file of an earlier set, whose renames could not be finished
  bool folderInUse = false;   // another program is writing into the folder (`file`) at this moment

  // The reason in words: "the disk is full", "the folder is read-only", ...
  std::string Reason() const;
  // "The file <file> could not be written: <reason>."
  std::string Message() const;
};

// The reason of a failed file operation in words.
std::string FileFailureReason(const std::error_code& code, bool reading = false);

// The temporary name under which a file is written until it is whole: the name followed by
// ".KRVNwrite.tmp", in the file's folder (the ending makes it an output that cleaning removes).
// A name too long to take the ending within the system's limit of a name keeps as much of its
// start as fits beside a code of the whole name, so that long names that begin alike have
// temporary names of their own.
std::filesystem::path TemporaryNameOf(const std::filesystem::path& file);

// Writes the text as the whole content of the file. False with the error when any step fails;
// the file then is as it was and no temporary file is left.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, FileWriteError& error);

// One file of a set and its whole text.
struct FileText {
  std::filesystem::path file;
  std::string_view text;
  // A symbolic link in the file's place is written through, its target taking the text and the
  // link staying: only for a file the user linked on purpose. Without it the link is replaced
  // by the file, and the file it led to is left as it was.
  bool throughLink = false;
};
// Replaces the files together: every file is written and closed under its temporary name
// first, and only when all are whole do they take their names, in the order given (files
// written through a link last). A failure while writing leaves every file as it was. Should a
// rename fail, the files before it are already replaced; `replaced` tells how many were.
//
// A file that is read-only is refused before anything is written. A replaced file keeps its
// permissions. Once the files are renamed their folders are synced. A folder that another
// program is writing into is refused (folderInUse) before anything is written.
//
// A set of more than one file is all or nothing across a kill or a power cut: before the first
// rename, the list of renames of each folder (its manifest, ManifestNameOf the folder) is
// written whole; it is removed after the last. A manifest found later belongs to a set whose
// renames were cut short: CompleteInterruptedReplace finishes them, and every ReplaceFiles does
// so first for the folders it writes into. Should that fail, nothing is written: the error names
// the earlier set's file that could not take its name (earlierSave). A file written through a
// link is not in a manifest: it is renamed after the others.
//
// `notices`, when given, receives what the user is to be told although nothing failed: a link
// that was replaced by a file, a manifest that was refused.
bool ReplaceFiles(std::span<const FileText> files, FileWriteError& error, std::size_t& replaced,
                  std::vector<std::string>* notices = nullptr);

// The manifest of a set's renames in the folder.
std::filesystem::path ManifestNameOf(const std::filesystem::path& folder);

// Finishes the renames of a set that a kill cut short, as its manifest in the folder lists
// them, and removes the manifest; nothing when the folder holds none. The manifest names
// files of its own folder only, and a rename only gives a save's temporary file (a plain file)
// its name: a manifest that names anything else, or that is no plain file, was not written by
// a save of this folder. None of its renames is made; it is renamed aside
// ("KRVNsave.manifest.refused") and a notice says so. False when a rename failed, the manifest
// could not be read (it then stays for the next attempt) or another program is writing into the
// folder, with the error when one is asked for.
bool CompleteInterruptedReplace(const std::filesystem::path& folder, FileWriteError* error = nullptr,
                                std::vector<std::string>* notices = nullptr);

// Told after each step of ReplaceFiles: 1 .. n after each of the n files is written under its
// temporary name, then (for a set) each manifest written, each rename, the manifests removed.
// For the tests that stop a save between two steps; null (the default) tells nobody.
using ReplaceStepObserver = void (*)(int step);
void SetReplaceStepObserver(ReplaceStepObserver observer);

// Copies the source over the target whole, as ReplaceFile writes it.
bool CopyFileWhole(const std::filesystem::path& source, const std::filesystem::path& target,
                   FileWriteError& error);

// Whether the file is a symbolic link (or a chain of them) that leads to a plain file; `start`
// then holds up to `count` bytes of its beginning.
bool LinkedFileStart(const std::filesystem::path& file, std::size_t count, std::string& start);

}  // namespace korvane::platform
