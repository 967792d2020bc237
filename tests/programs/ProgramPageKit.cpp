#include "ProgramPageKit.h"

#include "FakeProcessor.h"
#include "IDEVICE.h"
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
    ProgramTransferTiming timing;
    timing.readPolls = 100;
    timing.readPollMs = 20;
    timing.writeGapMs = 1;
    timing.ackPolls = 100;
    timing.ackPollMs = 20;
    timing.completenessRounds = 100;
    timing.completenessPollMs = 10;
    return timing;
}

QPushButton* ProgramPage::button(const char* name) const
{
    return part<QPushButton>(name);
}

void ProgramPage::selectRow(int row)
{
    auto* table = part<QTableWidget>("progwidget");
    if (row < 0)
        table->setCurrentItem(nullptr);
    else
        table->selectRow(row);
}

NameDialogAnswer::NameDialogAnswer(Action action)
    : action(action)
{
    connect(&timer, &QTimer::timeout, this, &NameDialogAnswer::poll);
    timer.start(10);
}

void NameDialogAnswer::poll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<DialogInputStr*>(window);
        if (!dialog || !dialog->isVisible())
            continue;
        timer.stop();
        answered = true;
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
    int next = 0;
    for (int value : values) {
        if (next < expected.size() && value == expected[next])
            ++next;
    }
    return next == expected.size();
}

QByteArray imageBytes(const _struct_zt_data& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data), kProgImageSize);
}

QList<QByteArray> payloadsOf(const FakeProcessor& processor, uint8_t cmd)
{
    QList<QByteArray> payloads;
    for (const ReceivedFrame& frame : processor.receivedFrames()) {
        if (frame.cmd == cmd)
            payloads.append(frame.payload);
    }
    return payloads;
}
