#pragma once

#include "RequestFrameReader.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QWaitCondition>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

// How the processor misbehaves. A fault holds for every reply until it is cleared.
enum class PeerFault {
    None,
    Silent,              // answers nothing
    LateReply,           // answers after lateReplyMs
    WrongChecksum,       // the reply's checksum byte is off by one
    SplitBytes,          // the reply comes one byte at a time, splitGapMs apart
    GarbageBeforeHeader, // a few bytes that are no header come first
    MissingLastTrailer,  // the reply's last byte (0x33) never comes
    WrongVersion,        // the connect status carries version 9 instead of 10
    BadImageTrailer,     // program images do not end in A5 5A
    EveryOtherRequest,   // answers the first frame after the fault is set, not the next, and so on
};

// A reply as it goes on the wire: its bytes, a pause before the first, a pause between two.
struct ReplyPlan
{
    QByteArray bytes;
    int delayMs = 0;
    int gapMs = 0;
};

// The processor behind the test peer: it answers each valid request frame from its own state,
// the way the real unit does, and records every frame it received. Transports (the
// pseudo-terminal and the fake HID backend) feed it bytes and carry its replies. Thread-safe.
// Its programs are a fresh unit's (FreshProgram.h); programs 1 to 15 and the boot effect
// (program 46) start stored (byte 0 is 0x01); a store (0xF2) copies program 0 into its slot as a
// stored program, a recall (0xF3) copies its slot into program 0 and an erase (0xF4) clears
// byte 0 of its slot. A pair's link frame (command 0x40, 0x50, 0x51 or 0x54 with
// [25 flag]) stores the flag in program 0, as the unit keeps it in its current program.
class FakeProcessor
{
public:
    static constexpr int kPrograms = 16;
    static constexpr int kBootEffect = 46; // stored and recalled like a user slot
    static constexpr int kProgramBlocks = 42;
    static constexpr int kBlockSize = 64;
    static constexpr int kImageSize = kProgramBlocks * kBlockSize;
    static constexpr int kStatusSize = 16;
    static constexpr int kTableSize = 70;
    static constexpr int kConfigSize = 33;
    static constexpr int kNameSize = 16;
    static constexpr int kBluetoothNameSize = 30;
    static constexpr uint8_t kEchoTag = 0x15;
    static constexpr uint8_t kReverbTag = 0x34;
    static constexpr uint8_t kProtocolVersion = 10;

    enum class Table { Infrared, Rs232 };

    FakeProcessor();
    ~FakeProcessor();
    FakeProcessor(const FakeProcessor&) = delete;
    FakeProcessor& operator=(const FakeProcessor&) = delete;

    // The unit's state; every part can be set before or between requests.
    QByteArray status() const;
    void setStatus(const QByteArray& sixteenBytes);
    void setVersion(uint8_t version);
    void setLockBytes(uint8_t front, uint8_t groupA, uint8_t groupB, uint8_t groupC);
    void setPlayMode(uint8_t modeFromOne);
    QByteArray controlTable(Table table) const;
    void setControlTable(Table table, const QByteArray& seventyBytes);
    QByteArray programImage(int program) const;
    void setProgramImage(int program, const QByteArray& image);
    QByteArray programName(int program) const;
    void setProgramName(int program, const QByteArray& name);
    QByteArray config() const;
    void setConfig(const QByteArray& thirtyThreeBytes);
    QByteArray bluetoothName() const;
    void setBluetoothName(const QByteArray& name);
    QByteArray effectReply(uint8_t tag) const;
    void setEffectReply(uint8_t tag, const QByteArray& reply);
    void setLevels(const QByteArray& eightBytes);
    void setAuxData(const QByteArray& sixtyFourBytes);

