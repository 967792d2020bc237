// The program store (18 compact programs of channels 0 to 5), its block file, the program
// data received from the processor and the program names it reported.

#include "LocalDevice.h"

#include "LocalDevice_p.h"

#include <QFile>

#include <algorithm>

namespace {

// Byte 4 of a program's link block holds this marker when the program is valid; any other value,
// including the zero that saveProgInLink leaves there, means the slot is empty.
constexpr uchar kValidMarker = 0x5A;
constexpr int kLinkByteChannelLink = 2;
constexpr int kLinkByteLinkMode = 3;
constexpr int kLinkByteValid = 4;
constexpr int kLinkByteInLink = 5;
// The 5 bands take 6 bytes each, 30 in all. That is more than one store block holds, so
// packChannel and unpackChannel stage them in a buffer two blocks long.
constexpr int kPackedBands = 5;
constexpr int kPackedBandSize = 6;
constexpr int kFirstCollectionProg = 1;
constexpr int kLastCollectionProg = 16;

// These two bounds are inclusive: the name table accepts rows 0 to 50 and positions 0 to 20.
constexpr int kNameTableRowMax = 50;
constexpr int kNameTablePosMax = 20;
constexpr int kNameRowCount = 41;
constexpr int kNameRowLength = 17;

bool isValidProg(int prog)
{
    return prog >= 0 && prog < kStoredProgCount;
}

bool isValidStoreBlock(int prog, int block)
{
    return isValidProg(prog) && block >= 0 && block < kStoreBlockCount;
}

bool isValidStoredChannel(int ch)
{
    return ch >= 0 && ch < kStoredChannelCount;
}

// A 14-bit value as the store keeps it: the bits above 7 (cut to a byte), then the low 7.
uchar high7(int value) { return uchar(value >> 7); }
// Example: 1000 is stored as high 7 (1000 >> 7) and low 104 (1000 & 0x7F), and join7 rebuilds 7 *
// 128 + 104 = 1000.
uchar low7(int value) { return uchar(value & 0x7F); }
int join7(uchar high, uchar low) { return high * 128 + low; }

// Copies a text of any length into a fixed field, padding the rest.
template <std::size_t N, typename T>
void copyPadded(const QByteArray& source, std::array<T, N>& field, T pad)
{
    // A longer source is cut to N items. A shorter one is padded: "ABC" in a 17-item field fills 3
    // items and pads the other 14.
    const auto length = std::min<std::size_t>(std::size_t(source.size()), N);
    std::copy_n(source.constData(), length, field.begin());
    std::fill(field.begin() + length, field.end(), pad);
}

} // namespace

// Takes no lock and checks no index, so callers must validate prog and block first and hold
// m_imageLock.
ProgBlock& CLocalDevice::storeBlock(int prog, int block)
{
    return progStore[prog][block];
}

void CLocalDevice::getProgBlock(int prog, int block, ProgBlock& out) const
{
    Lock lock(m_imageLock);
    // An out-of-range position leaves out unchanged.
    if (isValidStoreBlock(prog, block))
        out = progStore[prog][block];
}

void CLocalDevice::setProgBlock(int prog, int block, const ProgBlock& in)
{
    Lock lock(m_imageLock);
    if (isValidStoreBlock(prog, block))
        storeBlock(prog, block) = in;
}

void CLocalDevice::setProgName(int prog, const QByteArray& name)
{
    Lock lock(m_imageLock);
    if (isValidProg(prog))
        copyPadded(name, storeBlock(prog, kStoreNameBlock), kBlank);
}

void CLocalDevice::getProgName(int prog, ProgName& out) const
{
    Lock lock(m_imageLock);
    // This checks the valid marker, not just the range, so a deleted or never-saved program reads
    // as all blanks even if its name block still holds text.
    if (isProgValid(prog)) {
        const ProgBlock& name = progStore[prog][kStoreNameBlock];
        std::copy(name.begin(), name.end(), out.begin());
    } else {
        out.fill(char(kBlank));
    }
}

bool CLocalDevice::isProgValid(int prog) const
{
    Lock lock(m_imageLock);
    return isValidProg(prog) && progStore[prog][kStoreLinkBlock][kLinkByteValid] == kValidMarker;
}

