/*
 * Builds a program image from filler bytes. The filler is cut or padded to the image size and
 * given the end marker. The crossovers and peaking bands of every sing channel and every
 * sing/dance channel, the compressor times and four single settings are then overwritten with
 * values the pages offer. Every other byte keeps its filler value. Program holds the bytes and its
 * helpers write at offsets taken from the layout tables.
 */
#include "FreshProgram.h"

#include "DataConf.h"
#include "programimage.h"

namespace {

// Values in the middle of what the pages offer.
constexpr int kCompressorSlots = 10;
constexpr int kCompressorAttack = 3;  // a word: an index of the attack times
constexpr int kCompressorRelease = 5; // a word: an index of the release times
constexpr uint8_t kImagePositionCentre = 3;
constexpr uint8_t kStereoEcho = 1;
constexpr uint8_t kHallReverb = 2;
constexpr uint8_t kMusicKeyMiddle = 7;

class Program
{
public:
    // Truncation is on, so longer filler is cut and shorter filler is zero-padded to
    // kProgImageSize.
    explicit Program(const QByteArray& filler)
        : bytes(filler.leftJustified(kProgImageSize, '\0', true))
    {
        put(zt::end_marker, zt::kEndMarker0);
        put(zt::end_marker + 1, zt::kEndMarker1);
    }

    void put(int at, int value) { bytes[at] = static_cast<char>(value); }

    // Low byte first: 300 is stored as 0x2C, 0x01.
    void putWord(int at, int value)
    {
        put(at, value & 0xFF);
        put(at + 1, value >> 8);
    }

    // Flat over the whole range.
    void crossover(int at)
    {
        // The high-pass filter sits at index 0 and the low-pass filter at the top index, both with
        // slope 0, so nothing is cut.
        putWord(at + zt::kXoverHpfFreq, 0);
        put(at + zt::kXoverHpfSlope, 0);
        putWord(at + zt::kXoverLpfFreq, kFreqIndexMax);
        put(at + zt::kXoverLpfSlope, 0);
    }

    // Peaking bands at the channel's graphic frequencies and default Q, gains a little off 0 dB.
    void bands(int at, int channel)
    {
        for (int band = 0; band < PEQCH_MAX[size_t(channel)]; ++band) {
            const int record = at + band * zt::kPeqRecordSize;
            putWord(record + zt::kPeqFreq, int(GEQ_FREQ_VALUE[size_t(channel)][size_t(band)]));
            // Reads the filler byte before overwriting it, giving kGainZero plus an offset from
            // -12 to +12. For example, a filler byte of 30 gives 30 % 25 − 12 = −7.
            putWord(record + zt::kPeqGain, kGainZero + uint8_t(bytes[record + zt::kPeqGain]) % 25 - 12);
            put(record + zt::kPeqQ, GEQ_Q_VE_POS[size_t(channel)]);
            put(record + zt::kPeqType, 0);
        }
    }

    QByteArray bytes;
};

} // namespace

QByteArray freshProgram(const QByteArray& filler)
{
    Program program(filler);
    for (const zt::SingChannelLayout& layout : zt::kSingChannels) {
        program.crossover(layout.crossover);
        program.bands(layout.bands, layout.channel);
    }
    for (const zt::SingDanceChannelLayout& layout : zt::kSingDanceChannels) {
        program.crossover(layout.crossoverSing);
        program.crossover(layout.crossoverDance);
        program.bands(layout.bandsSing, layout.channel);
        // Dance bands sit a fixed offset after the sing bands and use the same channel
        // frequencies.
        program.bands(layout.bandsSing + zt::kDanceBandsOffset, layout.channel);
    }
    for (int slot = 0; slot < kCompressorSlots; ++slot) {
        const int block = zt::compressor_blocks + slot * zt::kCompressorBlockSize;
        // Each slot differs: slot 0 gets attack 60 and release 90, slot 9 gets 69 and 99.
        program.putWord(block + kCompressorAttack, 60 + slot);
        program.putWord(block + kCompressorRelease, 90 + slot);
    }
    program.put(zt::mic_dir_delay, kImagePositionCentre);
    program.put(zt::echo_mode, kStereoEcho);
    program.put(zt::rev_type, kHallReverb);
    program.put(zt::mus_key, kMusicKeyMiddle);
    return program.bytes;
}
