/* Stands in for the ALSA sequencer where the machine has none (no /dev/snd/seq): a sequencer with
   no other clients, whose ports take every event and never deliver one. */
#include <alsa/asoundlib.h>
#include <errno.h>

/* Answers the ALSA sequencer calls from two statics, without opening a device. Opening hands out
   the address of one static as the handle, and no function looks behind it, so calls depend on
   neither a prior open nor their order. Setup and output calls report success and keep nothing,
   while lookups of clients, ports and subscribers report that there are none. The port counter is
   the only state that changes. */
static int sequencer_stand_in;
/* Counts up across all handles and is not reset by a close or a delete, so a port number does not
   come back within the process until the int runs out. */
static int next_port;

/* Every open yields the same pointer, so closing has nothing to free and two openers share the
   port numbering. */
int snd_seq_open (snd_seq_t** handle, const char* name, int streams, int mode)
{
    (void)name;
    (void)streams;
    (void)mode;
    *handle = (snd_seq_t*)&sequencer_stand_in;
    return 0;
}
int snd_seq_close (snd_seq_t* seq)
{
    (void)seq;
    return 0;
}
int snd_seq_client_id (snd_seq_t* seq)
{
    (void)seq;
    return 128;
}
int snd_seq_set_client_name (snd_seq_t* seq, const char* name)
{
    (void)seq;
    (void)name;
    return 0;
}
/* Each allocation returns queue 0, a valid identifier because ALSA reports errors as negative
   values. */
int snd_seq_alloc_queue (snd_seq_t* seq)
{
    (void)seq;
    return 0;
}
int snd_seq_free_queue (snd_seq_t* seq, int q)
{
    (void)seq;
    (void)q;
    return 0;
}
int snd_seq_control_queue (snd_seq_t* seq, int q, int type, int value, snd_seq_event_t* ev)
{
    (void)seq;
    (void)q;
    (void)type;
    (void)value;
    (void)ev;
    return 0;
}
/* The first three ports get 0, 1 and 2, even if port 0 is deleted in between. */
int snd_seq_create_simple_port (snd_seq_t* seq, const char* name, unsigned int caps, unsigned int type)
{
    (void)seq;
    (void)name;
    (void)caps;
    (void)type;
    return next_port++;
}
int snd_seq_delete_simple_port (snd_seq_t* seq, int port)
{
    (void)seq;
    (void)port;
    return 0;
}
int snd_seq_drain_output (snd_seq_t* seq)
{
    (void)seq;
    return 0;
}
int snd_seq_drop_input (snd_seq_t* seq)
{
    (void)seq;
    return 0;
}
int snd_seq_drop_output (snd_seq_t* seq)
{
    (void)seq;
    return 0;
}
/* Returns at once even if the handle was opened for blocking reads; the null event leaves the
   caller no stale pointer. */
int snd_seq_event_input (snd_seq_t* seq, snd_seq_event_t** ev)
{
    (void)seq;
    *ev = NULL;
    return -EAGAIN;
}
int snd_seq_event_input_pending (snd_seq_t* seq, int fetch)
{
    (void)seq;
    (void)fetch;
    return 0;
}
int snd_seq_event_output (snd_seq_t* seq, snd_seq_event_t* ev)
{
    (void)seq;
    (void)ev;
    return 0;
}
int snd_seq_event_output_direct (snd_seq_t* seq, snd_seq_event_t* ev)
{
    (void)seq;
    (void)ev;
    return 0;
}
int snd_seq_get_any_client_info (snd_seq_t* seq, int client, snd_seq_client_info_t* info)
{
    (void)seq;
    (void)client;
    (void)info;
    return -ENOENT;
}
int snd_seq_get_any_port_info (snd_seq_t* seq, int client, int port, snd_seq_port_info_t* info)
{
    (void)seq;
    (void)client;
    (void)port;
    (void)info;
    return -ENOENT;
}
/* Reports success but leaves info as the caller passed it. */
int snd_seq_get_port_info (snd_seq_t* seq, int port, snd_seq_port_info_t* info)
{
    (void)seq;
    (void)port;
    (void)info;
    return 0;
}
int snd_seq_set_port_info (snd_seq_t* seq, int port, snd_seq_port_info_t* info)
{
    (void)seq;
    (void)port;
    (void)info;
    return 0;
}
int snd_seq_get_queue_status (snd_seq_t* seq, int q, snd_seq_queue_status_t* status)
{
    (void)seq;
    (void)q;
    /* The type is opaque to callers, so its size has to come from the library at run time. */
    memset (status, 0, snd_seq_queue_status_sizeof());
    return 0;
}
int snd_seq_get_queue_tempo (snd_seq_t* seq, int q, snd_seq_queue_tempo_t* tempo)
{
    (void)seq;
    (void)q;
    memset (tempo, 0, snd_seq_queue_tempo_sizeof());
    return 0;
}
/* The tempo is dropped: reading it back afterwards still gives zeros. */
int snd_seq_set_queue_tempo (snd_seq_t* seq, int q, snd_seq_queue_tempo_t* tempo)
{
    (void)seq;
    (void)q;
    (void)tempo;
    return 0;
}
int snd_seq_set_queue_timer (snd_seq_t* seq, int q, snd_seq_queue_timer_t* timer)
{
    (void)seq;
    (void)q;
    (void)timer;
    return 0;
}
/* With no descriptors to watch, a poll on this sequencer can end only by its timeout. */
int snd_seq_poll_descriptors_count (snd_seq_t* seq, short events)
{
    (void)seq;
    (void)events;
    return 0;
}
int snd_seq_poll_descriptors (snd_seq_t* seq, struct pollfd* pfds, unsigned int space, short events)
{
    (void)seq;
    (void)pfds;
    (void)space;
    (void)events;
    return 0;
}
/* The error on the first call ends a caller's enumeration loop before its body runs. */
int snd_seq_query_next_client (snd_seq_t* seq, snd_seq_client_info_t* info)
{
    (void)seq;
    (void)info;
    return -ENOENT;
}
int snd_seq_query_next_port (snd_seq_t* seq, snd_seq_port_info_t* info)
{
    (void)seq;
    (void)info;
    return -ENOENT;
}
int snd_seq_query_port_subscribers (snd_seq_t* seq, snd_seq_query_subscribe_t* subs)
{
    (void)seq;
    (void)subs;
    return -ENOENT;
}
int snd_seq_remove_events (snd_seq_t* seq, snd_seq_remove_events_t* rmp)
{
    (void)seq;
    (void)rmp;
    return 0;
}
/* The connection is not recorded, so a subscriber query afterwards still finds nothing. */
int snd_seq_subscribe_port (snd_seq_t* seq, snd_seq_port_subscribe_t* sub)
{
    (void)seq;
    (void)sub;
    return 0;
}
int snd_seq_unsubscribe_port (snd_seq_t* seq, snd_seq_port_subscribe_t* sub)
{
    (void)seq;
    (void)sub;
    return 0;
}
