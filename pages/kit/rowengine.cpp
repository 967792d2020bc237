/*
 * Every edit, load, send and program fetch of a page goes through a vector of ParamRow records:
 * bind() wires each row's widgets to edited() or store(), which call record() to set the members,
 * the image and the counter once; show() copies members back into the widgets under the loading
 * flag so those updates are not taken as edits. The tick's sendRow() takes one pending count per
 * row and sends it by the row's sendStep or wire, and fetch() fills members from zt_READ_DATA for
 * a later load(). The rows must be set before bind(), because the connected lambdas keep
 * references into the vector.
 */
#include "rowengine.h"

#include "IDEVICE.h"
#include "pagepattern.h"
#include "programimage.h"
#include "topmolt.h"
#include "typedentry.h"
#include "wordvalue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

int fieldOffset(const ImageField& field, Copy copy)
{
    // The dance offset is used only when a dance copy is asked for and the field has one;
    // otherwise the sing offset serves. With sing 0x40 and dance -1, both copies give 0x40.
    return copy == Copy::Dance && field.dance >= 0 ? field.dance : field.sing;
}

} // namespace

void RowEngine::writeImage(const ParamRow& row, int raw, Copy copy)
{
    const int offset = fieldOffset(row.image, copy);
    // An offset of -1 means the row has no field in this copy, so nothing is written and the image
    // lock is not taken.
    if (offset < 0)
        return;
    const auto lock = lockProgramImage();
    if (row.image.word)
        writeWord(zt_READ_DATA, offset, uint16_t(raw));
    else
        zt_READ_DATA.data[offset] = uint8_t(raw);
}

ParamRow& RowEngine::rowOf(const uchar* member)
{
    // The first row whose member pointer matches wins.
    const auto found =
        std::find_if(rows.begin(), rows.end(), [member](const ParamRow& row) { return row.member == member; });
    if (found == rows.end())
        qFatal("RowEngine::rowOf: no row holds the member");
    return *found;
}

void RowEngine::sendValue(Wire wire, uchar id, int raw)
{
    IDEVICE* device = topmolt->getDevice();
    // All senders but CfgItemWord carry only the low byte. For raw 500 (0x1F4) CfgItemWord sends
    // low 0xF4 and high 0x01, and every other wire sends 0xF4.
    const uchar low = uchar(raw & 0xFF);
    switch (wire) {
    case Wire::None:
        break;
    case Wire::MicPara:
        device->Send_CMD_SET_IN_MIC_PARA(id, low);
        break;
    case Wire::EffectPara:
        device->Send_CMD_READ_IN_MIC_FBC_PARA(id, low);
        break;
    case Wire::MusicPara:
        device->Send_CMD_SET_IN_MUS_PARA(id, low);
        break;
    case Wire::MainPara:
        device->Send_CMD_SET_OUT_MAIN_PARA(id, low);
        break;
    case Wire::SubPara:
        device->Send_CMD_SET_OUT_SUB_PARA(id, low);
        break;
    case Wire::CentrePara:
        device->Send_CMD_SET_OUT_CENT_PARA(id, low);
        break;
    case Wire::SurroundPara:
        device->Send_CMD_SET_OUT_SUR_PARA(id, low);
        break;
    case Wire::RecordPara:
        device->Send_CMD_SET_OUT_RECORD_PARA(id, low);
        break;
    case Wire::CfgItem:
        device->Send_CMD_SET_CFG_PARA(id, low);
        break;
    case Wire::CfgItemWord:
        device->Send_CMD_SET_CFG_PARA_2(id, low, (raw >> 8) & 0xFF);
        break;
    }
}

void RowEngine::setRows(std::vector<ParamRow> newRows)
{
    rows = std::move(newRows);
}

void RowEngine::bind(QObject* page)
{
    for (std::size_t index = 0; index < rows.size(); ++index) {
        ParamRow& row = rows[index];
        // Rows are never moved after setRows, so the lambdas may keep a reference.
        if (QAbstractSlider* slider = row.slider) {
            // The slider's value is already raw, so no codec is applied here.
            QObject::connect(slider, &QAbstractSlider::valueChanged, page, [this, &row, slider](int value) {
                edited(row, slider, value);
            });
        }
        TypedEntry::apply(row.box);
        if (auto* box = qobject_cast<QSpinBox*>(row.box)) {
            QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), page, [this, &row, box](int value) {
                // The spin box shows display units, so its value goes back through codec.raw
                // before it is recorded.
                edited(row, box, row.codec.raw(value));
            });
        } else if (auto* box = qobject_cast<QDoubleSpinBox*>(row.box)) {
            QObject::connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), page,
                             [this, &row, box](double value) { edited(row, box, row.codec.raw(value)); });
        }
        if (QComboBox* combo = row.combo) {
            QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), page,
                             [this, &row, combo](int index) { edited(row, combo, index); });
        }
        if (QAbstractButton* button = row.button) {
            // A click only the user makes: no focus gate.
            QObject::connect(button, &QAbstractButton::clicked, page, [this, &row, button](bool checked) {
                // A button bypasses edited(): clicked is raised only by the user, not by
                // setChecked() in show(), so no loading or focus check is needed.
                store(row, button, checked ? row.whenChecked : row.whenUnchecked);
            });
        }
    }
}

