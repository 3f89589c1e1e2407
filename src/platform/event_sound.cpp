/*
 * Plays desktop event sounds through one libcanberra context, which is made with the object and
 * destroyed with it.
 */
#include "platform/event_sound.h"

#include <canberra.h>

namespace zentavo {

namespace {

class CanberraSound : public EventSound {
public:
    CanberraSound() {
        // A failed creation leaves a null context, and every later Play then does nothing.
        if (ca_context_create(&context_) != CA_SUCCESS)
            context_ = nullptr;
    }
    ~CanberraSound() override {
        if (context_)
            ca_context_destroy(context_);
    }
    // Copying is deleted because two copies would destroy the same context twice.
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    void Play(const QString& soundName) override {
        if (!context_)
            return;
        const QByteArray name = soundName.toUtf8();
        // Played by libcanberra's own thread; an error only means there is nothing to hear.
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, name.constData(), CA_PROP_APPLICATION_NAME,
                        "Zentavo", CA_PROP_EVENT_DESCRIPTION, "Alarm", nullptr);
    }

private:
    ca_context* context_ = nullptr;
};

} // namespace

std::unique_ptr<EventSound> MakeDesktopEventSound() {
    return std::make_unique<CanberraSound>();
}

} // namespace zentavo
