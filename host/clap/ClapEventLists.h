#pragma once

#include <clap/clap.h>

#include <vector>

namespace host
{
// The parameter changes a host hands a plug-in in one process or flush call, in time order. The
// room is reserved beforehand, so filling it on the audio thread allocates nothing.
class ClapInputEvents
{
public:
    explicit ClapInputEvents (size_t capacity);

    void clear() noexcept { events.clear(); }
    // Dropped when the reserved room is full.
    void addParameterValue (clap_id id, void* cookie, double value, uint32_t time) noexcept;
    const clap_input_events* list() const noexcept { return &inputEvents; }

private:
    std::vector<clap_event_param_value> events;
    clap_input_events inputEvents{};
};

// What a plug-in tells its host during one process or flush call: each event goes straight to the
// receiver's handler.
class ClapOutputEvents
{
public:
    using Handler = void (*) (void* receiver, const clap_event_header& event);
    ClapOutputEvents (void* receiver, Handler handler);

    const clap_output_events* list() const noexcept { return &outputEvents; }

private:
    void* receiver;
    Handler handler;
    clap_output_events outputEvents{};
};
} // namespace host
