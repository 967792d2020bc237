/*
 * Holds the live program image behind a recursive lock and reads or writes single bytes and
 * little-endian words in it.
 */
#include "programimage.h"

_struct_zt_data zt_READ_DATA;

namespace {
// The lock is recursive, so a thread that already holds it can still call programImageByte or
// setProgramImageByte.
std::recursive_mutex programImageMutex;
}

std::unique_lock<std::recursive_mutex> lockProgramImage()
{
    return std::unique_lock<std::recursive_mutex>(programImageMutex);
}

// Offsets come from the program image layout; one outside it is ignored.
uint8_t programImageByte(int offset)
{
    if (offset < 0 || offset >= kProgImageSize)
        return 0;
    const auto lock = lockProgramImage();
    return zt_READ_DATA.data[offset];
}

void setProgramImageByte(int offset, uint8_t value)
{
    if (offset < 0 || offset >= kProgImageSize)
        return;
    const auto lock = lockProgramImage();
    zt_READ_DATA.data[offset] = value;
}

uint16_t readWord(const _struct_zt_data& image, int offset)
{
    // The low byte comes first: bytes 0x34, 0x12 read as 0x1234. The offset plus one must lie
    // inside the image.
    return uint16_t(image.data[offset] | image.data[offset + 1] << 8);
}

void writeWord(_struct_zt_data& image, int offset, uint16_t value)
{
    image.data[offset] = uint8_t(value);
    image.data[offset + 1] = uint8_t(value >> 8);
}

bool hasEndMarker(const _struct_zt_data& image)
{
    return image.data[zt::end_marker] == zt::kEndMarker0
        && image.data[zt::end_marker + 1] == zt::kEndMarker1;
}
