#pragma once

#include "formprog.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class FakeProcessor;
class QPushButton;

// Transfer waits short enough that a failing transfer costs seconds, long enough that a
// healthy one never runs out on a busy machine.
ProgramTransferTiming fastTransfers();

// The program manager page with its transfer state and progress dialog open to the tests.
class ProgramPage : public FormProg
{
public:
    using FormProg::downloadProgIsFail;
    using FormProg::isLoadProg;
    using FormProg::progress;
    using FormProg::program_flag;
    using FormProg::read_flag;
    using FormProg::read_prog;

    template <typename T = QWidget>
    T* part(const char* name) const
    {
        return findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const;
    void selectRow(int row);
};

// Answers the Save Mode name dialog once it is shown, from within its own event loop, so
// that no test blocks on it. Keeps what the dialog showed.
class NameDialogAnswer : public QObject
{
    Q_OBJECT

public:
    enum class Action { Confirm, Cancel, CloseWindow, Escape };

    explicit NameDialogAnswer(Action action);

    bool answered = false;
    QString shownName;
    QString shownTitle;

private:
    void poll();

    Action action;
    QTimer timer;
};

// Every value the progress dialog's bar took, in order.
class ProgressValues : public QObject
{
    Q_OBJECT

public:
    explicit ProgressValues(ProgramPage& page);
    QList<int> values;
};

// The highest input-block value seen while it lives.
class DelaySampler
{
public:
    DelaySampler();
    int highest = 0;

private:
    QTimer timer;
};

// True when expected occurs in values in this order (other values may come in between).
bool inOrder(const QList<int>& values, const QList<int>& expected);

// The bytes of a program image as the page sees them.
QByteArray imageBytes(const _struct_zt_data& image);
