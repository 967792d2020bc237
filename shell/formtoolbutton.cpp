/*
 * The top-right tool bar builds two pop-up menus, points the device and the device searcher at its
 * status line, and registers itself with the device as a display widget. Device refreshes arrive
 * through the notifyRefresh signal and go first to the connect sequence, then to the tool bar's
 * own handling. Each tick re-applies captions only when the device's language has changed, but
 * rewrites the lock caption every time. The connect sequence drives the tool bar back through the
 * View interface it implements. That interface enables the USB choice and the connect button and
 * supplies the parent for message boxes.
 */
#include "formtoolbutton.h"

#include "logcategories.h"
#include "popupstyle.h"
#include "ui_formtoolbutton.h"

#include "DeviceSearcher.h"
#include "IDEVICE.h"
#include "IProtocol.h"
#include "connectmode.h"
#include "dialogabout.h"
#include "helpfile.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QDebug>
#include <QEvent>
#include <QMenu>

namespace {

// The progress creep steps the progress box by 5 every 200 ms.
constexpr int kProgressTimerMs = 200;
constexpr int kProgressStep = 5;
constexpr int kMenuPointSize = 12;
constexpr int kCaptionPointSize = 11;
// The tool bar's language byte starts at a value the start-up never sets.
constexpr uchar kLanguageNotApplied = 38;

// No menu arrow: the button shows only its caption.
const char kMenuButtonSheet[] =
    "QPushButton { color: rgb(255, 255, 255); border: none; }"
    " QPushButton::menu-indicator { image: none; width: 0px; }";

using views::device;

// Makes a three-state sheet from one picture stem: "btn_online" gives btn_online_1.png normally,
// _2 on hover and _3 when pressed, all under :/ve/VE/.
QString connectButtonSheet(const char* pictureStem)
{
    return QStringLiteral("QPushButton{background-image:url(:/ve/VE/%1_1.png);border:none;color:rgb(0,0,0);}"
                          "QPushButton:hover{background-image:url(:/ve/VE/%1_2.png);border:none;color:rgb(0,0,0);}"
                          "QPushButton:pressed{background-image:url(:/ve/VE/%1_3.png);border:none;color:rgb(0,0,0);}")
        .arg(QLatin1String(pictureStem));
}

} // namespace

FormToolButton::FormToolButton(QWidget* parent)
    : QWidget(parent)
    , language(kLanguageNotApplied)
    , progressCreep(progress, kProgressTimerMs, kProgressStep)
    , ui(std::make_unique<Ui::FormToolButton>())
    , sequence(*this, progress)
{
    ui->setupUi(this);
    progress.setMinimum(0);
    progress.setMaximum(100);
    // Starting at the maximum resets the box. With the default auto-reset and auto-close it does
    // not pop up on its own before a sequence uses it.
    progress.setValue(100);

    QFont actionFont;
    actionFont.setPointSize(kMenuPointSize);
    buildConnectMenu(actionFont);
    buildMainMenu(actionFont);

    // The device and the searcher both report to the status line; the destructor clears both
    // again.
    device()->setCommStatus(ui->widget);
    topmolt->devSearcher()->setCommStatus(ui->widget);
    // Registered with the device as a display widget; the destructor removes it.
    device()->registerDispWidget(this);
    connect(this, &FormToolButton::notifyRefresh, this, &FormToolButton::onRefresh);
    // The lock button is passed on unchanged as lockClicked.
    connect(ui->btnlock, &QPushButton::clicked, this, &FormToolButton::lockClicked);

    clearPictureButtonTexts();
    device()->SetLanguage(kLanguageNotApplied);
    showLinkPicture();
    set_online_pic(0);
    // Language 0 is English, so the menu button gets its English caption at once.
    if (device()->GetLanguage() == 0)
        ui->btnabout->setText(QStringLiteral("Menu"));
}

FormToolButton::~FormToolButton()
{
    // The status line goes with the tool bar.
    device()->setCommStatus(nullptr);
    // Both references are dropped before the widget goes, alongside the display-widget
    // registration.
    topmolt->devSearcher()->setCommStatus(nullptr);
    device()->removeDispWidget(this);
}

