#pragma once

#include "Product.h"

#include <juce_core/juce_core.h>

namespace kaver
{
// The maker's HTTPS origin (scheme, host and optional port) that the build was configured with.
// It serves both the update scripts and the web site.
juce::String makerOrigin();

// The web site's top page, the same for every plug-in.
juce::URL makerTopPage();

// The GET that asks whether a newer version than the product's exists, such as
// origin + "/vintrel_update.php?v=1.0.7". The version goes in as it is, without escaping.
juce::URL updateRequestUrl (const juce::String& origin, const Product& product);

// False in builds made never to touch the network: the update check then does not start.
bool updateCheckEnabled();
} // namespace kaver
