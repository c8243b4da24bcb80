/*
 * Locates the folder that holds the program's catalogue (the Models, Textures and SkyBox
 * subfolders) and hands it to the rest of the program. executableFolder reads the running binary's
 * path from /proc/self/exe. findProgramDirectory then tries that folder and the installed data
 * folder relative to it, recording every candidate. processProgramDirectory runs this search on
 * first use and caches the result. programDirectory, programDirectoryProblem and
 * enterProgramDirectory therefore all see one answer, and the missing-catalogue line reaches
 * stderr at most once per process.
 */
#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

namespace vantorix {

namespace {

namespace fs = std::filesystem;

// Relative to the executable's folder; CMake passes the layout it installs with.
#ifndef VANTORIX_INSTALLED_DATA_FROM_BIN
#define VANTORIX_INSTALLED_DATA_FROM_BIN "../share/vantorix"
#endif

// The subfolders holdsCatalogue requires; a candidate lacking any one of them is rejected.
const char* const kCatalogueFolders[] = {"Models", "Textures", "SkyBox"};

// Stops at one character so that "/" stays the root instead of becoming empty; "/a/b//" becomes
// "/a/b".
std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

struct ProcessProgramDirectory {
  ProgramDirectorySearch search;
  std::string folder;
};

const ProcessProgramDirectory& processProgramDirectory() {
  // A function-local static is initialised once, on the first call, and C++11 makes that
  // initialisation thread-safe; the search and the stderr line happen only then.
  static const ProcessProgramDirectory directory = [] {
    ProcessProgramDirectory d;
    const std::string executable = executableFolder();
    // An unreadable /proc/self/exe leaves both the search and the folder empty;
    // programDirectoryProblem tells this case apart by the empty lookedIn list.
    if (executable.empty()) return d;
    d.search = findProgramDirectory(executable);
    // Falling back to the executable's folder sends later loaders there, so they report missing
    // files.
    d.folder = d.search.found.empty() ? executable : d.search.found;
    if (d.search.found.empty())
      std::fprintf(stderr, "%s\n", missingCatalogueMessage(d.search).c_str());
    return d;
  }();
  return directory;
}

}  // namespace

bool holdsCatalogue(const std::string& folder) {
  // Filesystem errors such as a missing parent or denied access land in this code and make
  // is_directory return false instead of throwing.
  std::error_code ignored;
  for (const char* name : kCatalogueFolders) {
    if (!fs::is_directory(fs::path(folder) / name, ignored)) return false;
  }
  return true;
}

ProgramDirectorySearch findProgramDirectory(const std::string& executableFolder) {
  ProgramDirectorySearch search;
  const fs::path beside(withoutTrailingSlash(executableFolder));
  // lexically_normal folds the ".." without touching the disk: /opt/app/bin with
  // "../share/vantorix" gives /opt/app/share/vantorix.
  const fs::path installed = (beside / VANTORIX_INSTALLED_DATA_FROM_BIN).lexically_normal();
  // The folder beside the executable is tried first, so a build folder that holds the catalogue
  // wins over the installed layout.
  for (const fs::path& folder : {beside, installed}) {
    const std::string name = withoutTrailingSlash(folder.string());
    search.lookedIn.push_back(name);
    if (holdsCatalogue(name)) {
      search.found = name;
      break;
    }
  }
  return search;
}

std::string missingCatalogueMessage(const ProgramDirectorySearch& search) {
  std::string line =
      "vantorix: cannot find the program's catalogue (Models, Textures, SkyBox); "
      "looked in";
  for (size_t i = 0; i < search.lookedIn.size(); ++i) {
    // One folder gives " A", two give " A and B", three give " A, B and C".
    line += i == 0 ? " " : (i + 1 == search.lookedIn.size() ? " and " : ", ");
    line += search.lookedIn[i];
  }
  return line;
}

std::string executableFolder() {
  char path[PATH_MAX];
  // readlink does not terminate the buffer, so the returned length builds the string; a zero or
  // negative length means the path cannot be read.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string executable(path, static_cast<size_t>(length));
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return {};
  // An executable directly in / yields "/" rather than an empty string.
  return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

std::string programDirectory() {
  return processProgramDirectory().folder;
}

std::string programDirectoryProblem() {
  const ProcessProgramDirectory& directory = processProgramDirectory();
  if (!directory.search.found.empty()) return {};
  if (directory.search.lookedIn.empty())
    return "vantorix: the program's own folder cannot be found (/proc/self/exe is unreadable)";
  return missingCatalogueMessage(directory.search);
}

bool enterProgramDirectory() {
  std::string directory = programDirectory();
  // An empty directory is refused before chdir is called, so a failed lookup leaves the current
  // directory unchanged.
  return !directory.empty() && chdir(directory.c_str()) == 0;
}

}  // namespace vantorix
