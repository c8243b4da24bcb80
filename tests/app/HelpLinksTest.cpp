/*
 * Checks the help links against a HeadlessShell that records what it would open instead of opening
 * it. Each web page reads its own "Web" profile entry: the cases accept http and https addresses
 * as given and replace a file URL, a bare path or an empty entry with the built-in address. Help
 * documents are opened by full path, after the working directory has moved to the program's
 * folder. The last test pins programDirectory() to the folder of /proc/self/exe.
 */
#include "app/HelpLinks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/HeadlessShell.h"
#include "platform/ProgramDirectory.h"

namespace vantorix {
namespace {

TEST(HelpLinks, WebPagesUseTheirSettingOnlyWhenItIsAWebAddress) {
  struct Case {
    const char* setting;  // null: no entry
    const char* opened;
  };
  const Case cases[] = {
      {nullptr, "https://vantorix.example/help"},
      {"https://example.org/vantorix-help", "https://example.org/vantorix-help"},
      {"http://intranet.local/help", "http://intranet.local/help"},
      {"file:///usr/bin/xterm", "https://vantorix.example/help"},
      {"/tmp/run-me.sh", "https://vantorix.example/help"},
      {"", "https://vantorix.example/help"},
  };
  for (const Case& c : cases) {
    // A fresh shell for each case, so openedUrls holds only this case's call and no setting
    // carries over to the next case.
    HeadlessShell shell;
    if (c.setting) shell.writeProfileString("Web", "OnLineHelp", c.setting);
    openWebPage(shell, WebPage::OnLineHelp);
    ASSERT_EQ(shell.openedUrls.size(), 1u);
    EXPECT_EQ(shell.openedUrls[0], c.opened) << (c.setting ? c.setting : "(none)");
  }
}

TEST(HelpLinks, EveryPageHasItsOwnEntryAndDefault) {
  HeadlessShell shell;
  for (WebPage page : {WebPage::OnLineHelp, WebPage::Manual, WebPage::Models, WebPage::Website})
    openWebPage(shell, page);
  EXPECT_EQ(
      shell.openedUrls,
      (std::vector<std::string>{"https://vantorix.example/help", "https://vantorix.example/manual",
                                "https://vantorix.example/models", "https://vantorix.example/"}));
}

TEST(HelpLinks, HelpDocumentsOpenFromTheProgramDirectory) {
  HeadlessShell shell;
  // Starting from "/" makes the later getcwd check prove that openHelpDocument changed the
  // directory itself.
  ASSERT_EQ(chdir("/"), 0);
  openHelpDocument(shell, "ModelDialog.rtf");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), programDirectory());
  ASSERT_EQ(shell.openedDocuments.size(), 1u);
  EXPECT_EQ(shell.openedDocuments[0], programDirectory() + "/ModelDialog.rtf");
}

TEST(ProgramDirectory, IsTheFolderOfTheRunningExecutable) {
  char exe[4096];
  // readlink writes no terminating zero, hence the byte kept back and the explicit length when
  // building the string.
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(length, 0);
  std::string path(exe, size_t(length));
  // Everything before the last slash: for /opt/app/bin/tests the expected folder is /opt/app/bin.
  EXPECT_EQ(programDirectory(), path.substr(0, path.rfind('/')));
}

}  // namespace
}  // namespace vantorix
