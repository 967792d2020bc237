/*
 * Stands in for the processor in tests. A transport hands each request frame to handleFrame, which
 * does four things in order. It records the frame and wakes waiters. It checks the frame against
 * the protocol rules. It decides whether the frame goes unanswered: a violation, a fault, a
 * silence or a scripted drop. Otherwise it builds the reply from replyData, and applyWrite then
 * changes the state so that later reads return what was written. Reply data comes first from
 * queued replies, then from overrides, then from the state. The current fault then reshapes the
 * reply's bytes or timing in a ReplyPlan. Every member function takes the instance mutex. A global
 * list under its own mutex tracks the live instances.
 */
#include "FakeProcessor.h"

#include "FreshProgram.h"
#include "PeerFraming.h"
#include "ProtocolRules.h"
#include "programimage.h"
#include "UnsharedCopy.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>

namespace {

// Guards aliveProcessors only; the per-instance lock is never held together with it.
QMutex aliveLock;
// The constructor appends each instance and the destructor removes it, so alive() lists exactly
// the instances not yet destroyed.
QList<FakeProcessor*> aliveProcessors;

// Index of the protocol version within the 16 status bytes; WrongVersion lowers it in the 0x02
// reply only, never in the stored status.
constexpr uint8_t kStatusVersionByte = 10;
// Index of the play mode, counted from 1; a new processor starts in mode 1.
constexpr uint8_t kStatusPlayModeByte = 15;
constexpr uint8_t kLinkId = 0x25; // the parameter of a pair's link flag
// Byte 0 of a program the unit holds in a user slot; an erased slot has 0 there.
constexpr char kStoredProgram = 0x01;
const QByteArray kGarbage("\x00\x13\x37\x55\x66\xA3", 6); // no 0x44 in it

// Cuts or zero-pads to exactly size bytes: a 20-byte name sized to 16 loses its last 4 bytes, and
// "AB" sized to 16 gains 14 zero bytes.
QByteArray sized(const QByteArray& bytes, int size)
{
    return bytes.left(size).leftJustified(size, '\0');
}

// Deterministic bytes that differ by seed, so two tables swapped by mistake show. Seed 1 gives 31,
// 38, 45, … and wraps at 256.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((seed * 31 + i * 7) & 0xFF);
    return bytes;
}

// A byte past the end reads as 0, so a short payload addresses program 0 or block 0 instead of
// reading out of range.
uint8_t at(const QByteArray& bytes, int index)
{
    return index < bytes.size() ? static_cast<uint8_t>(bytes[index]) : 0;
}

// Where program 0 keeps the link flag of the pair a command addresses; -1 for none.
int linkByteOf(uint8_t cmd)
{
    switch (cmd) {
    case 0x40: return zt::mic1_mic2_link;
    case 0x50: return zt::music_L_music_R_link;
    case 0x51: return zt::main_L_mian_R_link;
    case 0x54: return zt::sur_L_sur_R_link;
    default: return -1;
    }
}

} // namespace

FakeProcessor::FakeProcessor()
    : statusBytes(kStatusSize, '\0')
    , infraredTable(pattern(kTableSize, 1))
    , rs232Table(pattern(kTableSize, 2))
    , configBytes(pattern(kConfigSize, 3))
    , bleName(sized("Pondrake BT", kBluetoothNameSize))
    , levels(pattern(8, 4))
    , auxData(pattern(64, 5))
{
    QMutexLocker locker(&aliveLock);
    aliveProcessors.append(this);
    statusBytes[kStatusVersionByte] = static_cast<char>(kProtocolVersion);
    statusBytes[kStatusPlayModeByte] = 1;
    // Runs over 17 slots: programs 0 to 15, then the boot effect in slot 16. Seeds 10 to 26 make
    // every image different.
    for (int p = 0; p <= kPrograms; ++p) {
        images[p] = freshProgram(pattern(kImageSize, 10 + p));
        // Program 0 is the current program, so it keeps the filler's byte 0 and is never marked
        // stored.
        if (p > 0)
            images[p][0] = kStoredProgram;
        names[p] = sized("USER " + QByteArray::number(p), kNameSize);
    }
    // Each effect reply starts with its tag: 18 bytes for echo and 14 for reverb.
    echoReply = QByteArray(1, static_cast<char>(kEchoTag)) + pattern(17, 6);
    reverbReply = QByteArray(1, static_cast<char>(kReverbTag)) + pattern(13, 7);
}

