// SPDX-License-Identifier: GPL-3.0-or-later
// Cues straight to the sound server. The multimedia module keeps one
// connection to the server for the whole process and gives up on it a few
// seconds after the server goes, so through it no cue is heard again once
// the server is back. Here each output has a connection of its own, and an
// output whose connection is lost is replaced by its owner at the next cue.
//
// Every call into the client library happens with its loop's lock held: on
// the event thread only for a moment (the library never waits for the
// server under it), and in the loop's thread while it runs the callbacks
// below, which only note states and hand the clip over.
#include "serverclipoutput.h"

#include "clipsamples.h"
#include "cuemix.h"
#include "pulseclient.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace tamzelo {

namespace {

using Clock = std::chrono::steady_clock;

// Only called once pulseClient() has loaded the library (see ServerLoop).
const PulseClient &pulse()
{
    return *pulseClient();
}

// A connection not ready this long after it was begun is taken as lost: a
// server that hangs must not keep the cues silent for the rest of the run.
constexpr auto connectPatience = std::chrono::seconds(2);
// How late a cue may be heard: a start that waited longer than this for its
// connection, or for the server to answer it, is dropped, and so is the
// rest of a clip that the server took up again longer than this after it
// was due. A cue heard long after what it marks would mislead.
constexpr auto patience = std::chrono::milliseconds(1000);
// How long the first question, whether there is a server at all, waits for
// an answer: a local server answers within a few milliseconds.
constexpr pa_usec_t answerPatience = 300'000;
// What the server holds ahead of what is heard: the clip is handed over in
// pieces as the server asks for them, so that no more than this is left in
// the server when it stops, to come out when it goes on. A restart drops
// it.
constexpr pa_usec_t targetLatency = 50'000;

// The client library's loop and its thread, shared by every output while
// any lives.
class ServerLoop
{
public:
    static std::shared_ptr<ServerLoop> shared()
    {
        // Without the client library, there is no server to reach.
        if (!pulseClient())
            return nullptr;
        // Only the event thread makes and lets go of outputs.
        static std::weak_ptr<ServerLoop> current;
        std::shared_ptr<ServerLoop> loop = current.lock();
        if (!loop) {
            loop = std::make_shared<ServerLoop>();
            if (!loop->running)
                return nullptr;
            current = loop;
        }
        return loop;
    }

    ServerLoop() : loop(pulse().pa_threaded_mainloop_new())
    {
        running = loop && pulse().pa_threaded_mainloop_start(loop) >= 0;
    }
    ~ServerLoop()
    {
        if (!loop)
            return;
        if (running)
            pulse().pa_threaded_mainloop_stop(loop);
        pulse().pa_threaded_mainloop_free(loop);
    }
    ServerLoop(const ServerLoop &) = delete;
    ServerLoop &operator=(const ServerLoop &) = delete;

    pa_mainloop_api *api() { return pulse().pa_threaded_mainloop_get_api(loop); }
    void lock() { pulse().pa_threaded_mainloop_lock(loop); }
    void unlock() { pulse().pa_threaded_mainloop_unlock(loop); }
    // With the lock held: lets it go until a callback calls signal().
    void wait() { pulse().pa_threaded_mainloop_wait(loop); }
    void signal() { pulse().pa_threaded_mainloop_signal(loop, 0); }

