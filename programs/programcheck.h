#pragma once

#include "programimage.h"

#include <QString>

#include <optional>
#include <vector>

// The values of a stored program that the pages show and send: frequencies, gains and Q
// values as indexes into the pages' own value tables, filter types and slopes, compressor
// times and the settings chosen from a list. A program from outside with one of them out of
// its range would reach the processor as it stands and leave the pages with nothing to show,
// so it is refused before anything is sent. Bytes the editor neither shows nor sends are
// carried unchanged and not judged.
namespace programcheck {

// One judged value: where it lies, how wide it is, which bits hold it and its range.
struct Field
{
    int offset;
    bool word;       // 16 bits, little-endian
    uint8_t mask;    // of a byte, the bits that hold the value; the others are flags
    int highest;     // valid values run from 0 to this
    QString english; // the value's name in the two languages
    QString chinese;
};

// Every judged value, in image order.
const std::vector<Field>& fields();

struct BadValue
{
    const Field* field;
    int value;
};

// The first judged value of the program outside its range; nothing when all fit.
std::optional<BadValue> firstBadValue(const _struct_zt_data& program);

// What the refusal says about it (language 0 English, otherwise Chinese): the program's place
// in its file (from 1; 0 for a file of one program), the value's name, what it holds and its
// range.
QString describe(const BadValue& bad, int program, uchar language);
// How a refusal names a program's place in its file ("Program 3: "); empty for 0.
QString placeOf(int program, uchar language);

} // namespace programcheck
