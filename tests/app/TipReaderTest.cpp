/*
 * Checks the reader behind the tip dialog against a real tips file in a fresh temporary folder,
 * with a headless shell holding the stored profile. Each test writes the file, builds one or more
 * readers over it and compares the tips they show. Readers share the shell's "Tip" section, whose
 * FilePos, TimeStamp and StartUp entries carry the read position, the file's stamp and the
 * start-up choice from one reader to the next.
 */
#include "app/TipReader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

class TipReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so after the call pattern holds the new folder's name.
    char pattern[] = "/tmp/vantorix-tips-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/tips.txt";
  }
  void TearDown() override {
    // rmdir only removes an empty folder, so the tips file is unlinked first.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }

  // Binary mode keeps "\r\n" exactly as written, so the line-end tests feed the reader the bytes
  // they name.
  void writeTips(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  // The tips a fresh reader shows, then `more` further ones with "&Next Tip".
  std::vector<std::string> readTips(int more) {
    // Each call builds a new reader, which starts from whatever position the shell stored, so
    // successive calls show how reading continues across sessions.
    TipReader reader(shell_, path_);
    std::vector<std::string> tips{reader.tip()};
    for (int i = 0; i < more; ++i) {
      reader.nextTip();
      tips.push_back(reader.tip());
    }
    return tips;
  }

  HeadlessShell shell_;
  std::string folder_;
  std::string path_;
};

TEST_F(TipReaderTest, SkipsCommentsAndLinesStartingBlank) {
  // Lines starting with ';', empty lines and lines starting with a space or tab are all passed
  // over, so "First tip" is the sixth line.
  writeTips(
      "; tips for the program\n;\n\n indented aside\n\ttabbed aside\r\nFirst tip\nSecond tip\n");
  EXPECT_EQ(readTips(1), (std::vector<std::string>{"First tip", "Second tip"}));
}

TEST_F(TipReaderTest, WindowsLineEndsAreNotPartOfATip) {
  writeTips("; comment\r\n\r\nOne\r\nTwo\r\n");
  EXPECT_EQ(readTips(1), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(TipReaderTest, WrapsAroundToTheFirstTipAtTheEnd) {
  writeTips("; c\nA\nB\n; tail comment\n");
  EXPECT_EQ(readTips(4), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

TEST_F(TipReaderTest, NextStartContinuesWhereThePreviousStopped) {
  writeTips("A\nB\nC\n");
  EXPECT_EQ(readTips(0), std::vector<std::string>{"A"});
  EXPECT_TRUE(shell_.hasSetting("Tip", "FilePos"));
  // The second reader resumes at B; the third wraps past C back to A.
  EXPECT_EQ(readTips(1), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(readTips(0), std::vector<std::string>{"A"});
}

TEST_F(TipReaderTest, AChangedFileRestartsAtItsFirstTip) {
  writeTips("A\nB\nC\n");
  readTips(1);  // the stored position now points at C
  // A stamp unlike the file's makes the stored position count for nothing, and the reader then
  // stores the file's own stamp.
  shell_.writeProfileString("Tip", "TimeStamp", "Mon Jan  1 00:00:00 1990");
  EXPECT_EQ(readTips(0), std::vector<std::string>{"A"});
  EXPECT_EQ(shell_.profileString("Tip", "TimeStamp", ""), fileTimeStamp(path_));
}

TEST_F(TipReaderTest, TimeStampIsTheClassicTwentyFourCharacterText) {
  writeTips("A\n");
  std::string stamp = fileTimeStamp(path_);
  ASSERT_EQ(stamp.size(), 24u) << stamp;
  EXPECT_EQ(stamp[3], ' ');
  EXPECT_EQ(stamp[13], ':');
  EXPECT_EQ(stamp[16], ':');
}

TEST_F(TipReaderTest, AFileWithoutTipsEndsAfterOnePass) {
  // From the top or from a stored offset, one pass that finds no tip yields kNoTipsText, and each
  // later step repeats it.
  for (int startAt : {0, 7}) {
    writeTips("; only\n\n  comments\n;and blanks\n");
    shell_.writeProfileString("Tip", "TimeStamp", fileTimeStamp(path_));
    shell_.writeProfileInt("Tip", "FilePos", startAt);
    EXPECT_EQ(readTips(2), (std::vector<std::string>(3, kNoTipsText))) << startAt;
  }
  writeTips("");
  EXPECT_EQ(readTips(1), (std::vector<std::string>(2, kNoTipsText)));
}

TEST_F(TipReaderTest, MissingFileSaysSoAndKeepsNoPosition) {
  TipReader reader(shell_, folder_ + "/absent.txt");
  EXPECT_FALSE(reader.fileOpen());
  EXPECT_EQ(reader.tip(), kTipsFileMissingText);
  reader.nextTip();
  EXPECT_EQ(reader.tip(), kTipsFileMissingText);
  EXPECT_FALSE(shell_.hasSetting("Tip", "FilePos"));
}

TEST_F(TipReaderTest, AnUnusablePositionShowsTheReadTroubleMessage) {
  writeTips("A\n");
  shell_.writeProfileString("Tip", "TimeStamp", fileTimeStamp(path_));
  // A negative offset under a matching stamp is reported once through the shell's messages while
  // the reader is built.
  shell_.writeProfileInt("Tip", "FilePos", -5);
  TipReader reader(shell_, path_);
  ASSERT_EQ(shell_.messages.size(), 1u);
  EXPECT_EQ(shell_.messages[0].text, kTipsReadTroubleText);
  reader.nextTip();  // the dialog stays usable
  EXPECT_EQ(reader.tip(), "A");
}

TEST_F(TipReaderTest, StartUpSwitchIsOnWhenTheSettingIsZero) {
  writeTips("A\n");
  struct Case {
    int stored;  // -1: no entry
    bool on;
  };
  // Here -1 means no entry: absent and 0 both mean show at start-up. Storing the flipped choice
  // writes 1 for hide and 0 for show.
  for (Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    HeadlessShell shell;
    if (c.stored >= 0) shell.writeProfileInt("Tip", "StartUp", c.stored);
    TipReader reader(shell, path_);
    EXPECT_EQ(reader.showAtStartUp(), c.on) << c.stored;
    reader.setShowAtStartUp(!c.on);
    reader.storeStartUpChoice();
    EXPECT_EQ(shell.profileInt("Tip", "StartUp", -1), c.on ? 1 : 0) << c.stored;
  }
}

}  // namespace
}  // namespace vantorix
