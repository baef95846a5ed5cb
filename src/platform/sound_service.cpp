/*
 * Checks a WAV file's header and chunks by hand before handing it to Qt Multimedia, and keeps at
 * most one looping QSoundEffect alive in the program's service. isPlayableWav walks the RIFF
 * chunks until it meets the data chunk; playLooped reads the file, runs that check, needs a
 * default output device, then starts an endless loop. soundService returns a test's service when
 * one was set with setSoundService, otherwise one QtSoundService built on first use.
 */
#include "platform/sound_service.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "engine/coding.h"

namespace ledgerly {

bool isPlayableWav(std::string_view bytes) {
    using coding::getLe16;
    using coding::getLe32;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return false;
    }
    bool format = false;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = getLe32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction from the remaining length so a huge chunk size cannot wrap the
        // sum; a chunk running past the bytes read fails the whole check.
        if (size > bytes.size() - body) {
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                return false;
            }
            // PCM fields at their offsets in the fmt body: format tag at 0, channels at 2, sample
            // rate at 4, bits per sample at 14.
            const unsigned tag = getLe16(bytes.data() + body);
            const unsigned channels = getLe16(bytes.data() + body + 2);
            const unsigned rate = getLe32(bytes.data() + body + 4);
            const unsigned bits = getLe16(bytes.data() + body + 14);
            format =
                tag == 1 && channels >= 1 && channels <= 2 && rate > 0 && (bits == 8 || bits == 16);
            if (!format) {
                return false;
            }
        } else if (id == "data") {
            // A data chunk met before any fmt chunk leaves format false, so the file is refused.
            return format && size > 0;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return false;
}

namespace {

class QtSoundService : public SoundService {
public:
    bool playLooped(const QString& path) override {
        // Stopping first means a failed call still leaves nothing playing from an earlier call.
        stop();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        // Only the first 16 MiB are checked, so a data chunk reaching past them fails the size
        // test.
        const QByteArray bytes = file.read(16 * 1024 * 1024);
        if (!isPlayableWav(
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
            return false;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return false;
        }
        effect_ = std::make_unique<QSoundEffect>(device);
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->setLoopCount(QSoundEffect::Infinite);
        effect_->play();
        return true;
    }

    void stop() override {
        if (effect_) {
            effect_->stop();
            // Dropping the effect means each play builds a new one for the current default device.
            effect_.reset();
        }
    }

    void beep() override { QApplication::beep(); }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

SoundService* g_override = nullptr;

}  // namespace

SoundService& soundService() {
    if (g_override != nullptr) {
        return *g_override;
    }
    static QtSoundService service;
    return service;
}

void setSoundService(SoundService* service) {
    g_override = service;
}

}  // namespace ledgerly
