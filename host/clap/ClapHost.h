#pragma once

#include <clap/clap.h>

#include <juce_events/juce_events.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace host
{
// The host side of one CLAP instance: the clap_host a plug-in is made with and the host extensions
// it asks for. Main-thread requests reach the instance through its Client on the message thread;
// the timers and file descriptors a plug-in registers for its window run there too, on JUCE's
// event loop, which is how a plug-in's own JUCE gets its messages and X11 events.
class ClapHost
{
public:
    struct Client
    {
        virtual ~Client() = default;
        virtual void parametersChangedByPlugin (clap_param_rescan_flags flags) = 0;
        virtual void parameterFlushRequested() = 0;
        virtual void latencyChanged() = 0;
        virtual bool editorResizeRequested (uint32_t width, uint32_t height) = 0;
        virtual void editorClosedByPlugin() = 0;
    };

    ClapHost();
    ~ClapHost();

    const clap_host* get() const noexcept { return &clapHost; }

    // The plug-in made with get(), before its init; its instance, once it exists. Both main thread.
    void setPlugin (const clap_plugin* plugin) noexcept { pluginBeingHosted = plugin; }
    void setClient (Client* client) noexcept { hostClient = client; }

    // The thread now in the plug-in's process call, or no thread.
    void setAudioThread (std::thread::id id) noexcept { audioThread.store (id); }

private:
    class PluginTimer;

    const void* extension (const char* id) const noexcept;
    bool registerTimer (uint32_t periodMs, clap_id* id);
    bool unregisterTimer (clap_id id);
    bool registerFd (int fd, clap_posix_fd_flags_t flags);
    bool unregisterFd (int fd);
    void onFd (int fd, clap_posix_fd_flags_t flags);
    void onTimer (clap_id id);

    static ClapHost& of (const clap_host* host) { return *static_cast<ClapHost*> (host->host_data); }

    clap_host clapHost{};
    const clap_plugin* pluginBeingHosted = nullptr;
    Client* hostClient = nullptr;
    std::atomic<std::thread::id> audioThread{};

    std::map<clap_id, std::unique_ptr<PluginTimer>> timers;
    clap_id nextTimerId = 1;
    std::map<int, clap_posix_fd_flags_t> fds;

    // Calls queued for the message thread must not outlive the host they were queued for.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};
} // namespace host
