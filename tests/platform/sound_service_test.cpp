// The WAV check that decides whether the chime can play.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/coding.h"
#include "platform/sound_service.h"

namespace ledgerly {
namespace {

// Builds one RIFF chunk: the four-byte id, the body size as little-endian 32 bits, the body, and a
// zero pad byte after an odd body. For example, "abc" gives size 3 and 12 bytes in all.
std::string chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    coding::appendLe32(out, static_cast<std::uint32_t>(body.size()));
    return out + body + (body.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// Body of a fmt chunk at 22050 samples per second; format(1, 2, 8) gives a byte rate of 44100 and
// a block size of 2.
std::string format(unsigned tag, unsigned channels, unsigned bits) {
    std::string f;
    coding::appendLe16(f, tag);
    coding::appendLe16(f, channels);
    coding::appendLe32(f, 22050);
    coding::appendLe32(f, 22050 * channels * bits / 8);
    coding::appendLe16(f, channels * bits / 8);
    coding::appendLe16(f, bits);
    return f;
}

std::string wav(const std::string& chunks) {
    std::string out = "RIFF";
    // The RIFF size counts the four bytes of "WAVE" as well as the chunks.
    coding::appendLe32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    return out + "WAVE" + chunks;
}

// The chunk order matters, and the unknown LIST chunk with its pad byte is stepped over.
TEST(SoundService, OnlyWholePcmWavFilesArePlayable) {
    const std::string fmt = chunk("fmt ", format(1, 1, 16));
    const std::string data = chunk("data", std::string(100, '\x10'));
    // The data chunk still declares 100 bytes, but only 90 of them remain.
    std::string cutData = wav(fmt + data);
    cutData.resize(cutData.size() - 10);
    struct Case {
        const char* name;
        std::string bytes;
        bool playable;
    } cases[] = {
        {"16-bit mono", wav(fmt + data), true},
        {"8-bit stereo, odd chunk padded",
         wav(chunk("fmt ", format(1, 2, 8)) + chunk("LIST", "abc") +
             chunk("data", std::string(3, 'x'))),
         true},
        {"empty file", "", false},
        {"not RIFF", "RIFX" + wav(fmt + data).substr(4), false},
        {"no format before the data", wav(data + fmt), false},
        {"compressed samples", wav(chunk("fmt ", format(2, 1, 4)) + data), false},
        {"24-bit samples", wav(chunk("fmt ", format(1, 1, 24)) + data), false},
        {"data chunk cut short", cutData, false},
        {"empty data", wav(fmt + chunk("data", "")), false},
        {"no data chunk", wav(fmt), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPlayableWav(c.bytes), c.playable) << c.name;
    }
}

TEST(SoundService, TheGeneratedChimeIsPlayable) {
    // LEDGERLY_CHIME is the path to the chime file, read in binary so no byte is translated.
    std::ifstream in(LEDGERLY_CHIME, std::ios::binary);
    ASSERT_TRUE(in) << LEDGERLY_CHIME;
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(isPlayableWav(bytes.str()));
}

}  // namespace
}  // namespace ledgerly