// A test that leaves a violation fails: the application sent what a real unit would not take.
FakeProcessor::~FakeProcessor()
{
    {
        // Leaves the list before failing, so alive() never hands out a processor being destroyed.
        QMutexLocker locker(&aliveLock);
        aliveProcessors.removeAll(this);
    }
    if (protocolViolations.isEmpty())
        return;
    const QByteArray what = "the processor received frames a real unit refuses: "
        + protocolViolations.join(QStringLiteral("; ")).toUtf8();
    // Inside a test function qFail marks that test failed; outside one, such as at teardown,
    // qFatal aborts the run.
    if (QTest::currentTestFunction())
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", what.constData());
}

QByteArray FakeProcessor::status() const
{
    QMutexLocker locker(&lock);
    return statusBytes;
}

void FakeProcessor::setStatus(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    statusBytes = sized(bytes, kStatusSize);
}

void FakeProcessor::setVersion(uint8_t version)
{
    QMutexLocker locker(&lock);
    statusBytes[kStatusVersionByte] = static_cast<char>(version);
}

void FakeProcessor::setLockBytes(uint8_t front, uint8_t groupA, uint8_t groupB, uint8_t groupC)
{
    QMutexLocker locker(&lock);
    statusBytes[0] = static_cast<char>(front);
    statusBytes[1] = static_cast<char>(groupA);
    statusBytes[2] = static_cast<char>(groupB);
    statusBytes[3] = static_cast<char>(groupC);
}

void FakeProcessor::setPlayMode(uint8_t modeFromOne)
{
    QMutexLocker locker(&lock);
    statusBytes[kStatusPlayModeByte] = static_cast<char>(modeFromOne);
}

QByteArray FakeProcessor::controlTable(Table table) const
{
    QMutexLocker locker(&lock);
    return table == Table::Infrared ? infraredTable : rs232Table;
}

void FakeProcessor::setControlTable(Table table, const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    (table == Table::Infrared ? infraredTable : rs232Table) = sized(bytes, kTableSize);
}

// Only the boot effect is remapped, 46 to slot 16; every other number is its own slot. Callers use
// std::array::at, which throws for a slot above 16.
int FakeProcessor::slotOf(int program)
{
    return program == kBootEffect ? kPrograms : program;
}

QByteArray FakeProcessor::programImage(int program) const
{
    QMutexLocker locker(&lock);
    return images.at(slotOf(program));
}

void FakeProcessor::setProgramImage(int program, const QByteArray& image)
{
    QMutexLocker locker(&lock);
    images.at(slotOf(program)) = sized(image, kImageSize);
}

QByteArray FakeProcessor::programName(int program) const
{
    QMutexLocker locker(&lock);
    return names.at(slotOf(program));
}

void FakeProcessor::setProgramName(int program, const QByteArray& name)
{
    QMutexLocker locker(&lock);
    names.at(slotOf(program)) = sized(name, kNameSize);
}

QByteArray FakeProcessor::config() const
{
    QMutexLocker locker(&lock);
    return configBytes;
}

void FakeProcessor::setConfig(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    configBytes = sized(bytes, kConfigSize);
}

QByteArray FakeProcessor::bluetoothName() const
{
    QMutexLocker locker(&lock);
    return bleName;
}

void FakeProcessor::setBluetoothName(const QByteArray& name)
{
    QMutexLocker locker(&lock);
    bleName = sized(name, kBluetoothNameSize);
}

QByteArray FakeProcessor::effectReply(uint8_t tag) const
{
    QMutexLocker locker(&lock);
    return tag == kEchoTag ? echoReply : reverbReply;
}

void FakeProcessor::setEffectReply(uint8_t tag, const QByteArray& reply)
{
    QMutexLocker locker(&lock);
    (tag == kEchoTag ? echoReply : reverbReply) = reply;
}

void FakeProcessor::setLevels(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    levels = sized(bytes, 8);
}

void FakeProcessor::setAuxData(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    auxData = sized(bytes, 64);
}

void FakeProcessor::queueReply(uint8_t cmd, const QByteArray& data)
{
    QMutexLocker locker(&lock);
    queued[cmd].append(data);
}

void FakeProcessor::setReply(uint8_t cmd, const QByteArray& data)
{
    QMutexLocker locker(&lock);
    overrides[cmd] = data;
}

