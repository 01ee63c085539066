// Paths as the file code beside host::FileSystem needs them: the folder whose entries a rename
// changes, the name inside it, and a path as a message shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string& path);
// The last component.
std::string nameOf(const std::string& path);

// Paths come from the environment, the command line and folder listings, so a message shows
// them escaped; the cut lies past any real data folder's path, so it still names the file.
inline constexpr std::size_t kQuotedPathLimit = 512;
std::string quotedPath(std::string_view path);

}  // namespace host
