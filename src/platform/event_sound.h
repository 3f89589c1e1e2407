// The desktop's event sounds, played by their freedesktop sound names ("alarm-clock-elapsed")
// through libcanberra, the library the desktops themselves play such sounds with.
#pragma once

#include <QString>
#include <memory>

namespace zentavo {

class EventSound {
public:
    virtual ~EventSound() = default;
    // Starts the sound of that name and returns at once; a desktop without the sound, or
    // without sound at all, stays silent.
    virtual void Play(const QString& soundName) = 0;
};

// The sound name an alarm plays.
inline const QString kAlarmSoundName = QStringLiteral("alarm-clock-elapsed");

// Event sounds through libcanberra.
std::unique_ptr<EventSound> MakeDesktopEventSound();

} // namespace zentavo
