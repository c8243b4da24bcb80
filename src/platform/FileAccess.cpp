/*
 * Opens files the user named only when they are regular files, reads them whole, and carries out
 * saves that replace a file by renaming. Reading goes through openRegularFile, which checks the
 * type with stat before opening and with fstat on the descriptor afterwards, then clears
 * O_NONBLOCK and wraps the descriptor in a FILE. Saving is three calls in order:
 * resolveReplacement settles the final path and mode, createTemporaryBeside makes the temporary in
 * that path's folder, and commitReplacement renames it over the target, or discardTemporary drops
 * it.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantorix {

namespace {

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  // This fallback text also serves as a marker: notRegularText and resolveReplacement compare
  // against it.
  return "not a regular file";
}

std::string notRegularText(const std::string& path, mode_t mode) {
  const char* kind = kindOf(mode);
  // For example, a folder gives "cannot be read: it is a folder, not a regular file."; an unlisted
  // type gives just "not a regular file".
  const std::string what = std::strcmp(kind, "not a regular file") == 0
                               ? std::string(kind)
                               : std::string("it is ") + kind + ", not a regular file";
  return "The file " + quoted(path) + " cannot be read: " + what + ".";
}

std::string systemText(const std::string& path, const char* what, int error) {
  return "The file " + quoted(path) + " " + what + ": " + std::strerror(error) + ".";
}

OpenedFile failed(OpenFailure failure, std::string message) {
  OpenedFile opened;
  opened.failure = failure;
  opened.message = std::move(message);
  return opened;
}

std::string folderOf(const std::string& path) {
  // For example, "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".", so the temporary lands in
  // the target's own folder.
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
  // A umask can only be read by setting one, so the mask is set to 0 and put straight back. For
  // example, a mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OpenedFile openRegularFile(const std::string& path) {
  // Devices are refused before they are opened: opening some of them has effects of its own.
  struct stat before {};
  // When stat fails, control falls through to open(), which then reports the reason.
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    return failed(OpenFailure::NotRegular, notRegularText(path, before.st_mode));
  }
  // O_NONBLOCK keeps open() itself from waiting for a writer on a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      return failed(OpenFailure::Missing, systemText(path, "could not be opened", error));
    }
    // When open failed for some other reason, a path that stat shows is not regular is reported as
    // NotRegular rather than Unreadable.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      return failed(OpenFailure::NotRegular, notRegularText(path, status.st_mode));
    }
    return failed(OpenFailure::Unreadable, systemText(path, "cannot be read", error));
  }
  struct stat status {};
  // fstat checks the file actually opened, which the earlier stat may not describe if the path
  // changed in between.
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return failed(OpenFailure::Unreadable, systemText(path, "cannot be read", error));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return failed(OpenFailure::NotRegular, notRegularText(path, status.st_mode));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Blocking reads are restored for the stdio stream. If F_GETFL fails, the flags are left as they
  // are.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Once fdopen succeeds, the FILE owns the descriptor and closing it closes both.
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    return failed(OpenFailure::Unreadable, systemText(path, "cannot be read", error));
  }
  OpenedFile opened;
  opened.file = file;
  return opened;
}

bool readRegularFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& message) {
  // `bytes` is emptied first. A read error later leaves the bytes gathered so far in it.
  bytes.clear();
  OpenedFile opened = openRegularFile(path);
  if (!opened.file) {
    message = opened.message;
    return false;
  }
  uint8_t block[65536];
  size_t got = 0;
  // fread returns 0 both at end of file and on error; ferror below tells the two apart. errno is
  // saved before fclose can change it.
  while ((got = std::fread(block, 1, sizeof block, opened.file)) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  const bool ok = !std::ferror(opened.file);
  const int error = errno;
  std::fclose(opened.file);
  if (!ok) message = systemText(path, "cannot be read", error);
  return ok;
}

bool resolveReplacement(const std::string& path, ReplacementTarget& target, std::string& message) {
  target.path = path;
  target.mode = newFileMode();
  struct stat link {};
  // lstat looks at the path itself, so a symbolic link is seen as a link rather than as what it
  // names.
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return true;  // a new file
    message = systemText(path, "cannot be replaced", errno);
    return false;
  }
  if (S_ISLNK(link.st_mode)) {
    // Saving through a link updates the file it points to and keeps the link.
    char resolved[PATH_MAX];
    // realpath resolves every link and relative part. ENOENT means the chain ends at a file that
    // does not exist.
    if (::realpath(path.c_str(), resolved) != nullptr) {
      target.path = resolved;
    } else if (errno == ENOENT) {
      // A dangling link: the file it names is created.
      char text[PATH_MAX];
      // readlink adds no terminator, so the length is capped one short of the buffer and a
      // terminator is added. Link text that is relative is taken from the link's own folder. The
      // named file is treated as new, with the default mode.
      const ssize_t length = ::readlink(path.c_str(), text, sizeof text - 1);
      if (length <= 0) {
        message = systemText(path, "cannot be replaced", errno);
        return false;
      }
      text[length] = '\0';
      const std::string pointed(text);
      target.path = pointed[0] == '/' ? pointed : folderOf(path) + "/" + pointed;
      return true;
    } else {
      message = systemText(path, "cannot be replaced", errno);
      return false;
    }
  }
  struct stat status {};
  // The resolved path is checked again; ENOENT means the save creates a new file.
  if (::stat(target.path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    message = systemText(path, "cannot be replaced", errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    const char* kind = kindOf(status.st_mode);
    message = "The file " + quoted(path) + " cannot be replaced: " +
              (std::strcmp(kind, "not a regular file") == 0 ? std::string(kind)
                                                            : std::string("it is ") + kind) +
              ", not a regular file.";
    return false;
  }
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  target.mode = status.st_mode & 07777;
  return true;
}

bool createTemporaryBeside(const ReplacementTarget& target, const std::string& suffix,
                           TemporaryFile& temporary, std::string& message) {
  const std::string folder = folderOf(target.path);
  // For example, target "/d/scene.vsc" with suffix ".vsc" gives "/d/.scene.vsc.XXXXXX.vsc".
  // mkstemps fills in the six X's and leaves the last suffix.size() characters alone.
  std::string name = folder + "/." + nameOf(target.path) + ".XXXXXX" + suffix;
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    message = systemText(target.path, "could not be created", errno);
    return false;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  temporary.fd = fd;
  temporary.path = name;
  return true;
}

bool commitReplacement(const TemporaryFile& temporary, const ReplacementTarget& target,
                       std::string& message) {
  // chmod comes first, so the target appears with its final permissions. The temporary sits in the
  // target's folder, so rename replaces the target in one step. errno comes from whichever call
  // failed.
  if (::chmod(temporary.path.c_str(), target.mode) != 0 ||
      ::rename(temporary.path.c_str(), target.path.c_str()) != 0) {
    message = systemText(target.path, "could not be replaced", errno);
    discardTemporary(temporary);
    return false;
  }
  return true;
}

void discardTemporary(const TemporaryFile& temporary) {
  // Only the file is removed; the descriptor stays with the caller.
  if (!temporary.path.empty()) ::unlink(temporary.path.c_str());
}

}  // namespace vantorix
