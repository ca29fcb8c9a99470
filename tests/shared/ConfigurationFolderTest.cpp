// Each test case, run by ctest or from its executable by hand, keeps what it writes in an empty
// configuration folder of its own, never in the developer's.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
std::set<juce::String> foldersOfEarlierCases;

// Leaves a file behind on purpose: the next case must not see it.
void expectAnEmptyFolderOfThisCasesOwn()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    ASSERT_TRUE (juce::File::isAbsolutePath (path)) << "XDG_CONFIG_HOME is not set to a folder";
    const juce::File folder (path);
    EXPECT_NE (folder, juce::File ("~/.config"));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 0)
        << folder.getFullPathName() << " holds what another case left";
    EXPECT_EQ (foldersOfEarlierCases.count (path), 0u) << "shared with an earlier case";
    foldersOfEarlierCases.insert (path);
    EXPECT_TRUE (folder.getChildFile ("left-by-a-case").replaceWithText ("x"));
}
} // namespace

TEST (ConfigurationFolderOfEachCase, IsEmptyAndItsOwnForTheFirstCase)
{
    expectAnEmptyFolderOfThisCasesOwn();
}

TEST (ConfigurationFolderOfEachCase, IsEmptyAndItsOwnForTheNextCase)
{
    expectAnEmptyFolderOfThisCasesOwn();
}