    // How loud the outputs hand their pieces over, with the lock held.
    CueMix mix;

private:
    pa_threaded_mainloop *loop;
    bool running = false;
};

class Locked
{
public:
    explicit Locked(ServerLoop &loop) : held(loop) { held.lock(); }
    ~Locked() { held.unlock(); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    ServerLoop &held;
};

// How the server lists the game's connections.
QByteArray contextName()
{
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    return name.isEmpty() ? QByteArrayLiteral("cues") : name;
}

std::optional<pa_sample_spec> sampleSpecOf(const ClipFormat &format)
{
    pa_sample_spec sampleLayout{};
    switch (format.sample) {
    case ClipFormat::Sample::UInt8:
        sampleLayout.format = PA_SAMPLE_U8;
        break;
    case ClipFormat::Sample::Int16:
        // As a WAVE file holds them.
        sampleLayout.format = PA_SAMPLE_S16LE;
        break;
    }
    sampleLayout.rate = static_cast<uint32_t>(format.sampleRate);
    sampleLayout.channels = static_cast<uint8_t>(format.channels);
    if (!pulse().pa_sample_spec_valid(&sampleLayout))
        return std::nullopt;
    return sampleLayout;
}

// The connection, the stream and what waits for them. Every member that
// changes is read and written with the loop's lock held, which the
// callbacks run under.
class ServerClipOutput final : public ClipOutput
{
public:
    explicit ServerClipOutput(const ClipSamples &clip);
    ~ServerClipOutput() override;
    ServerClipOutput(const ServerClipOutput &) = delete;
    ServerClipOutput &operator=(const ServerClipOutput &) = delete;

    bool start() override;
    bool failed() const override;

private:
    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void answered(pa_stream *stream, int success, void *self);
    static void requested(pa_stream *stream, size_t bytes, void *self);
    static void drained(pa_stream *stream, int success, void *self);
    void openStream();
    void ask();
    void handOver();
    void feed(size_t bytes);
    void silence();
    bool playing() const;
    static void forget(pa_operation *&operation);
    bool lost() const;

    const QByteArray samples;
    const ClipFormat format;
    const double peak; // of full scale
    const std::optional<pa_sample_spec> sampleLayout;
    const std::chrono::microseconds length; // of the clip as heard
    std::shared_ptr<ServerLoop> loop;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    pa_operation *question = nullptr; // until the server answers the last start
    pa_operation *drain = nullptr;    // until the last start has played out
    Clock::time_point begun = Clock::now();
    // When the last start was asked for: its clip's first sample is due then.
    Clock::time_point due;
    // How much of the last start's clip the server has; all of it where no
    // start is under way.
    qsizetype handed;
    bool waiting = false; // a start asked for before the stream was ready
    bool broken = false;
};

ServerClipOutput::ServerClipOutput(const ClipSamples &clip)
    : samples(clip.samples), format(clip.format), peak(peakOf(clip)),
      sampleLayout(sampleSpecOf(clip.format)),
      length(sampleLayout
                 ? pulse().pa_bytes_to_usec(static_cast<uint64_t>(samples.size()), &*sampleLayout)
                 : 0),
      loop(ServerLoop::shared()), handed(samples.size())
{
    if (!sampleLayout || !loop) {
        broken = true;
        return;
    }
    Locked locked(*loop);
    context = pulse().pa_context_new(loop->api(), contextName().constData());
    if (!context) {
        broken = true;
        return;
    }
    pulse().pa_context_set_state_callback(context, &ServerClipOutput::contextChanged, this);
    // This only begins the connection, which the loop's thread completes:
    // a server that is not there fails it at once, and one that does not
    // answer keeps it waiting there, not here. Starting a server where
    // there is none would keep this thread waiting for it, at every cue
    // while the server is away.
    if (pulse().pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        broken = true;
}

ServerClipOutput::~ServerClipOutput()
{
    if (!loop)
        return;
    Locked locked(*loop);
    loop->mix.forget(this);
    forget(question);
    forget(drain);
    if (stream) {
        pulse().pa_stream_set_state_callback(stream, nullptr, nullptr);
        pulse().pa_stream_set_write_callback(stream, nullptr, nullptr);
        pulse().pa_stream_disconnect(stream);
        pulse().pa_stream_unref(stream);
    }
    if (context) {
        pulse().pa_context_set_state_callback(context, nullptr, nullptr);
        pulse().pa_context_disconnect(context);
        pulse().pa_context_unref(context);
    }
}

bool ServerClipOutput::start()
{
    if (!loop)
        return false;
    Locked locked(*loop);
    if (lost()) {
        broken = true;
        return false;
    }
    due = Clock::now();
    if (stream && pulse().pa_stream_get_state(stream) == PA_STREAM_READY)
        ask();
    else
        waiting = true;
    return true;
}

bool ServerClipOutput::failed() const
{
    if (!loop)
        return true;
    Locked locked(*loop);
    return lost();
}

bool ServerClipOutput::playing() const
{
    return handed < samples.size() || drain;
}

bool ServerClipOutput::lost() const
{
    if (broken)
        return true;
    const auto now = Clock::now();
    const bool ready = stream && pulse().pa_stream_get_state(stream) == PA_STREAM_READY;
    if (!ready)
        return now - begun > connectPatience;
    // A server that stopped answering takes nothing from the connection,
    // which would hold every later start's clip meanwhile.
    return (question && now - due > connectPatience) ||
           (playing() && now - due > length + connectPatience);
}

void ServerClipOutput::contextChanged(pa_context *context, void *self)
{
    auto *output = static_cast<ServerClipOutput *>(self);
    switch (pulse().pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->broken = true;
        break;
    default:
        break;
    }
}

void ServerClipOutput::openStream()
{
    stream = pulse().pa_stream_new(context, "cue", &*sampleLayout, nullptr);
    if (!stream) {
        broken = true;
        return;
    }
    pulse().pa_stream_set_state_callback(stream, &ServerClipOutput::streamChanged, this);
    pulse().pa_stream_set_write_callback(stream, &ServerClipOutput::requested, this);
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pulse().pa_usec_to_bytes(targetLatency, &*sampleLayout));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    // Corked until the first start, so an output set up ahead of its cue
    // keeps the device asleep.
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pulse().pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0)
        broken = true;
}

void ServerClipOutput::streamChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<ServerClipOutput *>(self);
    switch (pulse().pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        if (output->waiting && Clock::now() - output->due <= patience)
            output->handOver();
        output->waiting = false;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        output->broken = true;
        break;
    default:
        break;
    }
}

