#pragma once

namespace kaver
{
// What the update check and the dialogs know of a plug-in: its name and the version string that
// the update request sends and the about box shows.
struct Product
{
    const char* name;
    const char* version;
};
} // namespace kaver
