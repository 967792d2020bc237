#include "programimage.h"

_struct_zt_data zt_READ_DATA;

uint16_t readWord(const _struct_zt_data& image, int offset)
{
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
