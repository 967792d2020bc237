#pragma once

#include "codecs.h"

#include <QtGlobal>

#include <functional>

class ChangeCounter;
class QAbstractButton;
class QAbstractSlider;
class QAbstractSpinBox;
class QComboBox;
struct WordValue;

// Which copy of the program image a value goes to: the output mix pages keep a sing and a
// dance copy of their values; every other page writes the sing copy.
enum class Copy { Sing, Dance };

// The device sender that carries a row's value on the tick, each as [id, value] unless said.
enum class Wire {
    None,         // nothing is sent; the tick only steps the counter
    MicPara,      // command 0x40, Send_CMD_SET_IN_MIC_PARA
    EffectPara,   // command 0x41, Send_CMD_READ_IN_MIC_FBC_PARA
    MusicPara,    // command 0x50, Send_CMD_SET_IN_MUS_PARA
    MainPara,     // command 0x51, Send_CMD_SET_OUT_MAIN_PARA
    SubPara,      // command 0x52, Send_CMD_SET_OUT_SUB_PARA
    CentrePara,   // command 0x53, Send_CMD_SET_OUT_CENT_PARA
    SurroundPara, // command 0x54, Send_CMD_SET_OUT_SUR_PARA
    RecordPara,   // command 0x55, Send_CMD_SET_OUT_RECORD_PARA
    CfgItem,      // command 0xD1 [item, value], Send_CMD_SET_CFG_PARA
    CfgItemWord,  // command 0xD1 [item, low, high], Send_CMD_SET_CFG_PARA_2
};

// Where a row's value lives in the program image zt_READ_DATA: byte offsets of the sing and
// the dance copy (no dance copy: the sing offset serves both; no field: -1), one byte or a
// little-endian 16-bit word.
struct ImageField
{
    int sing = -1;
    int dance = -1;
    bool word = false;
};

// When an edit reaches the program image: never, in the edit itself, or when the tick sends it.
enum class ImageWrite { Never, OnEdit, OnSend };

// One edited value of a page, as data: its widgets, its member and change counter, its display
// encoding, how the tick sends it and where it is stored. RowEngine does the rest. Every
// pointer may be null where the value has no such part.
struct ParamRow
{
    const char* name = ""; // the page member's name, for debug lines and tests

    // Widgets showing the value. The slider and the combo box index hold the raw value, the
    // spin box (QSpinBox or QDoubleSpinBox) shows codec.shown(raw), the checkable button is
    // checked when the raw value is whenChecked.
    QAbstractSlider* slider = nullptr;
    QAbstractSpinBox* box = nullptr;
    QComboBox* combo = nullptr;
    QAbstractButton* button = nullptr;
    int whenChecked = 1;
    int whenUnchecked = 0;

    // The page member; memberHigh takes the high byte of a 16-bit value.
    uchar* member = nullptr;
    uchar* memberHigh = nullptr;
    ChangeCounter* counter = nullptr;

    Codec codec = codecs::identity;
    bool mirror = true;  // an edit sets the row's other widgets
    // After a step of the spin box (arrows, wheel) the box is set again from the raw value, as
    // it always is after a typed entry.
    bool resnap = false;

    // The tick's send: the sender and parameter id, or a callable for a send that is more
    // than [id, value] (requests, two ids, a refresh after it); sendStep wins when set.
    Wire wire = Wire::None;
    uchar id = 0;
    std::function<void()> sendStep;

    ImageField image;
    ImageWrite write = ImageWrite::Never;

    // The page's quirk after every stored edit (presets, covers).
    std::function<void()> afterEdit;
};

// The builders every page declares its rows with. A row starts as a page value and takes what
// it has from the modifiers, each returning the row:
//
//     list[Spdif] = storedAt(sent(shownBy(valueRow("ad_spdif", &spdif, &kc_spdif), ui->spdif), Wire::CfgItem, 8),
//                            zt::ad_spdif);
//
// A value of the page: its member and counter, nothing shown, sent or stored.
ParamRow valueRow(const char* name, uchar* member, ChangeCounter* counter);

// A 16-bit value kept as its two bytes, a little-endian word where the image holds it.
ParamRow wordRow(const char* name, WordValue* value, ChangeCounter* counter);

// Its widgets: a slider and a spin box showing codec.shown(raw) (either may be null), a combo
// box, or a checkable button checked when the raw value is whenChecked.
ParamRow shownBy(ParamRow row, QAbstractSlider* slider, QAbstractSpinBox* box = nullptr,
                 Codec codec = codecs::identity);
ParamRow shownBy(ParamRow row, QComboBox* combo);
ParamRow shownBy(ParamRow row, QAbstractButton* button, int whenChecked = 1);
// After a step of its spin box the box shows the kept value again.
ParamRow resnapped(ParamRow row);

// The tick sends it as [id, value] with the sender.
ParamRow sent(ParamRow row, Wire wire, uchar id);
// The edit writes it into the program image byte.
ParamRow storedAt(ParamRow row, int imageByte);
// The tick's send writes it into the image copy it sends for: the sing byte, or the dance
// byte when the copy is dance (none: the sing byte serves both).
ParamRow storedOnSend(ParamRow row, int singByte, int danceByte = -1);
// Only a program load reads it from the image byte; edits stay out of the image.
ParamRow readFrom(ParamRow row, int imageByte);

// A mix gain: a byte in half-decibel steps shown by a slider and a spin box.
ParamRow gainRow(const char* name, uchar* member, ChangeCounter* counter, QAbstractSlider* slider,
                 QAbstractSpinBox* box);

// A value edited by a pair of radio buttons, the first for 0 and the second for 1 (a phase's
// normal and inverted, a switch's off and on): an edit checks the pair's radio of the value.
// The page connects the pair with bindRadioPair() once the rows are set.
ParamRow radioRow(const char* name, uchar* member, ChangeCounter* counter, QAbstractButton* zero, QAbstractButton* one);

// A value the tick sends with the sender and id and the edit stores in the program image byte:
// the common row of most pages, before its widgets are named.
ParamRow imageRow(const char* name, uchar* member, ChangeCounter* counter, Wire wire, uchar id, int imageByte);

// A value the tick sends with the sender and id, shown by a slider and a spin box, that only a
// program load reads from the image byte (none: -1).
ParamRow loadedRow(const char* name, uchar* member, ChangeCounter* counter, Wire wire, uchar id, int imageByte,
                   QAbstractSlider* slider, QAbstractSpinBox* box);
