// Tip of the day: reads the next tip from "tips.txt" and keeps its place in the settings.
//
// Settings section "Tip": "StartUp" (0 = show tips at start-up), "FilePos" (where the next
// read starts), "TimeStamp" (the file's modification time as 24-character classic time text;
// when the file changes the tips restart at its first line).
// A tip is a line that does not begin with a blank, a tab, a line end or ';'. At the end of
// the file reading goes on from the start, but never more than one full pass: a file without
// any tip gives kNoTipsText instead of reading forever.
#pragma once

#include <cstdio>
#include <string>

#include "platform/Shell.h"

namespace vantorix {

extern const char* const kTipsFileMissingText;  // string 107
extern const char* const kTipsReadTroubleText;  // string 108
extern const char* const kNoTipsText;

class TipReader {
 public:
  // Opens the tips file and positions it as the settings say; reads the first tip.
  TipReader(Shell& shell, const std::string& path = "tips.txt");
  // Stores the read position in "Tip"/"FilePos".
  ~TipReader();
  TipReader(const TipReader&) = delete;
  TipReader& operator=(const TipReader&) = delete;

  bool fileOpen() const { return file_ != nullptr; }
  const std::string& tip() const { return tip_; }
  void nextTip();

  bool showAtStartUp() const { return showAtStartUp_; }
  void setShowAtStartUp(bool on) { showAtStartUp_ = on; }
  // The dialog's "&Close": remembers the start-up switch.
  void storeStartUpChoice();

 private:
  bool seekTo(long position);

  Shell& shell_;
  std::FILE* file_ = nullptr;
  std::string tip_;
  bool showAtStartUp_ = true;
};

// The 24-character classic time text of a file's modification time, or empty.
std::string fileTimeStamp(const std::string& path);

// Whether tips are shown at start-up ("Tip"/"StartUp" is 0).
bool tipsAtStartUp(const Shell& shell);

}  // namespace vantorix
