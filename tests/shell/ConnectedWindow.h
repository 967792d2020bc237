#pragma once

#include "missingpicturewarnings.h"

#include <QMetaType>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class CMainWindow;
class CWidgetDevice;
class PtyPeer;

// The long operations a user starts on the connected window.
enum class Operation {
    Import, // a single program from a file into the selected slot
    Export, // the selected slot into a single-program file
    Recall, // the selected slot becomes the current program, which is read back
    Link,   // the main channel pair is linked, and the program the processor merged is read back
};

Q_DECLARE_METATYPE(Operation)

// The command of the block frames the operation's transfer is made of.
int transferCommandOf(Operation operation);

// The whole window, brought online with its online button, over a fresh unit for every test;
// its operations are started with the mouse on the controls the window shows. The test class
// calls the four steps from its slots of the same names.
class ConnectedWindow
{
public:
    ConnectedWindow();
    ~ConnectedWindow();
    ConnectedWindow(const ConnectedWindow&) = delete;
    ConnectedWindow& operator=(const ConnectedWindow&) = delete;

    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    PtyPeer& peer() { return *unit; }
    CMainWindow& window() { return *mainWindow; }
    CWidgetDevice& container();

    void clickOnlineButton();
    // Shows what the operation needs: a single-program file to import, an existing file the
    // export is to replace (named in the scripted prompt), the program manager page opened
    // from the menu.
    void prepare(Operation operation);
    // Clicks the control that starts the operation; returns when the click's work has ended
    // (a link runs on the heartbeat after it).
    void start(Operation operation);
    // The export's file is the old one, whole, and nothing half written lies beside it.
    void checkTheOldFileIsWhole();

private:
    void openProgramPage();

    std::unique_ptr<PtyPeer> unit;
    std::unique_ptr<CMainWindow> mainWindow;
    std::optional<MissingPictureWarnings> pictureWarnings; // over QTest's handler, per class
    QTemporaryDir folder;
};