// The USB and serial entries hang on the connect button, which stays hidden; they start
// opendevice6_gui and opendevice3_gui.
void FormToolButton::buildConnectMenu(const QFont& actionFont)
{
    deviceMenu = new QMenu(this);
    deviceMenu->setStyleSheet(QLatin1String(kOpaquePopupSheet));
    actionch6 = new QAction(QStringLiteral("USB联机"), this);
    actionch6->setFont(actionFont);
    actionch3 = new QAction(QStringLiteral("串口联机"), this);
    actionch3->setFont(actionFont);
    deviceMenu->addAction(actionch6);
    deviceMenu->addAction(actionch3);
    ui->btnConnect->setMenu(deviceMenu);
    connect(actionch6, &QAction::triggered, this, &FormToolButton::opendevice6_gui);
    connect(actionch3, &QAction::triggered, this, &FormToolButton::opendevice3_gui);
    ui->btnConnect->hide();
}

void FormToolButton::buildMainMenu(const QFont& actionFont)
{
    deviceMenuhelp = new QMenu(this);
    deviceMenuhelp->setStyleSheet(QLatin1String(kOpaquePopupSheet));
    actionSettingDevice = new QAction(QStringLiteral("设备设置"), this);
    actionProgramManage = new QAction(QStringLiteral("模式管理"), this);
    actionabout = new QAction(QStringLiteral("关于"), this);
    actionhelp = new QAction(QStringLiteral("帮助"), this);
    // The menu lists Setting, Mode, Help and About in that order.
    for (QAction* action : {actionSettingDevice, actionProgramManage, actionhelp, actionabout}) {
        action->setFont(actionFont);
        deviceMenuhelp->addAction(action);
    }
    ui->btnabout->setMenu(deviceMenuhelp);
    ui->btnabout->setStyleSheet(QLatin1String(kMenuButtonSheet));
    // The Settings entry goes through on_btnFile_clicked to the system settings request, and the
    // Mode entry goes to the program manager request.
    connect(actionSettingDevice, &QAction::triggered, this, &FormToolButton::on_btnFile_clicked);
    connect(actionProgramManage, &QAction::triggered, this, &FormToolButton::on_btnDevice_clicked);
    connect(actionabout, &QAction::triggered, this, &FormToolButton::on_btnabout_help_clicked);
    connect(actionhelp, &QAction::triggered, this, &FormToolButton::on_btnhelp_help_clicked);
}

void FormToolButton::refresh(int cmd, int arg1, int arg2)
{
    // Emitting the signal lets a refresh from another thread reach onRefresh queued in this
    // object's thread; from the GUI thread it runs at once.
    emit notifyRefresh(cmd, arg1, arg2);
}

void FormToolButton::onRefresh(int cmd, int arg1, int arg2)
{
    // The sequence sees every command before the tool bar's own handling.
    sequence.onRefresh(cmd, arg1, arg2);
    switch (cmd) {
    case refresh::CMD_DISCONNECT:
        // After a disconnect both connect choices can be picked again and the button offers to go
        // online.
        actionch3->setEnabled(true);
        actionch6->setEnabled(true);
        set_online_pic(0);
        break;
    case refresh::CMD_SWITCH_MODE:
        // Offline the read could only time out, with the mouse blocked all along.
        if (device()->getConnected() == 1 && testformprogmangent)
            testformprogmangent->read_single_program(0);
        break;
    default:
        break;
    }
}

void FormToolButton::timeOut()
{
    // Captions and the link picture change only when the device's language has changed since the
    // last tick.
    if (language.changed()) {
        language_run();
        showLinkPicture();
    }
    // The lock state can change on any tick, so its caption is rewritten every time.
    showLockCaption();
}

void FormToolButton::showLinkPicture()
{
    set_online_pic(device()->getConnected() == 1 ? 1 : 0);
}

void FormToolButton::showLockCaption()
{
    const ZTSTATES status = device()->Get_Status();
    // Either front lock counts; then the button offers to unlock.
    const bool locked = status.front_locka != 0 || status.front_lockb != 0;
    const bool english = language.language() == 0;
    if (locked)
        ui->btnlock->setText(english ? QStringLiteral("Unlock") : QStringLiteral("解锁"));
    else
        ui->btnlock->setText(english ? QStringLiteral("lock") : QStringLiteral("加锁"));
}

