#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

class CWidgetDevice;
class FakeProcessor;

// The long operations a user starts on the connected window, and how the tests start them:
// with the mouse, on the controls the window shows.
enum class Operation {
    Import, // a single program from a file into the selected slot
    Export, // the selected slot into a single-program file
    Recall, // the selected slot becomes the current program, which is read back
    Link,   // a channel pair is linked, and the program the processor merged is read back
};

Q_DECLARE_METATYPE(Operation)

// The command of the block frames the operation's transfer is made of.
int transferCommandOf(Operation operation);

// Clicks the online button of the offline window; returns once its connect sequence ended.
void clickOnlineButton(CWidgetDevice& container);

// The program manager page shown the way the user opens it: the menu's program entry.
void openProgramPage(CWidgetDevice& container);

// Clicks the control that starts the operation; returns when the click's work has ended.
// A file the operation asks for is the scripted prompt's file name.
void startOperation(CWidgetDevice& container, Operation operation);

// The unit's current program with its channel pairs unlinked, so that the link box of the
// main pair links it.
void unlinkThePairs(FakeProcessor& processor);

// A single program the import takes: a fresh unit's values, marked stored.
QByteArray importableProgram();

QByteArray contentsOf(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