void FakeProcessor::clearReplies()
{
    QMutexLocker locker(&lock);
    queued.clear();
    overrides.clear();
    silences.clear();
    framesBeforeDrop.clear();
}

void FakeProcessor::setSilentFor(uint8_t cmd, const QByteArray& payloadPrefix)
{
    QMutexLocker locker(&lock);
    silences.append({cmd, payloadPrefix});
}

void FakeProcessor::dropReplyOf(uint8_t cmd, int nth)
{
    QMutexLocker locker(&lock);
    // Stores how many frames are still answered first: dropReplyOf(cmd, 3) stores 2, so the third
    // frame loses its reply.
    framesBeforeDrop[cmd] = nth - 1;
}

void FakeProcessor::setFault(PeerFault fault)
{
    QMutexLocker locker(&lock);
    currentFault = fault;
    // Cancels any fault set up by setFaultAfter and restarts the EveryOtherRequest count.
    framesBeforeFault = -1;
    framesInFault = 0;
}

void FakeProcessor::setFaultAfter(int frames, PeerFault fault)
{
    QMutexLocker locker(&lock);
    comingFault = fault;
    // handleFrame counts down once per received frame, violations included. With frames = 2, the
    // first two frames count the value down to 0 and the third frame meets the fault.
    framesBeforeFault = frames;
}

PeerFault FakeProcessor::fault() const
{
    QMutexLocker locker(&lock);
    return currentFault;
}

void FakeProcessor::clearSilence()
{
    QMutexLocker locker(&lock);
    silences.clear();
}

void FakeProcessor::setLateReplyMs(int ms)
{
    QMutexLocker locker(&lock);
    lateReplyMs = ms;
}

void FakeProcessor::setSplitGapMs(int ms)
{
    QMutexLocker locker(&lock);
    splitGapMs = ms;
}

QList<ReceivedFrame> FakeProcessor::receivedFrames() const
{
    QMutexLocker locker(&lock);
    return unsharedCopy(frames);
}

QList<ReceivedFrame> FakeProcessor::framesTaken() const
{
    QList<ReceivedFrame> taken;
    for (const ReceivedFrame& frame : receivedFrames()) {
        // Collapses only immediate repeats: the byte sequences A A B A give A B A.
        if (taken.isEmpty() || frame.bytes != taken.last().bytes)
            taken.append(frame);
    }
    return taken;
}

QList<QByteArray> FakeProcessor::payloadsOf(uint8_t cmd) const
{
    return payloadsIn(receivedFrames(), cmd);
}

QList<QByteArray> FakeProcessor::payloadsTakenOf(uint8_t cmd) const
{
    return payloadsIn(framesTaken(), cmd);
}

int FakeProcessor::frameCount() const
{
    QMutexLocker locker(&lock);
    return frames.size();
}

bool FakeProcessor::waitForFrames(int count, int timeoutMs) const
{
    // Starts before the lock is taken, so time spent waiting for the lock counts against
    // timeoutMs.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&lock);
    while (frames.size() < count) {
        // The wait releases the lock while it sleeps. On timeout, the count is checked once more
        // in case the last frame came just then.
        if (!frameArrived.wait(&lock, deadline))
            return frames.size() >= count;
    }
    return true;
}

QList<FakeProcessor*> FakeProcessor::alive()
{
    QMutexLocker locker(&aliveLock);
    return aliveProcessors;
}

QStringList FakeProcessor::violations() const
{
    QMutexLocker locker(&lock);
    return protocolViolations;
}

QStringList FakeProcessor::takeViolations()
{
    QMutexLocker locker(&lock);
    // Leaves the list empty, so the destructor no longer fails the test.
    return std::exchange(protocolViolations, {});
}

void FakeProcessor::clearFrames()
{
    QMutexLocker locker(&lock);
    frames.clear();
}

void FakeProcessor::forgetFrames(const QByteArray& bytes)
{
    QMutexLocker locker(&lock);
    frames.erase(std::remove_if(frames.begin(), frames.end(),
                                [&bytes](const ReceivedFrame& frame) { return frame.bytes == bytes; }),
                 frames.end());
}

