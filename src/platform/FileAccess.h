// FileAccess: opening outside files for reading and replacing files safely.
//
// Every reader of a file the user named (models, pictures, height maps, scene files) opens it
// here: only a regular file is read, so a FIFO cannot block the program, a device such as
// /dev/zero cannot feed it without end, and a folder is not mistaken for an empty file.
//
// Replacing a file (scene saves, videos) goes through a temporary file in the target's own
// folder that is renamed over the target only once it is complete. The replacement keeps the
// old file's permissions, lands on the target of a symbolic link rather than replacing the
// link, and never replaces anything but a regular file.
//
// On failure every function returns false (or null) with a message that names the path and
// the reason; nothing is left open or created.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vantorix {

// Why a path could not be opened for reading.
enum class OpenFailure {
  None,
  Missing,     // no such file (or a folder on its way is missing)
  NotRegular,  // a folder, FIFO, device or socket
  Unreadable,  // exists but cannot be read (permissions, I/O error)
};

struct OpenedFile {
  std::FILE* file = nullptr;  // binary, positioned at the start; the caller closes it
  OpenFailure failure = OpenFailure::None;
  std::string message;  // "The file "P" cannot be read: <reason>." when file is null
};

// Opens `path` for reading when it names a regular file. A FIFO is never waited on: the check
// happens on a non-blocking descriptor before anything is read.
OpenedFile openRegularFile(const std::string& path);

// The whole of a regular file. False with `message` set when it cannot be opened or read.
bool readRegularFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& message);

// Where a replacement of `path` goes and with which permissions.
struct ReplacementTarget {
  std::string path;  // `path`, or the file a symbolic link at `path` points to
  mode_t mode = 0;   // the old file's permission bits, or 0666 less the umask for a new one
};

// Settles the file a save to `path` replaces. Refuses anything that exists and is not a
// regular file (after following symbolic links).
bool resolveReplacement(const std::string& path, ReplacementTarget& target, std::string& message);

// A new, empty temporary file beside `target.path`: hidden, with the target's name in it and
// ending in `suffix` (so a writer that goes by the extension sees the right one). The caller
// owns the descriptor and the file.
struct TemporaryFile {
  int fd = -1;
  std::string path;
};
bool createTemporaryBeside(const ReplacementTarget& target, const std::string& suffix,
                           TemporaryFile& temporary, std::string& message);

// Gives the temporary file the target's permissions and renames it over the target. On
// failure the temporary file is removed and the target left as it was.
bool commitReplacement(const TemporaryFile& temporary, const ReplacementTarget& target,
                       std::string& message);

// Removes a temporary file that will not be committed (no effect for an empty path).
void discardTemporary(const TemporaryFile& temporary);

}  // namespace vantorix
