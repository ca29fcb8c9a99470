// The user's zoom for a plug-in: kept apart from the session, read back as one of the choices, and
// 100 % whatever state the file is in.
#include "shared/gui/ZoomSetting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class ZoomSettingFile : public ::testing::Test
{
protected:
    ~ZoomSettingFile() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("zoom-setting");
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
        EXPECT_EQ (kaver::ZoomSetting (setting.getFile()).read(), zoom.scale) << "a new window reads it: " << zoom.text;
    }
}

TEST_F (ZoomSettingFile, AnythingButAChoiceReadsAs100Percent)
{
    struct Case
    {
        const char* what;
        juce::String content;
    };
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
    ASSERT_EQ (::mkfifo (setting.getFile().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (setting.read(), 1.0f);
    EXPECT_FALSE (setting.write (1.5f));
}

TEST_F (ZoomSettingFile, AnUnreadableFileReadsAs100Percent)
{
    ASSERT_TRUE (setting.write (2.0f));
    ::chmod (setting.getFile().getFullPathName().toRawUTF8(), 0);
    if (setting.getFile().hasReadAccess())
        GTEST_SKIP() << "running as a user who reads every file";
    EXPECT_EQ (setting.read(), 1.0f);
}

TEST_F (ZoomSettingFile, OnlyChoicesAreWritten)
{
    ASSERT_TRUE (setting.write (1.25f));
    EXPECT_FALSE (setting.write (1.75f));
    EXPECT_FALSE (setting.write (0.0f));
    EXPECT_EQ (setting.read(), 1.25f);
}

TEST (ZoomSetting, LivesInTheUsersConfigurationFolderPerProduct)
{
    const auto vintrel = kaver::ZoomSetting::forProduct ("Vintrel").getFile();
    const auto halcory = kaver::ZoomSetting::forProduct ("Halcory").getFile();
    EXPECT_NE (vintrel, halcory);
    EXPECT_EQ (vintrel.getFileName(), "Vintrel.zoom");
    EXPECT_EQ (vintrel.getParentDirectory().getFileName(), "KAVER-AUDIO");
    EXPECT_TRUE (vintrel.isAChildOf (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)));
}
