// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseclient.h"

#include <dlfcn.h>

namespace tamzelo {

const PulseClient *pulseClient()
{
    static const PulseClient *const loaded = []() -> const PulseClient * {
        // Kept for the rest of the run: the outputs' loop thread runs its
        // code until the end.
        void *library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static PulseClient client;
        bool whole = true;
#define TAMZELO_PULSE_LOAD(name)                                                                   \
    client.name = reinterpret_cast<decltype(client.name)>(dlsym(library, #name));                  \
    whole = whole && client.name;
        TAMZELO_PULSE_FUNCTIONS(TAMZELO_PULSE_LOAD)
#undef TAMZELO_PULSE_LOAD
        return whole ? &client : nullptr;
    }();
    return loaded;
}

} // namespace tamzelo
