/*
 * Gives a CLAP plug-in its host: a clap_host table whose host_data leads back to this object, and
 * the extension tables the plug-in asks for by name. Requests about parameters, latency and the
 * editor go to the client, if one is set. Timers and file descriptors are registered with JUCE's
 * event loop, which later calls back into the plug-in through onTimer and onFd. The plug-in must
 * be set for those callbacks to reach it.
 */
#include "ClapHost.h"

#include <cstring>
#include <iostream>
#include <poll.h>

namespace host
{
// Carries one registered id to the host's onTimer. The host's timers map owns it, so the reference
// stays valid, and erasing it there stops the timer.
class ClapHost::PluginTimer final : public juce::Timer
{
public:
    PluginTimer (ClapHost& owner, clap_id timerId) : host (owner), id (timerId) {}
    void timerCallback() override { host.onTimer (id); }

private:
    ClapHost& host;
    clap_id id;
};

namespace
{
    template <typename Extension> const Extension* pluginExtension (const clap_plugin* plugin, const char* id)
    {
        // Null both when no plug-in is set and when the plug-in lacks the extension, so callers
        // need a single test.
        return plugin == nullptr ? nullptr : static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    // Translates bit by bit, so read and error together become POLLIN | POLLERR.
    short pollEventsOf (clap_posix_fd_flags_t flags)
    {
        short events = 0;
        if ((flags & CLAP_POSIX_FD_READ) != 0)
            events |= POLLIN;
        if ((flags & CLAP_POSIX_FD_WRITE) != 0)
            events |= POLLOUT;
        if ((flags & CLAP_POSIX_FD_ERROR) != 0)
            events |= POLLERR;
        return events;
    }
} // namespace

ClapHost::ClapHost()
{
    clapHost.clap_version = CLAP_VERSION;
    clapHost.host_data = this;
    clapHost.name = "kaver-host";
    clapHost.vendor = "KAVER-AUDIO";
    clapHost.url = "https://www.kaver-audio.com";
    clapHost.version = "1.0.0";
    clapHost.get_extension = [] (const clap_host* self, const char* id) { return of (self).extension (id); };
    clapHost.request_restart = [] (const clap_host*) {};
    clapHost.request_process = [] (const clap_host*) {};
    // CLAP lets a plug-in ask for this from any thread, so the call is posted to the message
    // thread. The lambda holds its own share of alive and reads it before touching host, which may
    // be gone by then. That order works only if the host is destroyed on the message thread, so
    // that nothing can come between the test and the call.
    clapHost.request_callback = [] (const clap_host* self)
    {
        auto& host = of (self);
        juce::MessageManager::callAsync (
            [&host, alive = host.alive]
            {
                if (alive->load() && host.pluginBeingHosted != nullptr)
                    host.pluginBeingHosted->on_main_thread (host.pluginBeingHosted);
            });
    };
}

ClapHost::~ClapHost()
{
    // Calls still queued see this and do nothing. The descriptor callbacks capture this, so they
    // must leave the event loop before the members go; the timers stop when their map is
    // destroyed.
    alive->store (false);
    for (const auto& [fd, flags] : fds)
        juce::LinuxEventLoop::unregisterFdCallback (fd);
}

const void* ClapHost::extension (const char* id) const noexcept
{
    // The tables are static and shared by all hosts; each function finds its own host through
    // self. Messages below error severity are dropped.
    static const clap_host_log log{[] (const clap_host*, clap_log_severity severity, const char* message)
                                   {
                                       if (severity >= CLAP_LOG_ERROR && message != nullptr)
                                           std::cerr << "CLAP plug-in: " << message << "\n";
                                   }};
    // Outside a process call audioThread holds the default id, which equals no running thread, so
    // the audio thread check answers false.
    static const clap_host_thread_check threadCheck{
        [] (const clap_host*) { return juce::MessageManager::existsAndIsCurrentThread(); },
        [] (const clap_host* self) { return of (self).audioThread.load() == std::this_thread::get_id(); }};
    // Rescans and flush requests go to the client; clear requests are ignored.
    static const clap_host_params params{[] (const clap_host* self, clap_param_rescan_flags flags)
                                         {
                                             if (auto* client = of (self).hostClient)
                                                 client->parametersChangedByPlugin (flags);
                                         },
                                         [] (const clap_host*, clap_id, clap_param_clear_flags) {},
                                         [] (const clap_host* self)
                                         {
                                             if (auto* client = of (self).hostClient)
                                                 client->parameterFlushRequested();
                                         }};
    static const clap_host_state state{[] (const clap_host*) {}};
    static const clap_host_latency latency{[] (const clap_host* self)
                                           {
                                               if (auto* client = of (self).hostClient)
                                                   client->latencyChanged();
                                           }};
    // Answers that no kind of port rescan is supported.
    static const clap_host_audio_ports audioPorts{[] (const clap_host*, uint32_t) { return false; },
                                                  [] (const clap_host*, uint32_t) {}};
    // Without a client a resize is refused. Requests to show or hide the window are always
    // refused.
    static const clap_host_gui gui{[] (const clap_host*) {},
                                   [] (const clap_host* self, uint32_t width, uint32_t height)
                                   {
                                       auto* client = of (self).hostClient;
                                       return client != nullptr && client->editorResizeRequested (width, height);
                                   },
                                   [] (const clap_host*) { return false; }, [] (const clap_host*) { return false; },
                                   [] (const clap_host* self, bool)
                                   {
                                       if (auto* client = of (self).hostClient)
                                           client->editorClosedByPlugin();
                                   }};
    static const clap_host_timer_support timerSupport{[] (const clap_host* self, uint32_t periodMs, clap_id* timerId)
                                                      { return of (self).registerTimer (periodMs, timerId); },
                                                      [] (const clap_host* self, clap_id timerId)
                                                      { return of (self).unregisterTimer (timerId); }};
    // Changing the flags means registering again, because the loop's callback holds a copy of
    // them. A descriptor that was not registered fails at the first half and is not added.
    static const clap_host_posix_fd_support fdSupport{
        [] (const clap_host* self, int fd, clap_posix_fd_flags_t flags) { return of (self).registerFd (fd, flags); },
        [] (const clap_host* self, int fd, clap_posix_fd_flags_t flags)
        { return of (self).unregisterFd (fd) && of (self).registerFd (fd, flags); },
        [] (const clap_host* self, int fd) { return of (self).unregisterFd (fd); }};

    const std::pair<const char*, const void*> extensions[] = {
        {CLAP_EXT_LOG, &log},
        {CLAP_EXT_THREAD_CHECK, &threadCheck},
        {CLAP_EXT_PARAMS, &params},
        {CLAP_EXT_STATE, &state},
        {CLAP_EXT_LATENCY, &latency},
        {CLAP_EXT_AUDIO_PORTS, &audioPorts},
        {CLAP_EXT_GUI, &gui},
        {CLAP_EXT_TIMER_SUPPORT, &timerSupport},
        {CLAP_EXT_POSIX_FD_SUPPORT, &fdSupport},
    };
    // Names are compared as text, since the plug-in's string has its own address. A null or
    // unknown id gets null, which tells the plug-in the extension is not offered.
    for (const auto& [name, table] : extensions)
        if (id != nullptr && std::strcmp (id, name) == 0)
            return table;
    return nullptr;
}

bool ClapHost::registerTimer (uint32_t periodMs, clap_id* id)
{
    // The timers map has no lock, so other threads are turned away before an id is used up.
    if (id == nullptr || !juce::MessageManager::existsAndIsCurrentThread())
        return false;
    *id = nextTimerId++;
    auto timer = std::make_unique<PluginTimer> (*this, *id);
    // A period of 0 is raised to 1 ms.
    timer->startTimer (static_cast<int> (juce::jmax (1u, periodMs)));
    timers[*id] = std::move (timer);
    return true;
}

bool ClapHost::unregisterTimer (clap_id id)
{
    // Erasing destroys the timer and so stops it; an unknown id erases nothing and gives false.
    return juce::MessageManager::existsAndIsCurrentThread() && timers.erase (id) == 1;
}

void ClapHost::onTimer (clap_id id)
{
    if (const auto* support = pluginExtension<clap_plugin_timer_support> (pluginBeingHosted, CLAP_EXT_TIMER_SUPPORT))
        support->on_timer (pluginBeingHosted, id);
}

bool ClapHost::registerFd (int fd, clap_posix_fd_flags_t flags)
{
    // A second registration is refused, so each entry in fds stands for one callback in the event
    // loop.
    if (!juce::MessageManager::existsAndIsCurrentThread() || fds.count (fd) != 0)
        return false;
    fds[fd] = flags;
    juce::LinuxEventLoop::registerFdCallback (
        fd, [this, flags] (int readyFd) { onFd (readyFd, flags); }, pollEventsOf (flags));
    return true;
}

bool ClapHost::unregisterFd (int fd)
{
    // The erase doubles as the test that the descriptor was registered here, so the loop is not
    // asked to drop one it was not given.
    if (!juce::MessageManager::existsAndIsCurrentThread() || fds.erase (fd) == 0)
        return false;
    juce::LinuxEventLoop::unregisterFdCallback (fd);
    return true;
}

void ClapHost::onFd (int fd, clap_posix_fd_flags_t flags)
{
    if (const auto* support =
            pluginExtension<clap_plugin_posix_fd_support> (pluginBeingHosted, CLAP_EXT_POSIX_FD_SUPPORT))
        support->on_fd (pluginBeingHosted, fd, flags);
}
} // namespace host
