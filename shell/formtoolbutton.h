#pragma once

#include "IDISPWIDGET.h"
#include "connectsequence.h"
#include "pagepattern.h"
#include "progresscreep.h"

#include <QProgressDialog>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;

namespace Ui {
class FormToolButton;
}

// The tool bar at the top right of the main window: the menu button (settings page, program
// manager page, help file, about box) beside the status line. It also carries the serial
// connect sequence, which the page container's online/offline button starts, and the hidden
// connect button with its USB/serial menu.
class FormToolButton : public QWidget, public IDISPWIDGET, private ConnectSequence::View
{
    Q_OBJECT

public:
    explicit FormToolButton(QWidget* parent = nullptr);
    ~FormToolButton() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // What the page container's online/offline button does: disconnect while online,
    // otherwise search and connect over the serial line. Ignored while a sequence runs.
    void onlineButtonClicked();
    // The serial connect sequence (the close-down only, while connected). Ignored while a
    // sequence runs.
    void on_btnComConnect();
    bool isConnectSequenceRunning() const;
    void setConnectTiming(const ConnectTiming& timing);

    void set_online_pic(unsigned char flag) override;
    void language_run();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    // The lock button was pressed: the page container closes its settings pages.
    void lockClicked();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_btnsystemsetup_clicked();
    void on_btnDevice_clicked();
    void on_btnFile_clicked();
    void onRefresh(int cmd, int arg1, int arg2);
    void opendevice6_gui();
    void opendevice3_gui();

private:
    // The menu's About and Help entries, connected to their actions by hand: as slots, their
    // names would make the form's connect-by-name look for a signal btnabout does not have.
    void on_btnabout_help_clicked();
    void on_btnhelp_help_clicked();
    void buildConnectMenu(const QFont& actionFont);
    void buildMainMenu(const QFont& actionFont);
    void showLinkPicture();
    void showLockCaption();
    void clearPictureButtonTexts();

    // ConnectSequence::View
    void setUsbChoiceEnabled(bool enabled) override;
    void setConnectButtonEnabled(bool enabled) override;
    QWidget* messageParent() override;

    LanguageWatch language;
    QMenu* deviceMenu = nullptr;
    QAction* actionch6 = nullptr;
    QAction* actionch3 = nullptr;
    QMenu* deviceMenuhelp = nullptr;
    QAction* actionSettingDevice = nullptr;
    QAction* actionProgramManage = nullptr;
    QAction* actionabout = nullptr;
    QAction* actionhelp = nullptr;
    QProgressDialog progress;
    ProgressCreep progressCreep;
    std::unique_ptr<Ui::FormToolButton> ui;
    ConnectSequence sequence;
};
