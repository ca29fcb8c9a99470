#pragma once

#include "shared/update/Product.h"

namespace halcory
{
// Sent with the update request and shown in the about box; the plug-in's version says the same.
inline constexpr kaver::Product product { "Halcory", "1.2.1" };
} // namespace halcory
