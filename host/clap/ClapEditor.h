#pragma once

#include "X11EventWake.h"

#include <clap/clap.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace host
{
class ClapPluginInstance;

// A CLAP plug-in's window embedded in a JUCE component through the gui extension's "x11" api:
// created with the editor, handed the component's X11 window once it is on screen, told the
// host's scale, and sized as the plug-in asks. Message thread only.
class ClapEditor final : public juce::AudioProcessorEditor
{
public:
    // Throws HostError when the plug-in cannot make an embedded X11 window.
    ClapEditor (ClapPluginInstance& instance, const clap_plugin_gui& gui);
    ~ClapEditor() override;

    void setScaleFactor (float newScale) override;
    bool resizeFromPlugin (uint32_t width, uint32_t height);
    // The instance is being destroyed: the plug-in's window goes first, and the editor shows nothing.
    void pluginGoing();

private:
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    void resized() override;
    void attachWhenOnScreen();
    void sizeToPlugin();
    void destroyWindow();

    ClapPluginInstance* instance;
    const clap_plugin_gui& gui;
    juce::XEmbedComponent embedded{true, false};
    bool created = false, attached = false;
    std::unique_ptr<X11EventWake> eventWake;
};
} // namespace host
