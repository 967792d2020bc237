#pragma once

// Record access shared by the source files of CLocalDevice. Each helper takes the image lock
// and checks the channel and band, so an operation built on them ignores indexes out of range.

#include "LocalDevice.h"

// Names and program slots start out as blanks.
inline constexpr uchar kBlank = 0x20;

inline bool isValidChannel(int ch)
{
    return ch >= 0 && ch < kOutChannelCount;
}

// Output channels with a dance copy of their record.
inline bool hasDanceCopy(int ch)
{
    switch (ch) {
    case 4: case 5: case 7: case 8: case 9: case 10:
        return true;
    default:
        return false;
    }
}

inline bool isValidBand(int eq)
{
    return eq >= 0 && eq < kBandSlots;
}

template <typename T>
T CLocalDevice::readField(Copy copy, int ch, T _struct_out_data::*field) const
{
    Lock lock(m_imageLock);
    const _struct_out_data* rec = record(copy, ch);
    return rec ? rec->*field : T{};
}

template <typename T, std::size_t N>
T CLocalDevice::readBand(int ch, int eq, T (_struct_out_data::*field)[N]) const
{
    Lock lock(m_imageLock);
    const _struct_out_data* rec = record(Copy::Current, ch);
    return rec && isValidBand(eq) ? (rec->*field)[eq] : T{};
}

template <typename T, typename V>
void CLocalDevice::writeField(Copy copy, int ch, T _struct_out_data::*field, V value)
{
    Lock lock(m_imageLock);
    if (_struct_out_data* rec = record(copy, ch))
        rec->*field = T(value);
}

// Writes the channel and, while the channel link is on, its partner in the same copy.
template <typename T, typename V>
void CLocalDevice::writeLinkedField(Copy copy, int ch, T _struct_out_data::*field, V value)
{
    Lock lock(m_imageLock);
    if (!record(copy, ch))
        return;
    OutRecords& records = recordsOf(copy, ch);
    records[ch].*field = T(value);
    const int partner = linkedPartner(ch);
    if (partner >= 0)
        records[partner].*field = T(value);
}
