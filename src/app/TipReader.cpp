/*
 * Reads tips one line at a time from a file kept open, and keeps the reading state in the shell's
 * profile section "Tip". The constructor loads the start-up switch and the stored position, opens
 * the file, and restarts at offset 0 when the file's time stamp differs from the stored one; it
 * then seeks and reads the first tip. nextTip scans forward, wrapping to the start once. The
 * destructor stores ftell, so the next run continues after the last tip read.
 */
#include "app/TipReader.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace vantorix {

const char* const kTipsFileMissingText = "Tips file does not exist in the prescribed directory";
const char* const kTipsReadTroubleText = "Trouble reading the tips file";
const char* const kNoTipsText = "The tips file holds no tips";

namespace {

const char kSection[] = "Tip";
const char kStartUp[] = "StartUp";
const char kFilePos[] = "FilePos";
const char kTimeStamp[] = "TimeStamp";
const char kMessageCaption[] = "Vantorix";
// A longer line comes back from fgets in pieces of at most 999 characters, and each piece is
// tested on its own.
constexpr int kMaxLine = 1000;

bool isTipLine(const char* line) {
  // '\r' counts as a line end: a tips file written on Windows has CR LF endings.
  return std::strchr(" \t\n\r;", line[0]) == nullptr;
}

// Strips any run of trailing '\n' and '\r', so both "tip\r\n" and "tip\n" give "tip".
std::string withoutLineEnd(const char* line) {
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::string fileTimeStamp(const std::string& path) {
  struct stat info;
  // When the file cannot be stat'ed, the stamp is empty.
  if (stat(path.c_str(), &info) != 0) return {};
  struct tm local;
  char text[32];
  // asctime_r writes 26 bytes including its newline and NUL, which fits in 32; the newline is then
  // removed.
  if (!localtime_r(&info.st_mtime, &local) || !asctime_r(&local, text)) return {};
  return withoutLineEnd(text);
}

bool tipsAtStartUp(const Shell& shell) {
  // A value never stored reads as 0, so tips are on by default.
  return shell.profileInt(kSection, kStartUp, 0) == 0;
}

TipReader::TipReader(Shell& shell, const std::string& path) : shell_(shell) {
  showAtStartUp_ = tipsAtStartUp(shell);
  long position = shell.profileInt(kSection, kFilePos, 0);

  file_ = std::fopen(path.c_str(), "r");
  if (!file_) {
    tip_ = kTipsFileMissingText;
    return;
  }
  std::string stamp = fileTimeStamp(path);
  // On a first run, the stored default "" differs from the real stamp, so the stamp is saved and
  // reading starts at offset 0.
  if (stamp != shell.profileString(kSection, kTimeStamp, "")) {
    shell.writeProfileString(kSection, kTimeStamp, stamp);
    position = 0;
  }
  if (!seekTo(position)) return;
  nextTip();
}

TipReader::~TipReader() {
  if (!file_) return;
  // ftell points just past the last tip line read, so the next start shows the tip that follows
  // it.
  shell_.writeProfileInt(kSection, kFilePos, static_cast<int>(std::ftell(file_)));
  std::fclose(file_);
}

bool TipReader::seekTo(long position) {
  // A negative stored position is refused before fseek sees it.
  if (position >= 0 && std::fseek(file_, position, SEEK_SET) == 0) return true;
  showMessage(shell_, kTipsReadTroubleText, kMessageCaption);
  return false;
}

void TipReader::nextTip() {
  if (!file_) return;
  char line[kMaxLine];
  // One pass at most: from here to the end, then from the start back to here.
  long start = std::ftell(file_);
  bool wrapped = false;
  // For example, starting at offset 200 in a 500-byte file, the loop reads to the end, wraps, and
  // then stops once ftell reaches 200 or beyond.
  while (!wrapped || std::ftell(file_) < start) {
    if (!std::fgets(line, sizeof line, file_)) {
      if (wrapped) break;
      wrapped = true;
      // Clears the end-of-file state so reads after the seek are not refused.
      std::clearerr(file_);
      if (!seekTo(0)) return;
      continue;
    }
    if (isTipLine(line)) {
      tip_ = withoutLineEnd(line);
      return;
    }
  }
  tip_ = kNoTipsText;
}

void TipReader::storeStartUpChoice() {
  // The stored value is inverted: 0 means show tips, 1 means don't.
  shell_.writeProfileInt(kSection, kStartUp, showAtStartUp_ ? 0 : 1);
}

}  // namespace vantorix
