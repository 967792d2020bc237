/*
 * Runs a button panel registered as a display widget of the device. Each refresh is re-emitted as
 * a signal and handled in onRefresh, which enables the guarded buttons and file actions only when
 * the device reports no lock. onRefresh also mirrors connection, output channel and input link
 * into the buttons' checked states. Clicks run modal dialogs on the stack, send the input link or
 * output choice to the device, or open a program file through openProgFileFromPrompt before the
 * device reads or writes it.
 */
#include "widgetbuttons.h"

#include "DeviceSearcher.h"
#include "IDEVICE.h"
#include "dialogabout.h"
#include "dialogchcopy.h"
#include "dialogcomm.h"
#include "dialoglock.h"
#include "dialogprog.h"
#include "helpfile.h"
#include "progfileprompt.h"
#include "topmolt.h"
#include "ui_widgetbuttons.h"

#include <QMenu>

namespace {

// Handed to the prompt, which adds ".pro" to a save name that has no suffix.
const QString kProgFileFilter = QStringLiteral("Program File (*.pro)");
constexpr int kProgFileProgram = 0; // the program the panel's file transfers carry

using views::device;

// Runs a dialog for one exec(); on the stack, so it leaves no hidden dialog behind that stays
// registered or keeps what was typed into it.
template <class Dialog>
void runDialog(QWidget* parent)
{
    Dialog dialog(parent);
    dialog.exec();
}

} // namespace

CWidgetButtons::CWidgetButtons(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetButtons>()), fileMenu(std::make_unique<QMenu>()),
      searchMenu(std::make_unique<QMenu>())
{
    // setupUi comes first: it creates the buttons that the menus attach to, and it connects the
    // on_<button>_<signal> slots by name.
    ui->setupUi(this);

    // The actions are children of the panel and are deleted with it; the menus are held by
    // unique_ptr instead.
    openAction = new QAction(QStringLiteral("Open"), this);
    saveAction = new QAction(QStringLiteral("Save"), this);
    fileMenu->addAction(openAction);
    fileMenu->addAction(saveAction);
    searchAction = new QAction(QStringLiteral("Search"), this);
    searchMenu->addAction(searchAction);
    ui->btnFile->setMenu(fileMenu.get());
    ui->btnDevice->setMenu(searchMenu.get());

    connect(openAction, &QAction::triggered, this, &CWidgetButtons::openFile);
    connect(saveAction, &QAction::triggered, this, &CWidgetButtons::saveFile);
    connect(searchAction, &QAction::triggered, this, &CWidgetButtons::searchDevice);
    // With the default connection, a refresh emitted from another thread runs onRefresh queued in
    // the panel's thread; from the panel's own thread it runs at once.
    connect(this, &CWidgetButtons::notifyRefresh, this, &CWidgetButtons::onRefresh);
    // Registered only once the buttons and actions it updates exist; the destructor body removes
    // it before the members are destroyed.
    device()->registerDispWidget(this);
}

CWidgetButtons::~CWidgetButtons()
{
    device()->removeDispWidget(this);
}

void CWidgetButtons::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

// Nothing is connected to the tick.
void CWidgetButtons::timeOut()
{
    emit notifyTimeOut();
}

// The panel reads only device state, so every command updates it the same way.
void CWidgetButtons::onRefresh(int, int, int)
{
    // Lock type 0 counts as unlocked; any other value disables program, channel copy, input link
    // and both file actions.
    const bool unlocked = device()->getLockType() == 0;
    const bool connected = device()->getConnected() > 0;
    // The lock button is enabled whatever the lock state.
    ui->btnLock->setEnabled(true);
    for (QPushButton* button : {ui->btnProg, ui->btnChCopy, ui->btnInLink})
        button->setEnabled(unlocked);
    openAction->setEnabled(unlocked);
    saveAction->setEnabled(unlocked);
    ui->btnConnect->setChecked(connected);
    const QList<QPushButton*> outputs = outButtons();
    // Buttons are compared with a zero-based channel: channel 2 checks the third button, which
    // sends setOutSelect(3) when clicked. A channel outside 0 to 5 checks no button.
    for (int i = 0; i < outputs.size(); ++i)
        outputs[i]->setChecked(device()->getChannel() == i);
    ui->btnInLink->setChecked(device()->getInLink() > 0);
    // The port search is offered only while disconnected.
    searchAction->setEnabled(!connected);
}

void CWidgetButtons::onTimeOut() {}

void CWidgetButtons::on_btnConnect_clicked(bool) {}

void CWidgetButtons::on_btnLock_clicked()
{
    runDialog<CDialogLock>(this);
}

void CWidgetButtons::on_btnProg_clicked()
{
    runDialog<CDialogProg>(this);
    // The communication dialog opens only after the program dialog has closed.
    runDialog<DialogComm>(this);
}

void CWidgetButtons::on_btnChCopy_clicked()
{
    runDialog<CDialogChCopy>(this);
}

void CWidgetButtons::on_btnComm_clicked()
{
    runDialog<DialogComm>(this);
}

void CWidgetButtons::on_btnAbout_clicked()
{
    DialogAbout about(this);
    // The about box takes the device's language before it is shown.
    about.language_run(device()->GetLanguage());
    about.exec();
}

void CWidgetButtons::on_btnInLink_clicked(bool checked)
{
    // The button's new checked state goes to the device as 1 or 0; onRefresh later sets the check
    // from the device's value.
    device()->setInLink(checked ? 1 : 0);
}

// The output-select byte counts from 1, so button N selects output N.
void CWidgetButtons::on_btnOut1_clicked(bool) { device()->setOutSelect(1); }
void CWidgetButtons::on_btnOut2_clicked(bool) { device()->setOutSelect(2); }
void CWidgetButtons::on_btnOut3_clicked(bool) { device()->setOutSelect(3); }
void CWidgetButtons::on_btnOut4_clicked(bool) { device()->setOutSelect(4); }
void CWidgetButtons::on_btnOut5_clicked(bool) { device()->setOutSelect(5); }
void CWidgetButtons::on_btnOut6_clicked(bool) { device()->setOutSelect(6); }

void CWidgetButtons::on_btnHelp_clicked()
{
    // The manual opens in the device's current language.
    openHelpFile(QStringLiteral("UserManual.chm"), this, device()->GetLanguage());
}

void CWidgetButtons::on_btnDeviceSetup_clicked() {}
void CWidgetButtons::on_btnProg_2_clicked() {}
void CWidgetButtons::on_btnSystemLock_clicked() {}

void CWidgetButtons::openFile()
{
    // The device reads only after the prompt opened a file; a cancel skips the read.
    if (openProgFileFromPrompt(this, ProgFileAccess::Read, QStringLiteral("Open Program File"), kProgFileFilter))
        device()->readProgFile(kProgFileProgram);
}

void CWidgetButtons::saveFile()
{
    // As with opening, a cancelled save prompt writes nothing.
    if (openProgFileFromPrompt(this, ProgFileAccess::Write, QStringLiteral("Save Program File"), kProgFileFilter))
        device()->writeProgFile(kProgFileProgram);
}

void CWidgetButtons::searchDevice()
{
    topmolt->devSearcher()->startSearch();
}

QList<QPushButton*> CWidgetButtons::outButtons() const
{
    // The order is significant: onRefresh compares index i in this list with the device's channel.
    return {ui->btnOut1, ui->btnOut2, ui->btnOut3, ui->btnOut4, ui->btnOut5, ui->btnOut6};
}
