// Writes the alarm chime "chimes.wav": two struck bell notes, a third apart, synthesised from a
// few decaying partials. 16-bit mono PCM at 22,050 Hz, about 1.6 seconds. The output is the same
// on every run. Usage: make_chime OUTPUT.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio;  // of the note's frequency
    double level;
    double decay;  // per second
};

// Partials of a small struck bell: the hum below, the strike note and its inharmonic overtones.
constexpr Partial kBell[] = {
    {0.5, 0.20, 2.0}, {1.0, 0.55, 3.0}, {2.0, 0.25, 4.5}, {2.76, 0.18, 6.0}, {5.40, 0.08, 9.0},
};

void strike(std::vector<double>& out, double start, double frequency) {
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        const double attack = std::fmin(1.0, t * 400.0);  // 2.5 ms, so the strike does not click
        double v = 0;
        for (const Partial& p : kBell) {
            v += p.level * std::exp(-p.decay * t) * std::sin(2 * kPi * frequency * p.ratio * t);
        }
        out[i] += attack * v;
    }
}

void put16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chime OUTPUT.wav\n");
        return 2;
    }
    std::vector<double> samples(static_cast<std::size_t>(1.6 * kRate), 0.0);
    strike(samples, 0.0, 1318.5);   // E6
    strike(samples, 0.35, 1046.5);  // C6
    // Fade out over the last 0.2 s so the sound ends at silence.
    const std::size_t fade = static_cast<std::size_t>(0.2 * kRate);
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    double peak = 0;
    for (double s : samples) {
        peak = std::fmax(peak, std::fabs(s));
    }
    const double gain = peak > 0 ? 0.8 * 32767 / peak : 0;

    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);         // format chunk size
    put16(f, 1);          // PCM
    put16(f, 1);          // mono
    put32(f, kRate);      // samples per second
    put32(f, kRate * 2);  // bytes per second
    put16(f, 2);          // block align
    put16(f, 16);         // bits per sample
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double s : samples) {
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * gain))));
    }
    const bool ok = std::ferror(f) == 0;
    return (std::fclose(f) == 0 && ok) ? 0 : 1;
}