void ServerClipOutput::ask()
{
    // The clip is handed over only once the server has answered the uncork:
    // written into a server that has stopped, it would be played when the
    // server goes on, however late that is. A later start's question
    // replaces an earlier one's.
    forget(question);
    question = pulse().pa_stream_cork(stream, 0, &ServerClipOutput::answered, this);
    if (!question)
        broken = true;
}

void ServerClipOutput::answered(pa_stream *, int success, void *self)
{
    auto *output = static_cast<ServerClipOutput *>(self);
    pulse().pa_operation_unref(output->question);
    output->question = nullptr;
    if (success && Clock::now() - output->due <= patience)
        output->handOver();
    else
        output->silence();
}

void ServerClipOutput::handOver()
{
    waiting = false;
    // The last start's play-out must not cork this one.
    forget(drain);
    pa_operation *uncork = pulse().pa_stream_cork(stream, 0, nullptr, nullptr);
    if (uncork)
        pulse().pa_operation_unref(uncork);
    // What the server still holds of the last start is dropped, so the clip
    // is heard from its first sample at once; the server then asks for as
    // much again. (A write that seeks back over it instead is not counted
    // alike by the server and the client library, and the server would
    // wait for data that the library no longer offers.)
    pa_operation *flush = pulse().pa_stream_flush(stream, nullptr, nullptr);
    if (flush)
        pulse().pa_operation_unref(flush);
    handed = 0;
    const size_t writable = pulse().pa_stream_writable_size(stream);
    if (writable != static_cast<size_t>(-1))
        feed(writable);
    // The server starts it even where the clip is shorter than what it
    // waits for before it plays.
    pa_operation *trigger = pulse().pa_stream_trigger(stream, nullptr, nullptr);
    if (trigger)
        pulse().pa_operation_unref(trigger);
}

void ServerClipOutput::requested(pa_stream *, size_t bytes, void *self)
{
    static_cast<ServerClipOutput *>(self)->feed(bytes);
}

