// HugePages: asking glibc for transparent huge pages for the program's large blocks.
//
// The scene record, picture texels and the GL driver's textures are large blocks touched soon
// after they are allocated; in 4 KB pages the start-up spends a good part of its time in page
// faults. Where the kernel gives huge pages only to memory that asks for them (transparent
// huge pages set to "madvise", as on most distributions), glibc asks when its tunable
// glibc.malloc.hugetlb is 1. Tunables are read once, when a process starts, so the program
// starts itself again, once, with the tunable added to the environment.
//
// Nothing is done when the tunable is set already (any value: GLIBC_TUNABLES=
// glibc.malloc.hugetlb=0 keeps the program from relaunching), when the kernel gives huge pages
// to every block or to none, or when a library is preloaded (a profiler or a memory checker
// such as valgrind must stay in charge of the process). Qt-free.
#pragma once

#include <string>

namespace vantorix {

// The GLIBC_TUNABLES value to start again with, or empty when not to. `current` is the
// variable's value (null when unset), `thpSetting` the text of
// /sys/kernel/mm/transparent_hugepage/enabled (empty when unreadable), `preloaded` whether
// LD_PRELOAD is set.
std::string hugePageTunables(const char* current, const std::string& thpSetting, bool preloaded);

// Replaces the process with the same program and arguments when hugePageTunables says so; returns
// only when it does not (nothing to gain, or the exec failed, which leaves the environment as it
// was).
void relaunchForHugePages(char** argv);

}  // namespace vantorix
