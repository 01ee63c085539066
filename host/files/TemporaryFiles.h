// The temporary files of a replace. Each is `<file>.tmp-<process>-<n>` beside the file: a name
// no other writer uses (the process, and a count of this process's attempts), made with
// O_EXCL so that nothing planted at it is followed or truncated, and locked by its writer
// until the writer has closed it. Two games, or the game and the save tool, writing into one
// folder can then never write into each other's file: each rename puts a whole file in place.
//
// A writer killed part-way leaves its file behind. Every replace first removes the left-overs
// of that exact pattern whose lock it can take: a live writer holds its lock from creation to
// close, so only a writer that has gone leaves a file that can be locked. No clock or process
// id is trusted for that (another process may reuse the id, or live in another namespace).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/Services.h"

namespace host {

std::string temporaryPath(const std::string& path, std::uint64_t process, std::uint64_t number);
// The number the next attempt of this process takes; each attempt takes a new one.
std::uint64_t nextTemporaryNumber();
// Whether `name` (a name in the folder) is one of `base`'s temporary files, by the exact
// pattern; nothing else in the folder is ever touched.
bool isTemporaryOf(std::string_view name, std::string_view base);

// A new, locked temporary file for `path`, its path in `temporary`. A name found taken is
// passed over for the next; throws FileError when the folder refuses or after many taken.
std::unique_ptr<WritableFile> createTemporary(FileSystem& files, const std::string& path,
                                              std::string& temporary);
inline constexpr int kTemporaryAttempts = 16;

// Removes the left-overs of writers that have gone; what it cannot list or remove stays, as
// it harms nothing but space. The number removed.
int removeAbandonedTemporaries(FileSystem& files, const std::string& path);

}  // namespace host
