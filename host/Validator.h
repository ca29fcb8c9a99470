#pragma once

#include "PluginLoader.h"

#include <functional>
#include <ostream>

namespace host
{
// Puts a built plug-in through what hosts and damaged projects do to it, group by group:
// instances made and destroyed, every common rate and block size, both layouts, automation from
// another thread, saved states whole and damaged, bad input samples, the window opened and closed
// while audio runs, Enable and host bypass. Reports each group and its time; stops at the first
// fault with a HostError that names the group and what went wrong. Runs on the message thread,
// with an X display for the window groups.
class Validator
{
public:
    Validator (const juce::File& plugin, std::ostream& report);

    void run();

private:
    void group (const char* name, const std::function<int()>& checks);
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512);

    int instances();
    int processing();
    int layouts();
    int automation();
    int savedStates();
    int badInput();
    int windows();
    int enableAndBypass();

    juce::File plugin;
    std::ostream& report;
    PluginLoader loader;
};
} // namespace host
