#pragma once

#include "IDISPWIDGET.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace Ui {
class WidgetButtons;
}

// A panel of buttons for connecting, the access lock, the program dialog, channel copy, the
// communication test, help, the about box, program block files and the port search. It
// follows the device's lock, link, channel and input-link state on every refresh.
class CWidgetButtons : public QWidget, public IDISPWIDGET
{
    Q_OBJECT

public:
    explicit CWidgetButtons(QWidget* parent = nullptr);
    ~CWidgetButtons() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void on_btnConnect_clicked(bool checked);
    void on_btnLock_clicked();
    void on_btnProg_clicked();
    void on_btnChCopy_clicked();
    void on_btnComm_clicked();
    void on_btnAbout_clicked();
    void on_btnInLink_clicked(bool checked);
    void on_btnOut1_clicked(bool checked);
    void on_btnOut2_clicked(bool checked);
    void on_btnOut3_clicked(bool checked);
    void on_btnOut4_clicked(bool checked);
    void on_btnOut5_clicked(bool checked);
    void on_btnOut6_clicked(bool checked);
    void on_btnHelp_clicked();
    void on_btnDeviceSetup_clicked();
    void on_btnProg_2_clicked();
    void on_btnSystemLock_clicked();
    void openFile();
    void saveFile();
    void searchDevice();

private:
    QList<QPushButton*> outButtons() const; // outputs 1 to 6

    std::unique_ptr<Ui::WidgetButtons> ui;
    // The menus have no parent, as the buttons that carry them do not own them.
    std::unique_ptr<QMenu> fileMenu;
    QAction* openAction;
    QAction* saveAction;
    std::unique_ptr<QMenu> searchMenu;
    QAction* searchAction;
};
