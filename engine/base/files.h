// File names of the model folder. The engine writes files with the case it is given; on
// reading, a name is matched case-insensitively when no file of exactly that name exists
// (the interactive program and the original platform ignore case).
#pragma once

#include <filesystem>

namespace tovel {

// The characteristic size of a generated field, written by the generators and read by the
// analyses.
inline constexpr const char* kSizeFile = "size.tmp";

// The existing file that the name denotes: the exact name when it exists, else the first
// entry of its folder whose name equals it ignoring case, else the name unchanged.
std::filesystem::path ResolveInput(const std::filesystem::path& name);

bool FileExists(const std::filesystem::path& name);

}  // namespace tovel