void CLocalDevice::setProgValid(int prog, uchar valid)
{
    Lock lock(m_imageLock);
    if (isValidProg(prog))
        storeBlock(prog, kStoreLinkBlock)[kLinkByteValid] = valid ? kValidMarker : 0;
}

void CLocalDevice::delProg(int prog)
{
    // Only the marker is cleared. The channel data and name stay in the store, and saving to the
    // slot again makes them valid.
    setProgValid(prog, 0);
}

void CLocalDevice::saveProgName(int prog)
{
    Lock lock(m_imageLock);
    if (isValidProg(prog))
        std::copy(curProgName.begin(), curProgName.end(), storeBlock(prog, kStoreNameBlock).begin());
}

void CLocalDevice::loadProgName(int prog)
{
    Lock lock(m_imageLock);
    if (isValidProg(prog)) {
        const ProgBlock& name = storeBlock(prog, kStoreNameBlock);
        std::copy(name.begin(), name.end(), curProgName.begin());
    }
}

void CLocalDevice::saveProgInLink(int prog, int)
{
    Lock lock(m_imageLock);
    if (!isValidProg(prog))
        return;
    ProgBlock& links = storeBlock(prog, kStoreLinkBlock);
    // The whole link block is cleared, including the channel-link, link-mode and valid bytes.
    // saveProg therefore writes those bytes only after this call.
    links.fill(0);
    links[kLinkByteInLink] = inLink;
}

void CLocalDevice::loadProgInLink(int prog, int)
{
    Lock lock(m_imageLock);
    if (isValidProg(prog))
        inLink = storeBlock(prog, kStoreLinkBlock)[kLinkByteInLink];
}

void CLocalDevice::packChannel(int prog, int ch)
{
    Lock lock(m_imageLock);
    if (!isValidProg(prog) || !isValidStoredChannel(ch))
        return;
    // Each stored channel takes four consecutive blocks starting at 4 * ch. Two hold the packed
    // bands, one holds the scalar parameters, and the last holds ParamB in its first byte.
    const _struct_out_data& rec = m_outDatas[ch];
    std::array<uchar, 2 * kStoreBlockSize> bands{};
    for (int band = 0; band < kPackedBands; ++band) {
        uchar* out = bands.data() + band * kPackedBandSize;
        out[0] = high7(rec.EQFreq[band]);
        out[1] = low7(rec.EQFreq[band]);
        out[2] = high7(rec.EQGain[band]);
        out[3] = low7(rec.EQGain[band]);
        out[4] = rec.EQQ[band];
        // Type is kept in the low nibble and bypass in the high nibble. Type 3 with bypass 1 gives
        // 0x13.
        out[5] = uchar((rec.EQType[band] & 0x0F) | rec.EQBypass[band] << 4);
    }
    std::copy_n(bands.begin(), kStoreBlockSize, storeBlock(prog, 4 * ch).begin());
    std::copy_n(bands.begin() + kStoreBlockSize, kStoreBlockSize, storeBlock(prog, 4 * ch + 1).begin());

    // The field order here is the byte layout that unpackChannel reads back by index, so the two
    // must change together.
    storeBlock(prog, 4 * ch + 2) = ProgBlock{
        rec.ParamA, rec.ParamC, high7(rec.Delay), low7(rec.Delay),
        high7(rec.HPFFreq), low7(rec.HPFFreq), rec.HPFSlope,
        high7(rec.LPFFreq), low7(rec.LPFFreq), rec.LPFSlope,
        rec.LimitThr, rec.LimitAtt, rec.LimitHold, rec.LimitRel, rec.AuxA, rec.AuxB,
    };
    // Only the first byte is set; value-initialising the block zeroes the rest.
    storeBlock(prog, 4 * ch + 3) = ProgBlock{rec.ParamB};
}

