// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pulse/pulseaudio.h>

namespace tamzelo {

// The sound server's client library, loaded on its first use rather than
// with the program: it brings a dozen libraries of its own (the server's
// common code, D-Bus, the sound file formats), which would otherwise all be
// mapped and linked before the first screen is painted, while the sound is
// set up only after it. Its functions keep the library's own names.
#define TAMZELO_PULSE_FUNCTIONS(F)                                                                 \
    F(pa_bytes_to_usec)                                                                            \
    F(pa_context_connect)                                                                          \
    F(pa_context_disconnect)                                                                       \
    F(pa_context_get_state)                                                                        \
    F(pa_context_new)                                                                              \
    F(pa_context_rttime_new)                                                                       \
    F(pa_context_set_state_callback)                                                               \
    F(pa_context_unref)                                                                            \
    F(pa_operation_cancel)                                                                         \
    F(pa_operation_unref)                                                                          \
    F(pa_rtclock_now)                                                                              \
    F(pa_sample_spec_valid)                                                                        \
    F(pa_stream_connect_playback)                                                                  \
    F(pa_stream_cork)                                                                              \
    F(pa_stream_disconnect)                                                                        \
    F(pa_stream_drain)                                                                             \
    F(pa_stream_flush)                                                                             \
    F(pa_stream_get_state)                                                                         \
    F(pa_stream_new)                                                                               \
    F(pa_stream_set_state_callback)                                                                \
    F(pa_stream_set_write_callback)                                                                \
    F(pa_stream_trigger)                                                                           \
    F(pa_stream_unref)                                                                             \
    F(pa_stream_writable_size)                                                                     \
    F(pa_stream_write)                                                                             \
    F(pa_threaded_mainloop_free)                                                                   \
    F(pa_threaded_mainloop_get_api)                                                                \
    F(pa_threaded_mainloop_lock)                                                                   \
    F(pa_threaded_mainloop_new)                                                                    \
    F(pa_threaded_mainloop_signal)                                                                 \
    F(pa_threaded_mainloop_start)                                                                  \
    F(pa_threaded_mainloop_stop)                                                                   \
    F(pa_threaded_mainloop_unlock)                                                                 \
    F(pa_threaded_mainloop_wait)                                                                   \
    F(pa_usec_to_bytes)

struct PulseClient
{
#define TAMZELO_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    TAMZELO_PULSE_FUNCTIONS(TAMZELO_PULSE_MEMBER)
#undef TAMZELO_PULSE_MEMBER
};

// The library, loaded on the first call; null where it or one of its
// functions cannot be had, which counts as no sound server.
const PulseClient *pulseClient();

} // namespace tamzelo
