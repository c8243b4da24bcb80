#include "platform/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vantorix {

namespace {

constexpr char kTunable[] = "glibc.malloc.hugetlb";

// The program's own file, so that the process keeps its name ("exe" would show in process
// lists had /proc/self/exe been started).
std::string programFile() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};  // none, or cut
  return std::string(path, static_cast<size_t>(length));
}

std::string transparentHugePageSetting() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::string hugePageTunables(const char* current, const std::string& thpSetting, bool preloaded) {
  const std::string tunables = current ? current : "";
  // The kernel marks the mode in force with brackets: "always [madvise] never".
  if (preloaded || thpSetting.find("[madvise]") == std::string::npos ||
      tunables.find(kTunable) != std::string::npos) {
    return {};
  }
  const std::string ours = std::string(kTunable) + "=1";
  return tunables.empty() ? ours : tunables + ":" + ours;
}

void relaunchForHugePages(char** argv) {
  const char* current = std::getenv("GLIBC_TUNABLES");
  const char* preload = std::getenv("LD_PRELOAD");
  const std::string tunables =
      hugePageTunables(current, transparentHugePageSetting(), preload && *preload);
  const std::string program = programFile();
  if (tunables.empty() || program.empty()) return;
  const std::string before = current ? current : "";
  setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
  execv(program.c_str(), argv);
  if (current) {
    setenv("GLIBC_TUNABLES", before.c_str(), 1);
  } else {
    unsetenv("GLIBC_TUNABLES");
  }
}

}  // namespace vantorix