void ServerClipOutput::feed(size_t bytes)
{
    if (handed >= samples.size() || bytes == 0)
        return;
    // The server asks again only once it has played what it held: after it
    // stood still, the rest of the clip would be heard as late as it stood.
    const auto lateness = Clock::now() - due -
                          std::chrono::microseconds(pulse().pa_bytes_to_usec(
                              static_cast<uint64_t>(handed), &*sampleLayout));
    if (lateness > patience) {
        handed = samples.size();
        silence();
        return;
    }
    const auto piece = std::min(static_cast<qsizetype>(bytes), samples.size() - handed);
    // Softer where other cues sound meanwhile, so that they never clip
    // together.
    const CueMix::Gain gain = loop->mix.nextPiece(this, peak, Clock::now());
    QByteArray softer;
    const char *from = samples.constData() + handed;
    if (gain.from != 1.0 || gain.to != 1.0) {
        softer = withGain(from, piece, format, gain);
        from = softer.constData();
    }
    // The library copies the piece.
    if (pulse().pa_stream_write(stream, from, static_cast<size_t>(piece), nullptr, 0,
                                PA_SEEK_RELATIVE) < 0) {
        broken = true;
        return;
    }
    handed += piece;
    if (handed == samples.size())
        drain = pulse().pa_stream_drain(stream, &ServerClipOutput::drained, this);
}

void ServerClipOutput::silence()
{
    // Too late to be heard: corked again, what may be left of the clip
    // stays unheard.
    pa_operation *cork = pulse().pa_stream_cork(stream, 1, nullptr, nullptr);
    if (cork)
        pulse().pa_operation_unref(cork);
    pa_operation *flush = pulse().pa_stream_flush(stream, nullptr, nullptr);
    if (flush)
        pulse().pa_operation_unref(flush);
}

void ServerClipOutput::drained(pa_stream *stream, int success, void *self)
{
    // The play-out of the latest start: an earlier one was cancelled.
    auto *output = static_cast<ServerClipOutput *>(self);
    pulse().pa_operation_unref(output->drain);
    output->drain = nullptr;
    // Played out: corked, the stream lets the device sleep until the next
    // start.
    if (success) {
        pa_operation *cork = pulse().pa_stream_cork(stream, 1, nullptr, nullptr);
        if (cork)
            pulse().pa_operation_unref(cork);
    }
}

void ServerClipOutput::forget(pa_operation *&operation)
{
    if (!operation)
        return;
    pulse().pa_operation_cancel(operation);
    pulse().pa_operation_unref(operation);
    operation = nullptr;
}

} // namespace

std::unique_ptr<ClipOutput> makeServerClipOutput(const ClipSamples &clip)
{
    return std::make_unique<ServerClipOutput>(clip);
}

bool soundServerAnswers()
{
    const std::shared_ptr<ServerLoop> loop = ServerLoop::shared();
    if (!loop)
        return false;
    struct Question
    {
        ServerLoop &loop;
        std::optional<bool> answer;
        bool timedOut = false;
    } question{*loop, {}};

    Locked locked(*loop);
    pa_context *context = pulse().pa_context_new(loop->api(), contextName().constData());
    if (!context)
        return false;
    pulse().pa_context_set_state_callback(
        context,
        [](pa_context *c, void *q) {
            auto *question = static_cast<Question *>(q);
            const pa_context_state_t state = pulse().pa_context_get_state(c);
            if (state == PA_CONTEXT_READY)
                question->answer = true;
            else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                question->answer = false;
            else
                return;
            question->loop.signal();
        },
        &question);
    pa_time_event *timer = pulse().pa_context_rttime_new(
        context, pulse().pa_rtclock_now() + answerPatience,
        [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *q) {
            auto *question = static_cast<Question *>(q);
            question->timedOut = true;
            question->loop.signal();
        },
        &question);
    if (pulse().pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        question.answer = false;
    while (!question.answer && !question.timedOut && timer)
        loop->wait();
    if (timer)
        loop->api()->time_free(timer);
    pulse().pa_context_set_state_callback(context, nullptr, nullptr);
    pulse().pa_context_disconnect(context);
    pulse().pa_context_unref(context);
    return question.answer.value_or(true);
}

} // namespace tamzelo
