/*
 * Supplies the helpers the program-page tests share: transfer timing scaled to the test link,
 * access to the page's buttons and table, an automatic answer to the name dialog, and recorders
 * for progress-bar values and the device's delay time. NameDialogAnswer, ProgressValues and
 * DelaySampler start watching in their constructors, so a test creates each one before the call
 * that shows the dialog, moves the bar or changes the delay. The watchers keep their results in
 * public fields, and the test reads them afterwards. inOrder and imageBytes are plain functions
 * that check what those recorders and the page produced.
 */
#include "ProgramPageKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "topmolt.h"
#include "dialoginputstr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

ProgramTransferTiming fastTransfers()
{
    // As on a real line, the page outwaits the link: a block the link gives up on (two tries
    // of one reply wait each) ends the page's wait, never the page's own clock.
    const int pageWaitMs = 3 * 2 * fastLinkTiming().byteReadMs;
    ProgramTransferTiming timing;
    timing.readPollMs = 20;
    // Integer division rounds down, so the polls together never wait longer than pageWaitMs.
    timing.readPolls = pageWaitMs / timing.readPollMs;
    timing.writeGapMs = 1;
    timing.ackPollMs = 20;
    timing.ackPolls = pageWaitMs / timing.ackPollMs;
    // 100 rounds of 10 ms allow about one second for the completeness check.
    timing.completenessRounds = 100;
    timing.completenessPollMs = 10;
    return timing;
}

QPushButton* ProgramPage::button(const char* name) const
{
    // findChild yields nullptr for an unknown name, so a misspelt button name gives a null pointer
    // and not a failure here.
    return part<QPushButton>(name);
}

void ProgramPage::selectRow(int row)
{
    auto* table = part<QTableWidget>("progwidget");
    // A negative row clears the current item, so the page sees no program selected. This assumes
    // the table named progwidget exists.
    if (row < 0)
        table->setCurrentItem(nullptr);
    else
        table->selectRow(row);
}

NameDialogAnswer::NameDialogAnswer(Action action)
    : action(action)
{
    // The timer fires from whatever event loop is running, including the dialog's own exec loop,
    // so the blocked test still gets its answer.
    connect(&timer, &QTimer::timeout, this, &NameDialogAnswer::poll);
    timer.start(10);
}

void NameDialogAnswer::poll()
{
    // Scans every top-level window each tick and acts on the first visible DialogInputStr. If none
    // is shown yet, nothing happens and the timer tries again 10 ms later.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<DialogInputStr*>(window);
        if (!dialog || !dialog->isVisible())
            continue;
        // Stopping first makes the answer happen once, even if the dialog is still visible on a
        // later tick.
        timer.stop();
        answered = true;
        // The name and title are read before the button is clicked, because the click closes the
        // dialog.
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text();
        shownTitle = dialog->windowTitle();
        switch (action) {
        case Action::Confirm:
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            break;
        case Action::Cancel:
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            break;
        case Action::CloseWindow:
            dialog->close();
            break;
        case Action::Escape: {
            // A real key press goes through the dialog's own key handling, unlike a direct close
            // or a button click.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog, &escape);
            break;
        }
        }
        return;
    }
}

ProgressValues::ProgressValues(ProgramPage& page)
{
    // Takes the first progress bar under the progress dialog. Values are appended as they change,
    // so repeats of the same value are not recorded.
    auto* bar = page.progress.findChild<QProgressBar*>();
    connect(bar, &QProgressBar::valueChanged, this, [this](int value) { values.append(value); });
}

DelaySampler::DelaySampler()
{
    QObject::connect(&timer, &QTimer::timeout,
                     [this] { highest = std::max(highest, topmolt->getDevice()->Get_delaytime()); });
    timer.start(5);
}

bool inOrder(const QList<int>& values, const QList<int>& expected)
{
    // Greedy subsequence match: for values {0,5,3,5,10} and expected {5,10}, next becomes 1 at the
    // first 5 and 2 at the 10, so the result is true. An empty expected list is always true.
    int next = 0;
    for (int value : values) {
        if (next < expected.size() && value == expected[next])
            ++next;
    }
    return next == expected.size();
}

QByteArray imageBytes(const _struct_zt_data& image)
{
    // Copies kProgImageSize bytes starting at image.data into a new array, so later changes to the
    // image do not alter the result.
    return QByteArray(reinterpret_cast<const char*>(image.data), kProgImageSize);
}
