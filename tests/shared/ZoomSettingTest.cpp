// The user's zoom for a plug-in: kept apart from the session, read back as one of the choices, and
// 100 % whatever state the file is in.
#include "shared/gui/ZoomSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace
{
// Each test gets a folder of its own. createTempFile only picks a free name and makes nothing, so
// a test starts with neither the file nor its two parent folders.
class ZoomSettingFile : public ::testing::Test
{
protected:
    // Removes whatever a test left there, even a file without permissions, since deleting needs
    // rights on the folder and not on the file.
    ~ZoomSettingFile() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("zoom-setting");
    // Declared after folder because its path is built from it, and members are initialised in
    // order of declaration.
    kaver::ZoomSetting setting{folder.getChildFile ("KAVER-AUDIO").getChildFile ("Vintrel.zoom")};
};
} // namespace

TEST_F (ZoomSettingFile, EveryChoiceIsKeptAndReadBack)
{
    EXPECT_EQ (setting.read(), 1.0f) << "no file yet";
    for (const auto& zoom : kaver::zoomChoices)
    {
        ASSERT_TRUE (setting.write (zoom.scale)) << zoom.text;
        EXPECT_EQ (setting.read(), zoom.scale) << zoom.text;
        // A second object on the same path can only know the value from the file, so a choice held
        // in memory alone would fail here.
        EXPECT_EQ (kaver::ZoomSetting (setting.getFile()).read(), zoom.scale) << "a new window reads it: " << zoom.text;
    }
}

TEST_F (ZoomSettingFile, AChoiceWrittenByHandIsRead)
{
    ASSERT_TRUE (setting.getFile().getParentDirectory().createDirectory());
    // The number counts, not its spelling: " 1.50\n" reads as 1.5.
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
    // Two of these begin with a valid choice: a reader that stopped at the first space would take
    // "1.5 please" as 1.5, and likewise the 1600 characters of the too-long one.
    const Case cases[] = {
        {"empty", ""},
        {"another scale", "1.75"},
        {"out of range", "7"},
        {"not a number", "huge"},
        {"a choice with more after it", "1.5 please"},
        {"nan", "nan"},
        {"too long", juce::String::repeatedString ("1.5 ", 400)},
        {"binary", juce::String::charToString (0x7f) + "\x01\x02"},
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (setting.getFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (setting.getFile().replaceWithText (c.content));
        EXPECT_EQ (setting.read(), 1.0f) << c.what;
    }
}

// A folder, or a pipe that would block a reader for good, where the file should be.
TEST_F (ZoomSettingFile, SomethingElseInTheFilesPlaceReadsAs100PercentAndIsLeftAlone)
{
    ASSERT_TRUE (setting.getFile().createDirectory());
    EXPECT_EQ (setting.read(), 1.0f);
    EXPECT_FALSE (setting.write (1.5f));
    EXPECT_TRUE (setting.getFile().isDirectory());

    ASSERT_TRUE (setting.getFile().deleteRecursively());
    // Nobody writes to the pipe, so an ordinary open for reading would hang the test rather than
    // fail it.
    ASSERT_EQ (::mkfifo (setting.getFile().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (setting.read(), 1.0f);
    EXPECT_FALSE (setting.write (1.5f));
}

TEST_F (ZoomSettingFile, AnUnreadableFileReadsAs100Percent)
{
    // A choice other than 100 %, so that the 1.0 below can't be the file's own content.
    ASSERT_TRUE (setting.write (2.0f));
    ::chmod (setting.getFile().getFullPathName().toRawUTF8(), 0);
    if (setting.getFile().hasReadAccess())
        GTEST_SKIP() << "running as a user who reads every file";
    EXPECT_EQ (setting.read(), 1.0f);
}

TEST_F (ZoomSettingFile, OnlyChoicesAreWritten)
{
    // Starts from 1.25 so that a refused write which still emptied or replaced the file would show
    // below.
    ASSERT_TRUE (setting.write (1.25f));
    EXPECT_FALSE (setting.write (1.75f));
    EXPECT_FALSE (setting.write (0.0f));
    EXPECT_EQ (setting.read(), 1.25f);
}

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
    // The empty fallback above looks the same as a variable set to nothing; this tells the two
    // apart, so that the end can restore either.
    const bool wasSet = std::getenv ("XDG_CONFIG_HOME") != nullptr;
    for (const auto& c : cases)
    {
        if (c.xdgConfigHome == nullptr)
            ::unsetenv ("XDG_CONFIG_HOME");
        else
            ::setenv ("XDG_CONFIG_HOME", c.xdgConfigHome, 1);

        // The checks are EXPECT and not ASSERT, as an early return would skip the restoring below
        // and leave this case's value to later tests.
        const auto vintrel = kaver::ZoomSetting::forProduct ("Vintrel").getFile();
        EXPECT_EQ (vintrel.getFullPathName(), c.folder + "/Vintrel.zoom") << (c.xdgConfigHome ? c.xdgConfigHome : "unset");
        EXPECT_EQ (kaver::ZoomSetting::forProduct ("Halcory").getFile().getFileName(), "Halcory.zoom");
    }
    if (wasSet)
        ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
}
