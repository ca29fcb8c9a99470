// The user's zoom for a plug-in: kept apart from the session, read back as one of the choices, and
// 100 % whatever state the file is in.
#include "shared/gui/ZoomSetting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A configuration folder with the zoom file's place in it, and a dotfiles folder beside it.
struct ZoomFolder
{
    // Symbolic links are not followed here, so a link in the folder goes while its target outside,
    // such as /proc/self/mem, is left alone.
    ~ZoomFolder() { folder.deleteRecursively(); }

    juce::File file() const { return setting.getFile(); }
    // The name is the same as that of file(), so linking the whole parent folder to this one also
    // makes file() lead here.
    juce::File dotfile() const { return folder.getChildFile ("dotfiles").getChildFile ("zoom").getChildFile ("Vintrel.zoom"); }

    // Every path under the folder.
    std::set<juce::String> paths() const
    {
        std::set<juce::String> result;
        // A linked folder is listed but not entered, so what it holds appears once, under its real
        // path.
        for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            result.insert (entry.getFullPathName());
        return result;
    }

    // The read returns, at once and with `expected`; a read still waiting after seconds is let go
    // by a writer opening every pipe in the folder.
    ::testing::AssertionResult readsWithoutWaiting (float expected) const
    {
        // The launch policy matters: a deferred read would not start until asked for, and wait_for
        // would then never report it as ready.
        auto reading = std::async (std::launch::async, [this] { return setting.read(); });
        if (reading.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
        {
            // O_NONBLOCK makes this open fail at once where no reader waits on the pipe. Where one
            // does, its open completes and, after the close, it sees the end of the data.
            for (const auto& path : { file(), dotfile() })
                if (const auto writer = ::open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close (writer);
            // The thread uses this object's setting, so it must finish before the caller may
            // destroy the folder.
            reading.wait();
            return ::testing::AssertionFailure() << "the read waited";
        }
        const auto zoom = reading.get();
        // Exact comparison works because 1.25, 1.5 and 2 have exact float values.
        if (zoom != expected)
            return ::testing::AssertionFailure() << "read " << zoom << " instead of " << expected;
        return ::testing::AssertionSuccess();
    }

    // createTempFile only picks an unused name; nothing exists on disk until something is created
    // under it. It must stay declared before setting, whose initialiser uses it.
    const juce::File folder = juce::File::createTempFile ("zoom-setting");
    const kaver::ZoomSetting setting{folder.getChildFile ("KAVER-AUDIO").getChildFile ("Vintrel.zoom")};
};

// Each test gets a fresh object and so its own empty place; protected inheritance still lets the
// test bodies reach setting.
class ZoomSettingFile : public ::testing::Test, protected ZoomFolder
{
};
} // namespace

// No folder is made beforehand, so the first write has to create it as well as the file.
TEST_F (ZoomSettingFile, EveryChoiceIsKeptAndReadBack)
{
    EXPECT_EQ (setting.read(), 1.0f) << "no file yet";
    for (const auto& zoom : kaver::zoomChoices)
    {
        ASSERT_TRUE (setting.write (zoom.scale)) << zoom.text;
        EXPECT_EQ (setting.read(), zoom.scale) << zoom.text;
        // A second object on the same file shows that the value comes from disk and not from
        // something setting remembers.
        EXPECT_EQ (kaver::ZoomSetting (setting.getFile()).read(), zoom.scale) << "a new window reads it: " << zoom.text;
    }
}

TEST_F (ZoomSettingFile, AChoiceWrittenByHandIsRead)
{
    // No write has run in this test, so the folder for the hand-made file has to be created first.
    ASSERT_TRUE (setting.getFile().getParentDirectory().createDirectory());
    // Only the first pair names its type, and the others take it from there. White space around
    // the number and a missing or extra zero are accepted: " 1.50\n" reads as 1.5.
    for (const auto& [content, scale] : { std::pair { "2.0", 2.0f }, { "2", 2.0f }, { " 1.50\n", 1.5f }, { "1.25", 1.25f } })
    {
        ASSERT_TRUE (setting.getFile().replaceWithText (content));
        EXPECT_EQ (setting.read(), scale) << content;
    }
}

TEST_F (ZoomSettingFile, AnythingButAChoiceReadsAs100Percent)
{
    struct Case
    {
        const char* what;
        juce::String content;
    };
    // The long tails differ from accepted text only in length. One new line after a choice is
    // fine, but "2\n" with 40 more makes 42 characters and must read as 1.0, not 2.0.
    const Case cases[] = {
        {"empty", ""},
        {"another scale", "1.75"},
        {"out of range", "7"},
        {"not a number", "huge"},
        {"a choice with more after it", "1.5 please"},
        {"nan", "nan"},
        {"too long", juce::String::repeatedString ("1.5 ", 400)},
        {"a choice with a long tail of spaces", "1.5" + juce::String::repeatedString (" ", 400)},
        {"a choice with a long tail of new lines", "2\n" + juce::String::repeatedString ("\n", 40)},
        {"binary", juce::String::charToString (0x7f) + "\x01\x02"},
    };

    for (const auto& c : cases)
    {
        // Succeeds as well when the folder is already there, as it is from the second row on; each
        // row then replaces the text of the one before.
        ASSERT_TRUE (setting.getFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (setting.getFile().replaceWithText (c.content));
        EXPECT_EQ (setting.read(), 1.0f) << c.what;
    }
}

// What the file's place may hold besides our file, and what the file system may refuse: each
// reads as 100 % without ever waiting, a write either goes through (a symlink stays a link and its
// target takes the text) or fails, leaving what was there and nothing beside it.
namespace
{
// One row of the table below. The functions take the ZoomFolder as an argument because each row
// runs in a new one.
struct Place
{
    const char* what;
    // Sets the place up; returns why this process cannot (the row is then reported as skipped).
    std::function<juce::String (ZoomFolder&)> prepare;
    // The zoom expected before the write, and again after it where the write must fail.
    float reads;
    bool writes; // whether write (1.5f) goes through
    // What must hold afterwards, beyond the zoom read back.
    std::function<void (ZoomFolder&)> check = [] (ZoomFolder&) {};
    // Gives the process back what prepare took from it, once the write is done.
    std::function<void()> undo = [] {};
};
} // namespace

// For each row: prepare the place, note its paths, read, try to write 1.5, undo, look for
// leftovers, read again and run the row's check. Failures are EXPECTs, not ASSERTs, so that one
// bad row cannot leave the test before its undo has run.
TEST (ZoomFileInItsPlace, WhateverStandsThereNeitherBlocksNorIsReplacedAndAFailedWriteLeavesNothing)
{
    // Root is not held back by permission bits, so the two rows that rest on them cannot show
    // anything there.
    const auto rootReadsEverything = ::geteuid() == 0;
    // The arguments swap places: from is the link to be made and to is its target, while symlink
    // takes the target first.
    const auto link = [] (const juce::File& from, const juce::File& to)
    { return ::symlink (to.getFullPathName().toRawUTF8(), from.getFullPathName().toRawUTF8()) == 0; };
    const auto fifo = [] (const juce::File& at) { return ::mkfifo (at.getFullPathName().toRawUTF8(), 0600) == 0; };
    const auto keptIn = [] (const juce::File& file) { return file.loadFileAsString().trim(); };
    // Static, so that the last row's undo can reach both values without capturing them. Its
    // prepare fills them in.
    static rlimit fileSizeLimit {};
    static void (*onFileTooLarge) (int) = SIG_DFL;

    // Rows that leave out check or undo get the empty defaults from Place. A non-empty text from
    // prepare means the row is skipped.
    const Place places[] = {
        { "a symlink into a dotfiles folder",
          [&] (ZoomFolder& f)
          {
              f.dotfile().getParentDirectory().createDirectory();
              f.dotfile().replaceWithText ("2\n");
              return link (f.file(), f.dotfile()) ? "" : "no symlink";
          },
          2.0f, true,
          [&] (ZoomFolder& f)
          {
              EXPECT_TRUE (f.file().isSymbolicLink()) << "the link is kept";
              EXPECT_EQ (keptIn (f.dotfile()), "1.5") << "its target takes the choice";
          } },
        { "a folder that is a symlink into a dotfiles folder",
          [&] (ZoomFolder& f)
          {
              f.dotfile().getParentDirectory().createDirectory();
              f.dotfile().replaceWithText ("1.25\n");
              // The loop has already made this folder, and symlink fails where the name is taken.
              f.file().getParentDirectory().deleteRecursively();
              return link (f.file().getParentDirectory(), f.dotfile().getParentDirectory()) ? "" : "no symlink";
          },
          1.25f, true,
          [&] (ZoomFolder& f)
          {
              EXPECT_TRUE (f.file().getParentDirectory().isSymbolicLink()) << "the folder's link is kept";
              EXPECT_EQ (keptIn (f.dotfile()), "1.5");
          } },
        { "a symlink whose target is not there yet",
          [&] (ZoomFolder& f)
          {
              f.dotfile().getParentDirectory().createDirectory();
              // The target's folder exists but the target does not, so the read finds no file and
              // gives 1.0, while the write has to create the target through the link.
              return link (f.file(), f.dotfile()) ? "" : "no symlink";
          },
          1.0f, true,
          [&] (ZoomFolder& f)
          {
              EXPECT_TRUE (f.file().isSymbolicLink());
              EXPECT_EQ (keptIn (f.dotfile()), "1.5");
          } },
        { "a symlink to a symlink",
          [&] (ZoomFolder& f)
          {
              f.dotfile().getParentDirectory().createDirectory();
              f.dotfile().getSiblingFile ("real.zoom").replaceWithText ("2\n");
              // file() leads to dotfile(), which leads to real.zoom. The 2 kept there must not be
              // read: the expected zoom is 1.0, and the write is refused.
              return link (f.dotfile(), f.dotfile().getSiblingFile ("real.zoom")) && link (f.file(), f.dotfile()) ? "" : "no symlink";
          },
          1.0f, false,
          [&] (ZoomFolder& f)
          {
              EXPECT_TRUE (f.dotfile().isSymbolicLink()) << "the second link is left alone";
              EXPECT_EQ (keptIn (f.dotfile().getSiblingFile ("real.zoom")), "2");
          } },
        { "a symlink to itself",
          [&] (ZoomFolder& f) { return link (f.file(), f.file()) ? "" : "no symlink"; }, 1.0f, false },
        { "a folder",
          [&] (ZoomFolder& f) { return f.file().createDirectory() ? "" : "no folder"; },
          1.0f, false, [] (ZoomFolder& f) { EXPECT_TRUE (f.file().isDirectory()); } },
        { "a pipe nobody writes into",
          [&] (ZoomFolder& f) { return fifo (f.file()) ? "" : "no pipe"; }, 1.0f, false },
        { "a symlink to a pipe",
          [&] (ZoomFolder& f)
          {
              f.dotfile().getParentDirectory().createDirectory();
              // The pipe sits at dotfile(), which is why readsWithoutWaiting opens that path too
              // when it frees a stuck read.
              return fifo (f.dotfile()) && link (f.file(), f.dotfile()) ? "" : "no pipe";
          },
          1.0f, false },
        { "a file whose reading fails, even for root",
          [&] (ZoomFolder& f) { return link (f.file(), juce::File ("/proc/self/mem")) ? "" : "no symlink"; },
          1.0f, false },
        { "a file without read permission",
          [&] (ZoomFolder& f)
          {
              // With 2.0 kept first, a read of 1.0 can only come from the missing permission. Mode
              // 0 bars opening the old file for writing too, yet the write must go through and 1.5
              // be read afterwards.
              f.setting.write (2.0f);
              ::chmod (f.file().getFullPathName().toRawUTF8(), 0);
              return rootReadsEverything ? "running as root, who reads every file" : "";
          },
          1.0f, true },
        { "a file where the folder should be",
          [&] (ZoomFolder& f) { return f.file().getParentDirectory().replaceWithText ("x") ? "" : "no file"; },
          1.0f, false,
          [] (ZoomFolder& f) { EXPECT_TRUE (f.file().getParentDirectory().existsAsFile()); } },
        { "a folder without write permission",
          [&] (ZoomFolder& f)
          {
              // Written while the folder still allows it. Mode 0555 then permits reading and
              // passing through, so 1.25 is still read, but no entry can be added or replaced.
              f.setting.write (1.25f);
              ::chmod (f.file().getParentDirectory().getFullPathName().toRawUTF8(), 0555);
              // A skipped row never reaches its check, so the mode stays 0555; that does not stop
              // root from deleting the folder.
              return rootReadsEverything ? "running as root, who writes into every folder" : "";
          },
          1.25f, false,
          [&] (ZoomFolder& f)
          {
              ::chmod (f.file().getParentDirectory().getFullPathName().toRawUTF8(), 0755);
              // The mode is back at 0755 by now, which the clean-up needs as well: removing an
              // entry takes write permission on its folder.
              EXPECT_EQ (keptIn (f.file()), "1.25");
          } },
        { "a file system that takes no more bytes, even from root",
          [&] (ZoomFolder& f)
          {
              // Has to come before the limit, which would stop this write too.
              f.setting.write (1.25f);
              // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored,
              // it lets the write call fail with an error instead.
              onFileTooLarge = ::signal (SIGXFSZ, SIG_IGN);
              ::getrlimit (RLIMIT_FSIZE, &fileSizeLimit);
              auto limit = fileSizeLimit;
              // Only the soft limit drops, so an ordinary process may raise it again. One byte is
              // less than the text "1.5" needs, so the write breaks off partway.
              limit.rlim_cur = 1;
              return ::setrlimit (RLIMIT_FSIZE, &limit) == 0 ? "" : "no file size limit";
          },
          1.25f, false, [&] (ZoomFolder& f) { EXPECT_EQ (keptIn (f.file()), "1.25"); },
          []
          {
              ::setrlimit (RLIMIT_FSIZE, &fileSizeLimit);
              ::signal (SIGXFSZ, onFileTooLarge);
          } },
    };

    for (const auto& place : places)
    {
        ZoomFolder f;
        // The prepare functions count on this folder being there.
        f.file().getParentDirectory().createDirectory();
        const juce::String unable = place.prepare (f);
        if (unable.isNotEmpty())
        {
            // A prepare that gives up may already have changed the process, as when the signal is
            // ignored but the limit cannot be set.
            place.undo();
            // Printed by hand because GTEST_SKIP would leave the whole test, not just this row.
            std::cout << "[ SKIPPED  ] " << place.what << ": " << unable << std::endl;
            continue;
        }
        // Taken after prepare, so that what it put there does not count as left behind.
        const auto before = f.paths();

        EXPECT_TRUE (f.readsWithoutWaiting (place.reads)) << place.what;
        EXPECT_EQ (f.setting.write (1.5f), place.writes) << place.what;
        // Comes straight after the write because the file size limit holds for the whole process.
        place.undo();
        // Only the file and the dotfile may be new, as when a write creates a link's missing
        // target. A temporary file left by a write would be reported here.
        for (const auto& path : f.paths())
            EXPECT_TRUE (before.count (path) == 1 || path == f.file().getFullPathName() || path == f.dotfile().getFullPathName())
                << place.what << ": " << path << " left behind";
        EXPECT_TRUE (f.readsWithoutWaiting (place.writes ? 1.5f : place.reads)) << place.what;
        place.check (f);
    }
}

// 1.75 lies between two choices and is refused, not rounded, and a refused write leaves the kept
// 1.25 as it was.
TEST_F (ZoomSettingFile, OnlyChoicesAreWritten)
{
    ASSERT_TRUE (setting.write (1.25f));
    EXPECT_FALSE (setting.write (1.75f));
    EXPECT_FALSE (setting.write (0.0f));
    EXPECT_EQ (setting.read(), 1.25f);
}

// The variable changes between calls within one process, so forProduct has to look it up each
// time. A relative path is ignored in favour of .config in the home folder.
TEST (ZoomSetting, LivesInTheUsersConfigurationFolderPerProduct)
{
    const auto home = juce::File ("~").getFullPathName();
    struct Case
    {
        const char* xdgConfigHome; // null: not set
        juce::String folder;
    };
    const Case cases[] = {
        { "/tmp/elsewhere", "/tmp/elsewhere/KAVER-AUDIO" },
        { nullptr, home + "/.config/KAVER-AUDIO" },
        { "", home + "/.config/KAVER-AUDIO" },
        { "relative/path", home + "/.config/KAVER-AUDIO" },
    };

    const auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // The saved text alone cannot tell a variable that is unset from one that is set but empty,
    // and the two are restored differently.
    const bool wasSet = std::getenv ("XDG_CONFIG_HOME") != nullptr;
    for (const auto& c : cases)
    {
        if (c.xdgConfigHome == nullptr)
            ::unsetenv ("XDG_CONFIG_HOME");
        else
            ::setenv ("XDG_CONFIG_HOME", c.xdgConfigHome, 1);

        const auto vintrel = kaver::ZoomSetting::forProduct ("Vintrel").getFile();
        EXPECT_EQ (vintrel.getFullPathName(), c.folder + "/Vintrel.zoom") << (c.xdgConfigHome ? c.xdgConfigHome : "unset");
        EXPECT_EQ (kaver::ZoomSetting::forProduct ("Halcory").getFile().getFileName(), "Halcory.zoom");
    }
    // The checks in the loop are EXPECTs, so a failure still gets here and later tests find the
    // environment as it was.
    if (wasSet)
        ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
}