std::optional<ReplyPlan> FakeProcessor::handleFrame(const ReceivedFrame& frame)
{
    QMutexLocker locker(&lock);
    // Recorded before any check, so silenced, dropped and violating frames all appear in
    // receivedFrames().
    frames << frame;
    frames.last().arrived = std::chrono::steady_clock::now();
    frameArrived.wakeAll();
    // A countdown that reached 0 on an earlier frame switches the fault on now, so this frame
    // already meets it.
    if (framesBeforeFault == 0) {
        currentFault = comingFault;
        framesBeforeFault = -1;
        framesInFault = 0;
    } else if (framesBeforeFault > 0) {
        --framesBeforeFault;
    }
    // framesInFault grows only under EveryOtherRequest, since the && stops at the first test.
    // Counts 0, 2, 4 are answered; counts 1, 3, 5 are skipped.
    const bool skipped = currentFault == PeerFault::EveryOtherRequest && framesInFault++ % 2 == 1;
    const bool silenced = std::any_of(silences.begin(), silences.end(), [&frame](const auto& silence) {
        return frame.cmd == silence.first && frame.payload.startsWith(silence.second);
    });
    // A violating frame changes no state. It has still counted toward a coming fault and toward
    // the alternation.
    if (const QString violation = protocolViolation(frame); !violation.isEmpty()) {
        protocolViolations << violation;
        return std::nullopt;
    }
    // dropped() is reached only when nothing else withholds the reply, so a silenced or skipped
    // frame does not use up the drop count.
    if (currentFault == PeerFault::Silent || skipped || silenced || dropped(frame.cmd))
        return std::nullopt;

    // Built before applyWrite, so a frame's reply reflects the state before its own write.
    const QByteArray data = replyData(frame);
    applyWrite(frame);
    ReplyPlan plan;
    plan.bytes = peerframing::reply(frame.cmd, data);
    switch (currentFault) {
    case PeerFault::LateReply:
        plan.delayMs = lateReplyMs;
        break;
    case PeerFault::WrongChecksum: {
        // The byte four from the end of the framed reply is changed, kept within 7 bits: 0x7F
        // becomes 0x00.
        const int checksumAt = plan.bytes.size() - 4;
        plan.bytes[checksumAt] = static_cast<char>((plan.bytes[checksumAt] + 1) & 0x7F);
        break;
    }
    case PeerFault::SplitBytes:
        plan.gapMs = splitGapMs;
        break;
    case PeerFault::GarbageBeforeHeader:
        plan.bytes.prepend(kGarbage);
        break;
    case PeerFault::MissingLastTrailer:
        // Removes only the final byte; the rest of the reply arrives as usual.
        plan.bytes.chop(1);
        break;
    default:
        break;
    }
    return plan;
}

// The post-decrement lets the stored value of frames pass first. With 2, the first two calls
// return false (2→1, 1→0). The third call finds 0, erases the entry and returns true.
bool FakeProcessor::dropped(uint8_t cmd)
{
    const auto drop = framesBeforeDrop.find(cmd);
    if (drop == framesBeforeDrop.end())
        return false;
    if (drop.value()-- > 0)
        return false;
    framesBeforeDrop.erase(drop);
    return true;
}

QByteArray FakeProcessor::programBlock(int program, int block) const
{
    // Block n covers bytes n*64 to n*64+63; block 41 ends at byte 2687. Under BadImageTrailer,
    // only that final block has its last two bytes zeroed.
    QByteArray bytes = images[program].mid(block * kBlockSize, kBlockSize);
    if (currentFault == PeerFault::BadImageTrailer && block == kProgramBlocks - 1)
        bytes.replace(kBlockSize - 2, 2, QByteArray(2, '\0'));
    return bytes;
}

