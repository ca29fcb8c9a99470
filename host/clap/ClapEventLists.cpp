/*
 * Presents C++ objects as the C event lists that CLAP plug-ins call. Each table's ctx points back
 * at its object, and the captureless lambdas cast it to reach the members, so an object must stay
 * at its address while its table is in use.
 */
#include "ClapEventLists.h"

namespace host
{
ClapInputEvents::ClapInputEvents (size_t capacity)
{
    events.reserve (capacity);
    inputEvents.ctx = this;
    inputEvents.size = [] (const clap_input_events* self) -> uint32_t
    { return static_cast<uint32_t> (static_cast<const ClapInputEvents*> (self->ctx)->events.size()); };
    inputEvents.get = [] (const clap_input_events* self, uint32_t index) -> const clap_event_header*
    {
        const auto& list = static_cast<const ClapInputEvents*> (self->ctx)->events;
        return index < list.size() ? &list[index].header : nullptr;
    };
}

void ClapInputEvents::addParameterValue (clap_id id, void* cookie, double value, uint32_t time) noexcept
{
    // Keeps push_back within the reserved room, so it neither allocates nor moves events whose
    // headers get has handed out.
    if (events.size() == events.capacity())
        return;

    clap_event_param_value event{};
    event.header.size = sizeof (event);
    event.header.time = time;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.param_id = id;
    event.cookie = cookie;
    // In CLAP -1 is a wildcard: the value applies to every note, port, channel and key.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    events.push_back (event);
}

ClapOutputEvents::ClapOutputEvents (void* eventReceiver, Handler eventHandler)
    : receiver (eventReceiver), handler (eventHandler)
{
    outputEvents.ctx = this;
    outputEvents.try_push = [] (const clap_output_events* self, const clap_event_header* event) -> bool
    {
        const auto& events = *static_cast<const ClapOutputEvents*> (self->ctx);
        if (event == nullptr)
            return false;
        // The event is passed by reference, so a handler must copy what it wants to keep.
        events.handler (events.receiver, *event);
        return true;
    };
}
} // namespace host