void RowEngine::edited(ParamRow& row, const QWidget* source, int raw)
{
    // Signals raised while show() runs, or by a widget the user is not editing, are dropped;
    // isUserEdit decides the second case.
    if (loading || !isUserEdit(source))
        return;
    // The user's finished entry; an edit a page makes while storing one (a limit that sets
    // the focused box again) counts as the page's quirk has it.
    const bool typed = !storing && TypedEntry::isFinishing(source);
    // A typed value that gives the raw value already kept is no change: the box only shows
    // the kept value again.
    if (typed && row.member && raw == rawOf(row)) {
        QScopedValueRollback<bool> guard(loading, true);
        show(row, nullptr);
        return;
    }
    store(row, source, raw, typed);
}

void RowEngine::store(ParamRow& row, const QWidget* source, int raw, bool typed)
{
    {
        // storing is true only while record() and the row's afterEdit run, so an edit a page makes
        // inside afterEdit is not treated as typed.
        QScopedValueRollback<bool> inStore(storing, true);
        record(row, raw);
    }
    // Setting the twins raises their signals; the loading flag keeps it one edit, one count.
    QScopedValueRollback<bool> guard(loading, true);
    if (row.mirror)
        show(row, source);
    // A finished entry shows what is kept (and sent), snapped to the value's steps.
    if (source == row.box && (row.resnap || typed))
        show(row, nullptr);
}

void RowEngine::record(ParamRow& row, int raw)
{
    // Only the low byte goes into member; memberHigh, when present, takes bits 8 to 15.
    if (row.member)
        *row.member = uchar(raw & 0xFF);
    if (row.memberHigh)
        *row.memberHigh = uchar((raw >> 8) & 0xFF);
    // OnEdit rows always write the sing copy, the default of writeImage.
    if (row.write == ImageWrite::OnEdit)
        writeImage(row, raw);
    // The counter is raised once per recorded edit, which later gives one send on the tick.
    if (row.counter)
        row.counter->raise();
    // afterEdit runs last, so it sees the member and image already updated.
    if (row.afterEdit)
        row.afterEdit();
}

void RowEngine::load()
{
    for (ParamRow& row : rows)
        load(row);
}

void RowEngine::load(ParamRow& row)
{
    // The flag is restored when the guard ends, also when show() runs during a store that set it
    // already.
    QScopedValueRollback<bool> guard(loading, true);
    show(row, nullptr);
}

// Sets the row's widgets from its member(s), all but `except`.
void RowEngine::show(ParamRow& row, const QWidget* except)
{
    // A row without a member has nothing to show; its widgets are left untouched.
    if (!row.member)
        return;
    const int raw = rawOf(row);
    if (row.slider && row.slider != except)
        row.slider->setValue(raw);
    if (row.box && row.box != except) {
        const double shown = row.codec.shown(raw);
        if (auto* box = qobject_cast<QSpinBox*>(row.box))
            box->setValue(int(std::lround(shown)));
        else if (auto* box = qobject_cast<QDoubleSpinBox*>(row.box))
            box->setValue(shown);
    }
    if (row.combo && row.combo != except)
        row.combo->setCurrentIndex(raw);
    if (row.button && row.button != except)
        row.button->setChecked(raw == row.whenChecked);
}

void RowEngine::send(Copy copy)
{
    for (ParamRow& row : rows)
        sendRow(row, copy);
}

bool RowEngine::sendRow(ParamRow& row, Copy copy)
{
    // Nothing pending, the common case of every tick: a comparison and out.
    if (!row.counter || row.counter->pending() == 0 || !row.counter->take())
        return false;
    // sendStep replaces the wire send entirely; the row's wire and id are then not used.
    if (row.sendStep)
        row.sendStep();
    else
        sendValue(row.wire, row.id, rawOf(row));
    if (row.write == ImageWrite::OnSend)
        writeImage(row, rawOf(row), copy);
    return true;
}

void RowEngine::fetch(Copy copy)
{
    for (ParamRow& row : rows)
        fetch(row, copy);
}

void RowEngine::fetch(ParamRow& row, Copy copy)
{
    const int offset = fieldOffset(row.image, copy);
    // Rows without an image field or without a member are skipped, and the widgets stay as they
    // were until load() runs.
    if (offset < 0 || !row.member)
        return;
    if (row.image.word) {
        const uint16_t word = readWord(zt_READ_DATA, offset);
        *row.member = uchar(word & 0xFF);
        // Without memberHigh only the word's low byte is kept.
        if (row.memberHigh)
            *row.memberHigh = uchar(word >> 8);
    } else {
        *row.member = zt_READ_DATA.data[offset];
    }
}

