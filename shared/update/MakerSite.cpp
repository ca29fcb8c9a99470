/*
 * Builds the maker's addresses from compile-time settings: for a product named Halcory at 1.2.1
 * the update request ends in /halcory_update.php?v=1.2.1.
 */
#include "MakerSite.h"

namespace kaver
{
juce::String makerOrigin()
{
    return KAVER_UPDATE_ORIGIN;
}

juce::URL makerTopPage()
{
    return juce::URL (makerOrigin() + "/");
}

juce::URL updateRequestUrl (const juce::String& origin, const Product& product)
{
    const auto script = juce::String (product.name).toLowerCase() + "_update.php";
    return juce::URL (origin + "/" + script + "?v=" + product.version);
}

bool updateCheckEnabled()
{
    return KAVER_UPDATE_CHECK != 0;
}
} // namespace kaver
