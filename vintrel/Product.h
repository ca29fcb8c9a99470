#pragma once

#include "shared/update/Product.h"

namespace vintrel
{
// Sent with the update request and shown in the about box; the bundle's version says the same.
inline constexpr kaver::Product product { "Vintrel", "1.0.7" };
} // namespace vintrel
