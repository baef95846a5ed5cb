#pragma once
// The sound service: a WAV played over and over without waiting, stopped later, and the system
// beep. Qt Multimedia cannot tell us that a file will not play (it reports "playing" forever
// without a sound device and stays "loading" on a damaged file), so the file is checked here
// first and a missing sound device counts as "cannot play".
#include <QString>
#include <string_view>

namespace ledgerly {

class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts the file playing in a loop and returns at once; false, and nothing plays, when the
    // file is missing or damaged or there is no sound device.
    virtual bool playLooped(const QString& path) = 0;
    virtual void stop() = 0;
    virtual void beep() = 0;
};

// The program's service (Qt Multimedia and the application's beep), or the one a test set.
SoundService& soundService();
// Puts a service in place of the program's; nullptr gives the program's back.
void setSoundService(SoundService* service);

// Whether bytes are a RIFF WAVE file of 8- or 16-bit PCM samples with a non-empty data chunk
// inside the file.
bool isPlayableWav(std::string_view bytes);

}  // namespace ledgerly
