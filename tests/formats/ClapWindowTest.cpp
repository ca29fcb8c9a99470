// The CLAP builds' windows, embedded through CLAP's gui extension: at the host's scale they open at
// the VST3's size and draw what it draws, and a host that destroys the plug-in with the window
// still open leaves no window of the plug-in's behind.
#include "host/EditorWindow.h"
#include "host/MessagePump.h"
#include "host/PluginLoader.h"
#include "host/clap/ClapHost.h"
#include "host/clap/ClapModule.h"
#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
struct Build
{
    const char* name;
    const char* clap;
    const char* vst3;
    bool stillWindow; // draws the same at every moment, so that two captures can be compared
};

const Build builds[] = {
    {"Vintrel", VINTREL_CLAP_PATH, VINTREL_VST3_PATH, false},
    {"Halcory", HALCORY_CLAP_PATH, HALCORY_VST3_PATH, true},
};

constexpr int drawnLimitMs = 60000;

// The X11 windows that are children of this one, as the X server lists them.
unsigned int childWindowsOf (::Window parent)
{
    auto* display = XOpenDisplay (nullptr);
    ::Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree (display, parent, &root, &parentOfParent, &children, &count);
    if (children != nullptr)
        XFree (children);
    XCloseDisplay (display);
    return count;
}
} // namespace

TEST (ClapWindow, OpensAtTheVst3sSizeAtEachScaleAndDrawsTheSame)
{
    host::PluginLoader loader;
    for (const auto& build : builds)
        for (const auto scale : {1.0f, 2.0f})
        {
            const auto what = std::string (build.name) + " at " + std::to_string (scale);
            const auto clap = loader.load (juce::File (build.clap), 44100, 512);
            const auto vst3 = loader.load (juce::File (build.vst3), 44100, 512);
            juce::Image clapPicture, vst3Picture;
            juce::Rectangle<int> clapBounds, vst3Bounds;
            {
                host::EditorWindow window (*clap, scale);
                ASSERT_TRUE (window.waitUntilDrawn (drawnLimitMs)) << what;
                host::runMessagesFor (300);
                clapBounds = window.getEditor().getBounds();
                clapPicture = window.capture();
            }
            {
                host::EditorWindow window (*vst3, scale);
                ASSERT_TRUE (window.waitUntilDrawn (drawnLimitMs)) << what;
                host::runMessagesFor (300);
                vst3Bounds = window.getEditor().getBounds();
                vst3Picture = window.capture();
            }
            EXPECT_EQ (clapBounds, vst3Bounds) << what;
            if (build.stillWindow)
            {
                EXPECT_TRUE (kaver::testing::samePixels (clapPicture, vst3Picture)) << what;
            }
        }
}

TEST (ClapWindow, GoesWhenTheHostDestroysThePluginWithTheWindowOpen)
{
    for (const auto& build : builds)
    {
        juce::Component parent;
        parent.setSize (600, 800);
        parent.addToDesktop (0);
        parent.setVisible (true);
        host::runMessagesFor (100);
        const auto parentWindow = reinterpret_cast<::Window> (parent.getWindowHandle());
        ASSERT_EQ (childWindowsOf (parentWindow), 0u) << build.name;

        const auto module = host::ClapModule::open (juce::File (build.clap));
        host::ClapHost clapHost;
        const auto& factory = module->factory();
        const auto* plugin = factory.create_plugin (&factory, clapHost.get(), module->descriptors().at (0)->id);
        ASSERT_NE (plugin, nullptr) << build.name;
        clapHost.setPlugin (plugin);
        ASSERT_TRUE (plugin->init (plugin)) << build.name;

        const auto* gui = static_cast<const clap_plugin_gui*> (plugin->get_extension (plugin, CLAP_EXT_GUI));
        ASSERT_NE (gui, nullptr) << build.name;
        ASSERT_TRUE (gui->create (plugin, CLAP_WINDOW_API_X11, false)) << build.name;
        clap_window window{};
        window.api = CLAP_WINDOW_API_X11;
        window.x11 = parentWindow;
        ASSERT_TRUE (gui->set_parent (plugin, &window)) << build.name;
        gui->show (plugin);
        ASSERT_TRUE (host::runMessagesUntil ([&] { return childWindowsOf (parentWindow) > 0; }, drawnLimitMs))
            << build.name;

        // No gui->destroy first: the plug-in takes its window down itself.
        plugin->destroy (plugin);
        clapHost.setPlugin (nullptr);
        EXPECT_TRUE (host::runMessagesUntil ([&] { return childWindowsOf (parentWindow) == 0; }, 5000)) << build.name;
        host::runMessagesFor (200);
    }
}
