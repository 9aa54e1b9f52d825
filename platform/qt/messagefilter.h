// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamzelo {

// Without a sound server the audio backend complains on every connection
// attempt. The sound layer says once, itself, that the game plays on
// silently; this drops the backend's repeats and passes every other message
// on unchanged. Notes of a window system that cannot raise windows go too.
void quietAudioAndWindowSystemNotes();

} // namespace tamzelo