    // Scripting: a queued reply answers the next request of its command once, an override
    // answers every request of it; both take precedence over the state.
    void queueReply(uint8_t cmd, const QByteArray& data);
    void setReply(uint8_t cmd, const QByteArray& data);
    void clearReplies();
    // No reply to the frames of a command whose payload starts with these bytes (one program,
    // or one block of it); holds until the replies are cleared.
    void setSilentFor(uint8_t cmd, const QByteArray& payloadPrefix);
    // No reply to exactly one frame of a command: the nth (from 1) of those it would answer
    // after this call; that frame is recorded but changes nothing, as if its reply had been
    // lost. Every other frame is answered. Holds until that frame came or the replies are cleared.
    void dropReplyOf(uint8_t cmd, int nth);
    void setFault(PeerFault fault);
    // The fault sets in once this many more frames have been answered as usual.
    void setFaultAfter(int frames, PeerFault fault);
    PeerFault fault() const;
    // Answers again every frame setSilentFor() silenced.
    void clearSilence();
    void setLateReplyMs(int ms);
    void setSplitGapMs(int ms);

    // Traffic.
    QList<ReceivedFrame> receivedFrames() const;
    // The frames as the unit took them: a frame the link sent again straight after itself
    // (its write was held up on a loaded machine, so the link tried once more) counts once. For
    // checks of what a download or a store sent, which must not count the tries load causes.
    QList<ReceivedFrame> framesTaken() const;
    // The payloads of one command's frames, in the order they came: all of them, or as taken.
    QList<QByteArray> payloadsOf(uint8_t cmd) const;
    QList<QByteArray> payloadsTakenOf(uint8_t cmd) const;
    // Frames the real unit would not take: a broken frame, a command it does not know, a
    // payload of a length no sender of the command builds, a program, block or channel out of
    // range. Such a frame is recorded here and gets no answer, as on a real line. A test that
    // provokes one on purpose takes it; one left when the processor goes fails the running
    // test.
    QStringList violations() const;
    QStringList takeViolations();
    int frameCount() const;
    bool waitForFrames(int count, int timeoutMs) const;
    void clearFrames();
    // Takes every recorded frame of exactly these bytes out of the record.
    void forgetFrames(const QByteArray& bytes);

    // Every processor alive now, for helpers that must find the one a link talks to.
    static QList<FakeProcessor*> alive();

    // For the transports: records the frame and returns the reply to send, if any.
    std::optional<ReplyPlan> handleFrame(const ReceivedFrame& frame);

private:
    QByteArray replyData(const ReceivedFrame& frame); // under lock
    void applyWrite(const ReceivedFrame& frame);      // under lock
    QByteArray programBlock(int program, int block) const;
    static int slotOf(int program); // where images keeps a program
    bool dropped(uint8_t cmd); // under lock: counts the frame; true for the one whose reply is lost

    mutable QMutex lock;
    mutable QWaitCondition frameArrived;
    QByteArray statusBytes;
    QByteArray lockPassword; // bytes 4-7 of the last lock frame
    QByteArray infraredTable;
    QByteArray rs232Table;
    std::array<QByteArray, kPrograms + 1> images; // programs 0 to 15, then the boot effect
    std::array<QByteArray, kPrograms + 1> names;
    QByteArray configBytes;
    QByteArray bleName;
    QByteArray echoReply;
    QByteArray reverbReply;
    QByteArray levels;
    QByteArray auxData;
    QHash<uint8_t, QList<QByteArray>> queued;
    QHash<uint8_t, QByteArray> overrides;
    QList<QPair<uint8_t, QByteArray>> silences;
    QHash<uint8_t, int> framesBeforeDrop; // per command: frames still answered before the lost one
    PeerFault currentFault = PeerFault::None;
    PeerFault comingFault = PeerFault::None;
    int framesBeforeFault = -1; // -1: no fault is coming
    int framesInFault = 0;      // frames received since the current fault set in
    int lateReplyMs = 100;
    int splitGapMs = 20;
    QList<ReceivedFrame> frames;
    QStringList protocolViolations;
};

// The payloads of one command's frames among these, in their order.
QList<QByteArray> payloadsIn(const QList<ReceivedFrame>& frames, uint8_t cmd);