void CLocalDevice::unpackChannel(int prog, int ch)
{
    Lock lock(m_imageLock);
    if (!isValidProg(prog) || !isValidStoredChannel(ch))
        return;
    _struct_out_data& rec = m_outDatas[ch];
    std::array<uchar, 2 * kStoreBlockSize> bands{};
    std::copy_n(storeBlock(prog, 4 * ch).begin(), kStoreBlockSize, bands.begin());
    std::copy_n(storeBlock(prog, 4 * ch + 1).begin(), kStoreBlockSize, bands.begin() + kStoreBlockSize);
    for (int band = 0; band < kPackedBands; ++band) {
        const uchar* in = bands.data() + band * kPackedBandSize;
        rec.EQFreq[band] = join7(in[0], in[1]);
        rec.EQGain[band] = join7(in[2], in[3]);
        rec.EQQ[band] = in[4];
        rec.EQType[band] = in[5] & 0x0F;
        rec.EQBypass[band] = in[5] >> 4;
    }
    const ProgBlock& params = storeBlock(prog, 4 * ch + 2);
    rec.ParamA = params[0];
    rec.ParamC = params[1];
    // The stored delay is clamped to kDelayMax, so an out-of-range block cannot push the record
    // past it.
    rec.Delay = std::min(join7(params[2], params[3]), kDelayMax);
    rec.HPFFreq = join7(params[4], params[5]);
    rec.HPFSlope = params[6];
    rec.LPFFreq = join7(params[7], params[8]);
    rec.LPFSlope = params[9];
    rec.LimitThr = params[10];
    rec.LimitAtt = params[11];
    rec.LimitHold = params[12];
    rec.LimitRel = params[13];
    rec.AuxA = params[14];
    rec.AuxB = params[15];
    rec.ParamB = storeBlock(prog, 4 * ch + 3)[0];
}

void CLocalDevice::saveProg(int prog, const QByteArray& name)
{
    // The nested calls take m_imageLock again on the same thread, so the lock must allow
    // recursion. The whole save stays under this one lock.
    Lock lock(m_imageLock);
    if (!isValidProg(prog))
        return;
    // Channels are packed from the live m_outDatas records, so this saves the current settings,
    // not anything already in the store.
    for (int ch = 0; ch < kStoredChannelCount; ++ch)
        packChannel(prog, ch);
    saveProgInLink(prog, 0);
    saveProgInLink(prog, 1);
    setProgName(prog, name);
    ProgBlock& links = storeBlock(prog, kStoreLinkBlock);
    links[kLinkByteChannelLink] = channelLink;
    links[kLinkByteLinkMode] = linkMode;
    // The marker is set last, after saveProgInLink cleared the link block.
    setProgValid(prog, 1);
}

void CLocalDevice::loadProg(int prog)
{
    Lock lock(m_imageLock);
    if (!isValidProg(prog))
        return;
    for (int ch = 0; ch < kStoredChannelCount; ++ch)
        unpackChannel(prog, ch);
    // Name loading and the link bytes read below do not depend on the valid marker. The caller
    // decides whether an invalid slot should be loaded.
    loadProgInLink(prog, 0);
    loadProgInLink(prog, 1);
    loadProgName(prog);
    const ProgBlock& links = storeBlock(prog, kStoreLinkBlock);
    channelLink = links[kLinkByteChannelLink];
    linkMode = links[kLinkByteLinkMode];
}

// ---- program block file -------------------------------------------------------------------

// The block file is never opened: the store keeps its programs in memory only.
int CLocalDevice::openProgFile(const QString&, uchar)
{
    return 1;
}

void CLocalDevice::closeProgFile()
{
    Lock lock(m_imageLock);
    progFile.reset();
}

bool CLocalDevice::readProgBlock(int prog, int block)
{
    Lock lock(m_imageLock);
    if (!progFile || !isValidStoreBlock(prog, block))
        return false;
    // The position is remembered so that a failed read seeks back. A retry then starts at the same
    // block boundary instead of partway through.
    const qint64 start = progFile->pos();
    ProgBlock bytes;
    // The store block changes only after a complete read; a short read leaves it as it was.
    if (progFile->read(reinterpret_cast<char*>(bytes.data()), kStoreBlockSize) == kStoreBlockSize) {
        setProgBlock(prog, block, bytes);
        return true;
    }
    progFile->seek(start);
    return false;
}

bool CLocalDevice::writeProgBlock(int prog, int block)
{
    Lock lock(m_imageLock);
    if (!progFile || !isValidStoreBlock(prog, block))
        return false;
    const ProgBlock& bytes = storeBlock(prog, block);
    const qint64 start = progFile->pos();
    if (progFile->write(reinterpret_cast<const char*>(bytes.data()), kStoreBlockSize) == kStoreBlockSize)
        return true;
    // A short write moves the file position back to where this block started.
    progFile->seek(start);
    return false;
}

bool CLocalDevice::readProgFile(int prog)
{
    return transferProgFile(prog, prog, &CLocalDevice::readProgBlock);
}

