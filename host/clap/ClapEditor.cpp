/*
 * Embeds a CLAP plug-in's own X11 window in a JUCE editor. The constructor creates the plug-in's
 * gui, but the parent window is handed over later, once the editor has a peer and is showing.
 * Sizes run from the plug-in to the component, divided by the desktop scale. The gui is destroyed
 * by pluginGoing or by the destructor, whichever comes first.
 */
#include "ClapEditor.h"

#include "ClapPluginInstance.h"
#include "host/HostError.h"

namespace host
{
ClapEditor::ClapEditor (ClapPluginInstance& pluginInstance, const clap_plugin_gui& pluginGui)
    : AudioProcessorEditor (pluginInstance), instance (&pluginInstance), gui (pluginGui)
{
    // The false asks for an embedded window, not a floating one. A throw here skips the
    // destructor, so no gui.destroy follows a failed create.
    if (!gui.create (&instance->plugin(), CLAP_WINDOW_API_X11, false))
        throw HostError ("the CLAP plug-in could not make an X11 window");
    created = true;
    gui.set_scale (&instance->plugin(), 1.0);
    setOpaque (true);
    addAndMakeVisible (embedded);
    sizeToPlugin();
}

ClapEditor::~ClapEditor()
{
    destroyWindow();
    // Null after pluginGoing, when the instance must no longer be called.
    if (instance != nullptr)
        instance->editorGone (*this);
}

void ClapEditor::pluginGoing()
{
    destroyWindow();
    instance = nullptr;
}

void ClapEditor::destroyWindow()
{
    if (created && instance != nullptr)
        gui.destroy (&instance->plugin());
    created = attached = false;
    eventWake.reset();
}

void ClapEditor::setScaleFactor (float newScale)
{
    // As JUCE's VST3 hosting does: the plug-in draws at the scale itself, the component only takes
    // its size.
    if (created && gui.set_scale (&instance->plugin(), static_cast<double> (newScale)))
        sizeToPlugin();
}

void ClapEditor::sizeToPlugin()
{
    uint32_t width = 0, height = 0;
    if (created && gui.get_size (&instance->plugin(), &width, &height))
        resizeFromPlugin (width, height);
}

bool ClapEditor::resizeFromPlugin (uint32_t width, uint32_t height)
{
    // CLAP's X11 sizes are physical pixels.
    const auto scale = juce::jmax (0.01f, getDesktopScaleFactor());
    // 800 physical pixels at scale 2 become 400; a reported 0 becomes 10.
    setSize (juce::jmax (10, juce::roundToInt (static_cast<float> (width) / scale)),
             juce::jmax (10, juce::roundToInt (static_cast<float> (height) / scale)));
    return true;
}

void ClapEditor::resized()
{
    embedded.setBounds (getLocalBounds());
    embedded.updateEmbeddedBounds();
}

void ClapEditor::parentHierarchyChanged()
{
    attachWhenOnScreen();
}
void ClapEditor::visibilityChanged()
{
    attachWhenOnScreen();
}

void ClapEditor::attachWhenOnScreen()
{
    // Both callbacks above may come repeatedly; attached keeps the parent from being set twice.
    if (!created || attached || getPeer() == nullptr || !isShowing())
        return;

    clap_window window{};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = embedded.getHostWindowID();
    // On failure attached stays false, so the next hierarchy or visibility change tries again.
    if (window.x11 == 0 || !gui.set_parent (&instance->plugin(), &window))
        return;
    attached = true;
    eventWake = std::make_unique<X11EventWake> (window.x11);
    gui.show (&instance->plugin());
    sizeToPlugin();
}
} // namespace host
