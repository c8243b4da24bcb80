#include "platform/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vantorix {

namespace {

constexpr char kTunable[] = "glibc.malloc.hugetlb";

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
  if (tunables.empty()) return;
  const std::string before = current ? current : "";
  setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
  execv("/proc/self/exe", argv);
  if (current) {
    setenv("GLIBC_TUNABLES", before.c_str(), 1);
  } else {
    unsetenv("GLIBC_TUNABLES");
  }
}

}  // namespace vantorix