void FormToolButton::language_run()
{
    const bool inEnglish = language.language() == 0;
    // One caption font at 11 points serves the menu button and all four menu entries.
    const QFont font = captionFont(language.language(), kCaptionPointSize);
    ui->btnabout->setText(inEnglish ? QStringLiteral("Menu") : QStringLiteral("菜单"));
    ui->btnabout->setFont(font);
    ui->widget->showLanguage(language.language());
    struct Caption
    {
        QAction* action;
        const char* english;
        const char* chinese;
    };
    // English and Chinese caption pairs for the four menu entries, chosen by the applied language.
    const Caption captions[] = {
        {actionSettingDevice, "Setting", "设备设置"},
        {actionProgramManage, "Mode", "模式管理"},
        {actionabout, "About", "关于"},
        {actionhelp, "Help", "帮助"},
    };
    for (const Caption& caption : captions) {
        caption.action->setText(QString::fromUtf8(inEnglish ? caption.english : caption.chinese));
        caption.action->setFont(font);
    }
}

void FormToolButton::set_online_pic(unsigned char flag)
{
    // Offline the button offers to go online, and the other way round.
    setSheet(ui->btnConnect, connectButtonSheet(flag == 0 ? "btn_online" : "btn_offline"));
}

void FormToolButton::onlineButtonClicked()
{
    sequence.toggleOnline();
}

void FormToolButton::on_btnComConnect()
{
    sequence.connectSerial();
}

bool FormToolButton::isConnectSequenceRunning() const
{
    return sequence.isRunning();
}

void FormToolButton::setConnectTiming(const ConnectTiming& timing)
{
    sequence.setTiming(timing);
}

void FormToolButton::opendevice3_gui()
{
    // While a sequence runs, the serial choice changes neither the protocol mode nor the saved
    // setting.
    if (sequence.isRunning())
        return;
    // The protocol is switched to serial before the sequence starts, and the choice is saved
    // afterwards.
    topmolt->getProtocol()->setConnectModel(connectmodel::kSerial);
    on_btnComConnect();
    connectmode_setting::write(connectmode_setting::kSerial);
    qCDebug(lcShell) << "OPPPPPPPPPPPPPPPPPPPPPPPPP00000000000";
}

void FormToolButton::opendevice6_gui()
{
    // The USB choice only sets the mode and saves it; it starts no connect sequence.
    topmolt->getProtocol()->setConnectModel(connectmodel::kUsbHid);
    connectmode_setting::write(connectmode_setting::kUsb);
    qCDebug(lcShell) << "OPPPPPPPPPPPPPPPPPPPPPPPPP1111111111111111111";
}

void FormToolButton::on_btnFile_clicked()
{
    on_btnsystemsetup_clicked();
}

void FormToolButton::on_btnsystemsetup_clicked()
{
    // The settings request sends CMD_MENU_DISP with 2; the program manager request sends it with
    // 1.
    device()->notifyRefresh(refresh::CMD_MENU_DISP, 2, 0);
}

void FormToolButton::on_btnDevice_clicked()
{
    // The device button is disabled before the program manager is asked for.
    ui->btnDevice->setEnabled(false);
    device()->notifyRefresh(refresh::CMD_MENU_DISP, 1, 0);
}

void FormToolButton::on_btnhelp_help_clicked()
{
    // The help file is looked for beside the program, and any warning comes in the device's
    // language.
    openHelpFile(QStringLiteral("Help.chm"), this, device()->GetLanguage());
}

void FormToolButton::on_btnabout_help_clicked()
{
    // A modal about box, captioned in the device's language.
    DialogAbout about(this);
    about.language_run(device()->GetLanguage());
    about.exec();
}

void FormToolButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // Qt's translator follows the window's language, and the form's texts are its design
    // texts: the tool bar's own captions go back over them.
    ui->retranslateUi(this);
    // retranslateUi puts the design texts back on the picture buttons, so they are cleared again.
    clearPictureButtonTexts();
    language_run();
    // The lock caption is overwritten by retranslateUi as well, so it is set again from the
    // device's state.
    showLockCaption();
}

// These buttons show their captions in their pictures.
void FormToolButton::clearPictureButtonTexts()
{
    for (QPushButton* button : {ui->btnFile, ui->btnConnect, ui->btnDevice, ui->btnsystemsetup, ui->btnlanguage})
        button->setText(QString());
}

void FormToolButton::setUsbChoiceEnabled(bool enabled)
{
    // Only the USB entry is toggled; the serial entry stays as it is.
    actionch6->setEnabled(enabled);
}

void FormToolButton::setConnectButtonEnabled(bool enabled)
{
    ui->btnConnect->setEnabled(enabled);
}

QWidget* FormToolButton::messageParent()
{
    // The sequence's message boxes are parented to the tool bar.
    return this;
}