bool CLocalDevice::writeProgFile(int prog)
{
    return transferProgFile(prog, prog, &CLocalDevice::writeProgBlock);
}

bool CLocalDevice::readAllProgFile()
{
    // The collection file covers programs 1 to 16 only. Program 0 and any slot past 16 are never
    // read from it or written to it.
    return transferProgFile(kFirstCollectionProg, kLastCollectionProg, &CLocalDevice::readProgBlock);
}

bool CLocalDevice::writeAllProgFile()
{
    return transferProgFile(kFirstCollectionProg, kLastCollectionProg, &CLocalDevice::writeProgBlock);
}

// Blocks 0 to 25 of each program in turn, the file's order; stops at the first block that fails.
bool CLocalDevice::transferProgFile(int firstProg, int lastProg, BlockTransfer transfer)
{
    Lock lock(m_imageLock);
    if (!progFile)
        return false;
    for (int prog = firstProg; prog <= lastProg; ++prog) {
        for (int block = 0; block < kStoreBlockCount; ++block) {
            // The member pointer selects readProgBlock or writeProgBlock, so reading and writing
            // share this loop and its block order.
            if (!(this->*transfer)(prog, block))
                return false;
        }
    }
    return true;
}

// ---- program data and names reported by the processor -------------------------------------

namespace {
bool isValidImagePosition(int block, int index)
{
    return block >= 0 && block < kProgBlockCount && index >= 0 && index < kProgBlockSize;
}

long devProgImageOffset(int prog, int block)
{
    // The product is computed in long so it cannot overflow int before it is compared with
    // kDevProgImageSize.
    return long(prog) * kProgImageSize + long(block) * kProgBlockSize;
}
} // namespace

void CLocalDevice::setProgImageByte(uchar prog, uchar block, uchar index, uchar value)
{
    Lock lock(m_imageLock);
    if (!isValidImagePosition(block, index))
        return;
    // prog is not checked on its own. Instead the resulting offset must fall inside the image, so
    // a program past the end is dropped here.
    const long offset = devProgImageOffset(prog, block) + index;
    if (offset < kDevProgImageSize)
        devProgImage[std::size_t(offset)] = value;
    // progRecord is written whatever the program number. It holds the bytes of the last block
    // received, by block and index alone.
    progRecord.data[block * kProgBlockSize + index] = value;
}

void CLocalDevice::Pop_CMD_PROG_READ(uchar prog, uchar block, ProgImageBlock& dst) const
{
    Lock lock(m_imageLock);
    const long offset = devProgImageOffset(prog, block);
    // The whole block must fit in the image. Otherwise dst is left untouched rather than partly
    // filled.
    if (block < kProgBlockCount && offset + kProgBlockSize <= kDevProgImageSize)
        std::copy_n(devProgImage.begin() + offset, kProgBlockSize, dst.begin());
}

void CLocalDevice::setProgNameByte(int prog, int pos, uchar c)
{
    Lock lock(m_imageLock);
    if (prog >= 0 && prog <= kNameTableRowMax && pos >= 0 && pos <= kNameTablePosMax)
        nameTable[prog][pos] = c;
}

uchar CLocalDevice::getProgNameByte(int prog, int pos) const
{
    Lock lock(m_imageLock);
    if (prog >= 0 && prog <= kNameTableRowMax && pos >= 0 && pos <= kNameTablePosMax)
        return nameTable[prog][pos];
    // Out-of-range positions read as 0, not as a blank.
    return 0;
}

void CLocalDevice::setProgNameRow(uchar prog, const QByteArray& src)
{
    Lock lock(m_imageLock);
    if (prog >= kNameRowCount)
        return;
    // Unlike setProgName, the row is padded with zeros, not blanks, and longer sources are cut to
    // 17 bytes.
    std::array<uchar, kNameRowLength> row{};
    copyPadded(src, row, uchar(0));
    std::copy(row.begin(), row.end(), progNameRows[prog].begin());
}

void CLocalDevice::Pop_CMD_PROG_GET_NAME(uchar prog, QByteArray* out) const
{
    Lock lock(m_imageLock);
    // The full 17-byte row is appended, zero padding included. A null out or a row past 40 appends
    // nothing.
    if (out && prog < kNameRowCount)
        out->append(reinterpret_cast<const char*>(progNameRows[prog].data()), kNameRowLength);
}