Copy RowEngine::mixCopy()
{
    // Any value other than 1 in that byte selects the sing copy.
    return zt_READ_DATA.data[zt::sing_or_disco] == 1 ? Copy::Dance : Copy::Sing;
}

int RowEngine::rawOf(const ParamRow& row)
{
    if (!row.member)
        return 0;
    // A missing memberHigh makes the value 8-bit; for example low 0xF4 and high 0x01 give 500.
    return *row.member | (row.memberHigh ? *row.memberHigh << 8 : 0);
}

ParamRow valueRow(const char* name, uchar* member, ChangeCounter* counter)
{
    ParamRow row;
    row.name = name;
    row.member = member;
    row.counter = counter;
    return row;
}

ParamRow wordRow(const char* name, WordValue* value, ChangeCounter* counter)
{
    // The member points into the WordValue, so record() and fetch() update the caller's struct
    // directly.
    ParamRow row = valueRow(name, &value->low, counter);
    row.memberHigh = &value->high;
    row.image.word = true;
    return row;
}

ParamRow shownBy(ParamRow row, QAbstractSlider* slider, QAbstractSpinBox* box, Codec codec)
{
    row.slider = slider;
    row.box = box;
    row.codec = codec;
    return row;
}

ParamRow shownBy(ParamRow row, QComboBox* combo)
{
    row.combo = combo;
    return row;
}

ParamRow shownBy(ParamRow row, QAbstractButton* button, int whenChecked)
{
    row.button = button;
    row.whenChecked = whenChecked;
    return row;
}

ParamRow resnapped(ParamRow row)
{
    row.resnap = true;
    return row;
}

ParamRow sent(ParamRow row, Wire wire, uchar id)
{
    row.wire = wire;
    row.id = id;
    return row;
}

ParamRow storedAt(ParamRow row, int imageByte)
{
    row.image.sing = imageByte;
    // Only the sing offset is set; the dance offset stays -1, so any copy writes this byte.
    row.write = ImageWrite::OnEdit;
    return row;
}

ParamRow storedOnSend(ParamRow row, int singByte, int danceByte)
{
    row.image.sing = singByte;
    row.image.dance = danceByte;
    row.write = ImageWrite::OnSend;
    return row;
}

ParamRow readFrom(ParamRow row, int imageByte)
{
    row.image.sing = imageByte;
    // The offset is kept for fetch(), while Never stops record() and sendRow() from writing it.
    row.write = ImageWrite::Never;
    return row;
}

ParamRow gainRow(const char* name, uchar* member, ChangeCounter* counter, QAbstractSlider* slider,
                 QAbstractSpinBox* box)
{
    return shownBy(valueRow(name, member, counter), slider, box, codecs::gainByte);
}

ParamRow imageRow(const char* name, uchar* member, ChangeCounter* counter, Wire wire, uchar id, int imageByte)
{
    return storedAt(sent(valueRow(name, member, counter), wire, id), imageByte);
}

ParamRow loadedRow(const char* name, uchar* member, ChangeCounter* counter, Wire wire, uchar id, int imageByte,
                   QAbstractSlider* slider, QAbstractSpinBox* box)
{
    // shownBy is called with its default identity codec, so the box shows the raw value.
    return shownBy(readFrom(sent(valueRow(name, member, counter), wire, id), imageByte), slider, box);
}

ParamRow radioRow(const char* name, uchar* member, ChangeCounter* counter, QAbstractButton* zero, QAbstractButton* one)
{
    ParamRow row = valueRow(name, member, counter);
    // The row has no widgets of its own; after each record the pair is set from the member, so a
    // click on either radio leaves the other in the matching state.
    row.afterEdit = [member, zero, one] { showRadioPair(*member, zero, one); };
    return row;
}

void bindRadioPair(RowEngine& rows, ParamRow& row, QAbstractButton* zero, QAbstractButton* one, QObject* page)
{
    // The lambdas keep references to the engine and the row, so both must stay where they are for
    // as long as the radios are connected. Clicking the zero radio records 0 when it ends up
    // checked, and 1 when it ends up unchecked.
    QObject::connect(zero, &QAbstractButton::clicked, page,
                     [&rows, &row](bool checked) { rows.record(row, checked ? 0 : 1); });
    QObject::connect(one, &QAbstractButton::clicked, page,
                     [&rows, &row](bool checked) { rows.record(row, checked ? 1 : 0); });
}

void showRadioPair(int raw, QAbstractButton* zero, QAbstractButton* one)
{
    zero->setChecked(raw == 0);
    // Any non-zero raw value checks the one radio.
    one->setChecked(raw != 0);
}
