// Every test case runs with a configuration folder of its own (XDG_CONFIG_HOME), made empty before
// it starts and removed when it ends: what one case's windows keep there (the zoom) reaches
// neither the next case nor, when a test executable is run by hand, the developer's own folder.
#include "support/ScopedConfigurationFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
class ConfigurationFolderPerCase : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { folder.emplace(); }
    void OnTestEnd (const ::testing::TestInfo&) override { folder.reset(); }

    std::optional<kaver::testing::ScopedConfigurationFolder> folder;
};

const auto* const listener = []
{
    auto* perCase = new ConfigurationFolderPerCase();
    ::testing::UnitTest::GetInstance()->listeners().Append (perCase);
    return perCase;
}();
} // namespace
