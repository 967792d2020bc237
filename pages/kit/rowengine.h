#pragma once

#include "paramrow.h"

#include <vector>

class QAbstractButton;
class QObject;
class QWidget;

// The one engine of every page's edited values. A page declares its rows once, in the order
// its tick sends them, and keeps an enum of row indexes for its quirks. Three operations:
//
//   bind(page)  connects the rows' widgets: an edit of the focused widget (a button's click
//               always) is converted, recorded, mirrored into the row's other widgets and
//               counted once;
//   load()      members to widgets without echo, even on a focused widget;
//   send(copy)  the tick: every row whose counter is raised is sent and, for OnSend rows,
//               written into the program image.
//
// and the pieces they are made of, for pages whose Part departs from the plain pattern:
// record() stores one edit (a page slot of an extra control calls it), sendRow() sends one
// row, fetch() copies the program image into the members.
//
// Typical page:
//
//     enum Row { DirectGain, EchoType, ... };          // the rows in tick order
//     rows.setRows({ {...}, {...} });                  // in the constructor, after setupUi
//     rows.bind(this);
//     rows.load();                                     // loaddata()
//     rows.send();                                     // the tick
//     rows.fetch(Copy::Sing); loaddata();              // a program load
//
// A row's afterEdit, sendStep and a page's slots are one-line lambdas calling named member
// functions of the page.
//
// Beside its rows a page keeps, from the same kit: a caption table (captiontable.h) that its
// language_run applies after setFont(pageFont(language)); a LanguageWatch (pagepattern.h)
// polled on the tick; a LockOverlays (lockoverlays.h) that follows its THR_ overlays and, on
// refresh 2, applies Get_Status(); lockControls() names what an overlay locks where its
// geometry does not match its group. Prompts go through userPrompt() (userprompt.h).
class RowEngine
{
public:
    RowEngine() = default;
    RowEngine(const RowEngine&) = delete;
    RowEngine& operator=(const RowEngine&) = delete;

    // Sets the rows once, before bind(); they are not moved afterwards.
    void setRows(std::vector<ParamRow> rows);
    ParamRow& operator[](int index) { return rows.at(std::size_t(index)); }
    const ParamRow& operator[](int index) const { return rows.at(std::size_t(index)); }
    int size() const { return int(rows.size()); }
    std::vector<ParamRow>::iterator begin() { return rows.begin(); }
    std::vector<ParamRow>::iterator end() { return rows.end(); }
    // The row that holds the member: a page reaches a row by what it edits, not by where a
    // table put it. The member must be one of the rows'.
    ParamRow& rowOf(const uchar* member);

    // Connects every row's widgets, with the page as context. Value signals (valueChanged,
    // currentIndexChanged) act only while their widget has focus and nothing is loading; a
    // button's clicked always acts. Every row's spin box takes typed values only when the entry
    // is finished (TypedEntry), and then shows the value the row keeps.
    void bind(QObject* page);
    // Stores one edit: the member(s), the image for OnEdit rows, one count, then afterEdit.
    void record(ParamRow& row, int raw);

    // Members to widgets under the loading flag. Widgets clamp what they show; members keep
    // their values (a combo box may end without a current item).
    void load();
    void load(ParamRow& row);

    // The tick over every row, in row order.
    void send(Copy copy = Copy::Sing);
    // Takes one pending change of the row: its sendStep or wire send, then the image for
    // OnSend rows. True when a change was taken. Offline the device drops the frame; the
    // counter and the image change all the same.
    bool sendRow(ParamRow& row, Copy copy = Copy::Sing);

    // Program image to members; the widgets are left as they are.
    void fetch(Copy copy);
    void fetch(ParamRow& row, Copy copy);

    // The copy the mix pages show: dance exactly when image byte 0x838 holds 1.
    static Copy mixCopy();

    // Writes the raw value into the row's field of the image copy, under the image lock; a
    // row without a field is left out.
    static void writeImage(const ParamRow& row, int raw, Copy copy = Copy::Sing);

    // A row's raw value as its member(s) hold it.
    static int rawOf(const ParamRow& row);
    // Sends [id, value] (or [item, low, high]) with the wire's sender, for a page whose send
    // departs from its row's own id, such as the right output of a pair.
    static void sendValue(Wire wire, uchar id, int raw);

private:
    void edited(ParamRow& row, const QWidget* source, int raw);
    void store(ParamRow& row, const QWidget* source, int raw, bool typed = false);
    void show(ParamRow& row, const QWidget* except);

    std::vector<ParamRow> rows;
    bool loading = false;
    bool storing = false; // record() of an edit runs, with the page's afterEdit
};

// The radio pair of a radioRow(): either radio records its value on every click, whatever
// the focus.
void bindRadioPair(RowEngine& rows, ParamRow& row, QAbstractButton* zero, QAbstractButton* one, QObject* page);
// Checks the pair's radio of the raw value: zero for 0, one for any other.
void showRadioPair(int raw, QAbstractButton* zero, QAbstractButton* one);
