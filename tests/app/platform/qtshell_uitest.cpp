#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QtGlobal>

#include "platform/ui/qtshell.h"
#include "scratch.h"

namespace korvane::platform {
namespace {

// A PATH whose opener is a script that writes the arguments it was started with into a file.
struct FakeOpener : ::testing::Test {
  testing_support::ScratchFolder folder;
  QByteArray savedPath = qgetenv("PATH");
  std::filesystem::path record = folder.path() / "opened.txt";
  void SetUp() override {
    const std::filesystem::path bin = folder.path() / "bin";
    std::filesystem::create_directory(bin);
    const std::filesystem::path script = bin / "fake-open";
    testing_support::writeFile(script, "#!/bin/sh\nprintf '%s|%s' \"$PWD\" \"$1\" > '" +
                                           record.string() + ".part'\nmv '" + record.string() +
                                           ".part' '" + record.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + savedPath);
  }
  void TearDown() override { qputenv("PATH", savedPath); }
  QString Recorded() {
    for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i) QTest::qWait(50);
    QFile file(QString::fromStdString(record.string()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
};

TEST_F(FakeOpener, TheDocumentGoesToTheOpenerInItsFolder) {
  const std::filesystem::path manual = folder.path() / "manuals" / "Korvane Manual.pdf";
  std::filesystem::create_directory(manual.parent_path());
  testing_support::writeFile(manual, "%PDF-1.4\n");
  QtShell shell("fake-open");
  ASSERT_TRUE(shell.OpenDocument(manual));
  EXPECT_EQ(Recorded(),
            QString::fromStdString(manual.parent_path().string() + "|" + manual.string()));
}

TEST_F(FakeOpener, NoOpenerAndNoDesktopServices) {
  // Neither the named program nor, on the offscreen platform, the desktop services can open it.
  if (QGuiApplication::platformName() != "offscreen")
    GTEST_SKIP() << "needs the offscreen platform";
  QtShell shell("no-such-opener-program");
  EXPECT_FALSE(shell.OpenDocument(folder.path() / "x.pdf"));
  EXPECT_FALSE(std::filesystem::exists(record));
}

// A watched program whose watcher is dropped while it runs is let go, not killed: it runs to its
// end, and its process object goes with it (the sanitized run's leak check sees one left behind).
TEST(QtShell, AWatchedProgramLetGoRunsToItsEndAndIsFreed) {
  testing_support::ScratchFolder folder;
  const std::filesystem::path ended = folder.path() / "ended";
  QtShell shell;
  auto run = shell.StartWatched("/bin/sh", {"-c", "sleep 0.3; echo > '" + ended.string() + "'"}, folder.path());
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->Running());
  run.reset();
  for (int i = 0; i < 200 && !std::filesystem::exists(ended); ++i) QTest::qWait(20);
  EXPECT_TRUE(std::filesystem::exists(ended));
  // The program's end reaches its process object through the event loop.
  QTest::qWait(200);
}

TEST(QtShell, TheDesktopOpenerByDefault) {
#if defined(Q_OS_LINUX)
  EXPECT_EQ(QtShell::DefaultOpener(), "xdg-open");
#endif
}

}  // namespace
}  // namespace korvane::platform
