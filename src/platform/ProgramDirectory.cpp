#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <climits>

namespace vantorix {

std::string programDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string executable(path, static_cast<size_t>(length));
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

bool enterProgramDirectory() {
  std::string directory = programDirectory();
  return !directory.empty() && chdir(directory.c_str()) == 0;
}

}  // namespace vantorix