// The reply data of each command, with the lengths the application expects.
QByteArray FakeProcessor::replyData(const ReceivedFrame& frame)
{
    // A queued reply is consumed in FIFO order; an override stays until clearReplies.
    auto queuedReply = queued.find(frame.cmd);
    if (queuedReply != queued.end() && !queuedReply->isEmpty())
        return queuedReply->takeFirst();
    if (overrides.contains(frame.cmd))
        return overrides.value(frame.cmd);

    const QByteArray& p = frame.payload;
    const QByteArray one(1, '\0');
    switch (frame.cmd) {
    case 0x00:
        return QByteArray(15, '\0');
    // A copy is altered, so status() still reports the stored version.
    case 0x02: {
        QByteArray reply = statusBytes;
        if (currentFault == PeerFault::WrongVersion)
            reply[kStatusVersionByte] = static_cast<char>(kProtocolVersion - 1);
        return reply;
    }
    case 0x10:
    case 0x21:
    case 0xD1:
    case 0xD9:
        return one;
    case 0x12:
        return p.left(1);
    case 0x13:
        // Answers one zero byte only to a one-byte payload; any other length gets empty data.
        return p.size() == 1 ? one : QByteArray();
    case 0x14:
        // An empty payload reads the eight level bytes; any payload is acknowledged with one byte.
        return p.isEmpty() ? levels : one;
    case 0x16:
        return bleName;
    case 0x17:
        return QByteArray(22, '\0');
    case 0x41:
        // A two-byte request with an effect tag reads that effect's stored reply. A four-byte one
        // is acknowledged empty, and anything else with one byte.
        if (p.size() == 2 && at(p, 0) == kEchoTag)
            return echoReply;
        if (p.size() == 2 && at(p, 0) == kReverbTag)
            return reverbReply;
        return p.size() == 4 ? QByteArray() : one;
    case 0xD3:
        return configBytes;
    case 0xD5:
        return infraredTable;
    case 0xD7:
        return rs232Table;
    case 0xDB:
        return auxData;
    case 0xF1:
        // Echoes the program and block numbers ahead of the 64 block bytes: 66 bytes in all.
        return p.left(2) + programBlock(at(p, 0), at(p, 1));
    case 0xF6:
        // The program number followed by its 16-byte name: 17 bytes.
        return p.left(1) + names[at(p, 0)];
    default:
        return QByteArray(); // plain writes are acknowledged without data
    }
}

// Writes change the state, so that a later read returns what was written. Frames that reach
// here have passed the protocol rules, so their numbers are in range.
void FakeProcessor::applyWrite(const ReceivedFrame& frame)
{
    const QByteArray& p = frame.payload;
    // Computed once for all program commands; commands without a program ignore it.
    const int program = slotOf(at(p, 0));
    // Only a two-byte payload starting with kLinkId is a link frame; it sets the flag in program 0
    // and nothing else. Other frames of these commands reach the switch, which ignores them.
    if (const int linkByte = linkByteOf(frame.cmd); linkByte >= 0 && p.size() == 2 && at(p, 0) == kLinkId) {
        images[0][linkByte] = p.at(1);
        return;
    }
    switch (frame.cmd) {
    case 0x10:
        // A lock frame takes the lock bytes and keeps the password; an unlock frame clears the
        // lock bytes only with that password.
        if (at(p, 0) != 0) {
            statusBytes.replace(0, 4, p.left(4));
            lockPassword = p.mid(4);
        } else if (p.mid(4) == lockPassword) {
            statusBytes.replace(0, 4, QByteArray(4, '\0'));
        }
        break;
    case 0x15:
        bleName = sized(p, kBluetoothNameSize);
        break;
    case 0xD2:
        configBytes = sized(p, kConfigSize);
        break;
    case 0xD4:
        infraredTable = sized(p, kTableSize);
        break;
    case 0xD6:
        rs232Table = sized(p, kTableSize);
        break;
    case 0xF0:
        // Payload [program, block, 64 bytes]: block 3 overwrites bytes 192 to 255 of that
        // program's image.
        images[program].replace(at(p, 1) * kBlockSize, kBlockSize, p.mid(2, kBlockSize));
        break;
    case 0xF2:
        // Storing into program 0 only renames it; any other slot receives a copy of program 0,
        // marked stored.
        if (program > 0) {
            images[program] = images[0];
            images[program][0] = kStoredProgram;
        }
        names[program] = sized(p.mid(1), kNameSize);
        break;
    case 0xF3:
        // Copies byte 0 too, so program 0 takes the slot's stored or erased mark.
        images[0] = images[program];
        break;
    case 0xF4:
        // Clears only the stored mark; the image bytes and the name stay.
        if (program > 0)
            images[program][0] = 0;
        break;
    case 0xF5:
        names[program] = sized(p.mid(1), kNameSize);
        break;
    default:
        break;
    }
}

QList<QByteArray> payloadsIn(const QList<ReceivedFrame>& frames, uint8_t cmd)
{
    QList<QByteArray> payloads;
    for (const ReceivedFrame& frame : frames) {
        if (frame.cmd == cmd)
            payloads.append(frame.payload);
    }
    return payloads;
}
