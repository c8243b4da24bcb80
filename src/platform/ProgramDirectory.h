// The program's own directory: where the catalogue, tips.txt and the help documents live.
//
// A build runs from its build folder, where the catalogue is generated beside the
// executable; an installed program keeps it in ../share/vantorix relative to bin/. The
// folder is found once per process and is only ever read: nothing is written into it.
#pragma once

#include <string>
#include <vector>

namespace vantorix {

// Where the catalogue was looked for, and where it was found.
struct ProgramDirectorySearch {
  std::string found;                  // the folder holding the catalogue; empty: none did
  std::vector<std::string> lookedIn;  // every folder tried, in the order tried
};

// True when `folder` has the catalogue's model, texture and sky box folders.
bool holdsCatalogue(const std::string& folder);

// Tries `executableFolder` itself, then the installed data folder relative to it.
ProgramDirectorySearch findProgramDirectory(const std::string& executableFolder);

// One line for the user naming every folder that was tried.
std::string missingCatalogueMessage(const ProgramDirectorySearch& search);

// The folder of the running executable (no trailing '/'), or empty when it cannot be found.
std::string executableFolder();

// The program directory of this process (no trailing '/'). When no folder holds the catalogue
// it is the executable's folder, and missingCatalogueMessage is written to stderr once, so
// the loaders that follow report missing files rather than reading someone else's.
std::string programDirectory();

// Empty when the catalogue was found; otherwise the line programDirectory() writes.
std::string programDirectoryProblem();

// Makes the program directory current, so relative names of the catalogue resolve.
// Returns false (and leaves the current directory) when that is impossible.
bool enterProgramDirectory();

}  // namespace vantorix
