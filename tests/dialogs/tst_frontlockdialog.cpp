/*
 * Checks the front-lock dialog as a plain form: each child's class, parent, geometry, caption in
 * both languages and style sheet, then the dialog's size, title and password field. The language
 * flag is read from the device when a dialog is built, so the layout slot builds one dialog per
 * flag and sets the device's flag back afterwards. The button slot links to a pseudo-terminal peer
 * and clicks every button with a password typed, then proves that nothing was sent ahead of a
 * known request and that the password reached no log line. The last slot checks that Escape and
 * closing the window both hide the dialog with a rejected result.
 */
#include "FakeProcessor.h"
#include "IDEVICE.h"
#include "IDISPWIDGET.h"
#include "LinkTestKit.h"
#include "PtyPeer.h"
#include "ShellTestKit.h"
#include "ToolbarTestKit.h"
#include "dialogfrontlock.h"
#include "topmolt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <type_traits>
#include <utility>

// The device never hears of the dialog.
static_assert(!std::is_base_of_v<IDISPWIDGET, Dialogfrontlock>, "the front-lock dialog is no observer");

namespace {

// Takes a group box's title, otherwise the widget's "text" property; a widget without text, such
// as the empty line edit or the close button, yields an empty string.
QString captionOf(const QWidget* widget)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return widget->property("text").toString();
}

} // namespace

// The front-lock dialog: a form only, whose buttons do nothing and whose password goes nowhere.
class FrontLockDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per child widget, named by its object name; caption is the text expected with
    // language flag 1, englishCaption with flag 0.
    void form_matchesTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");        // in the Chinese window
        QTest::addColumn<QString>("englishCaption"); // in the English window

        // Names the row after the widget and turns the Latin-1 names into QStrings so each column
        // keeps one type.
        const auto row = [](const char* name, const char* className, const char* parent, QRect geometry,
                            const QString& caption, const QString& englishCaption) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className)
                                << QString::fromLatin1(parent) << geometry << caption << englishCaption;
        };
        row("groupBox", "QGroupBox", "Dialogfrontlock", {10, 30, 281, 80}, QStringLiteral("密码"),
            QStringLiteral("Password"));
        row("label", "QLabel", "groupBox", {20, 30, 131, 16}, QStringLiteral("密码(英文字符或数字)"),
            QStringLiteral("Password:"));
        row("lineEdit", "QLineEdit", "groupBox", {140, 30, 113, 20}, QString(), QString());
        row("groupBox_2", "QGroupBox", "Dialogfrontlock", {10, 120, 141, 121}, QStringLiteral("麦克风"),
            QStringLiteral("MIC"));
        row("checkBox", "QCheckBox", "groupBox_2", {10, 20, 121, 17}, QStringLiteral("麦克风音量"),
            QStringLiteral("MIC Volume"));
        row("checkBox_2", "QCheckBox", "groupBox_2", {10, 40, 121, 17}, QStringLiteral("麦克风参数"),
            QStringLiteral("MIC Parameters"));
        row("checkBox_3", "QCheckBox", "groupBox_2", {10, 60, 121, 17}, QStringLiteral("麦克风程式"),
            QStringLiteral("MIC Program"));
        row("checkBox_4", "QCheckBox", "groupBox_2", {10, 80, 121, 17}, QStringLiteral("反馈抑制"),
            QStringLiteral("Feedback Cancel"));
        row("checkBox_5", "QCheckBox", "groupBox_2", {10, 100, 121, 17}, QStringLiteral("效果参数"),
            QStringLiteral("Effect Parameter"));
        row("groupBox_3", "QGroupBox", "Dialogfrontlock", {160, 120, 140, 121}, QStringLiteral("音乐"),
            QStringLiteral("Music"));
        row("checkBox_6", "QCheckBox", "groupBox_3", {10, 20, 121, 17}, QStringLiteral("音乐音量"),
            QStringLiteral("Music Volume"));
        row("checkBox_7", "QCheckBox", "groupBox_3", {10, 40, 121, 17}, QStringLiteral("音乐参数"),
            QStringLiteral("Music Parameter"));
        row("checkBox_8", "QCheckBox", "groupBox_3", {10, 60, 121, 17}, QStringLiteral("音乐变调"),
            QStringLiteral("Music Pitch"));
        row("btn_lock", "QPushButton", "Dialogfrontlock", {40, 260, 80, 24}, QStringLiteral("加锁"),
            QStringLiteral("Lock"));
        row("btn_unlock", "QPushButton", "Dialogfrontlock", {180, 260, 80, 24}, QStringLiteral("解锁"),
            QStringLiteral("unlock"));
        // The close button has no caption; it is the only row whose style sheet must be non-empty,
        // as checked below.
        row("btnclose", "QPushButton", "Dialogfrontlock", {300, 10, 27, 29}, QString(), QString());
    }

    void form_matchesTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, englishCaption);

        // The current flag is kept so it can be set back at the end, leaving later slots in the
        // language they start with.
        IDEVICE* device = topmolt->getDevice();
        const uchar language = device->GetLanguage();
        // The captions are those of the language the dialog opens in.
        for (const auto& [flag, expected] : {std::pair{uchar(1), caption}, std::pair{uchar(0), englishCaption}}) {
            device->SetLanguage(flag);
            // A fresh dialog for each flag, since its captions follow the language it is built in.
            Dialogfrontlock dialog;
            const QWidget* widget = dialog.findChild<QWidget*>(name);
            QVERIFY(widget);
            QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
            // Widgets placed straight on the form have the dialog itself, named "Dialogfrontlock",
            // as parent.
            QCOMPARE(widget->parentWidget()->objectName(), parentName);
            QCOMPARE(widget->geometry(), geometry);
            QCOMPARE(captionOf(widget), expected);
            QCOMPARE(widget->styleSheet(),
                     name == QLatin1String("btnclose") ? QStringLiteral("color: rgb(176, 176, 176);") : QString());
        }
        device->SetLanguage(language);
    }

    // 32767 is QLineEdit's default length limit and no validator is set, so the field adds no
    // limit or input rule of its own.
    void form_dialogAndPasswordField()
    {
        Dialogfrontlock dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("Dialogfrontlock"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(dialog.size(), QSize(350, 330));
        const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->maxLength(), 32767);
        QVERIFY(!field->validator());
        QVERIFY(field->text().isEmpty());
    }

    // Frames the peer already holds are cleared so only traffic after this point is counted.
    void buttons_sendNothingCloseNothingLogNothing()
    {
        PtyPeer peer;
        QVERIFY(connectLinkTo(peer.portName()));
        peer.processor().clearFrames();
        Dialogfrontlock dialog;
        dialog.show();
        {
            // Messages are captured only inside this block, covering the typing and the clicks.
            DebugCapture messages;
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit")), QStringLiteral("1234"));
            // Lock, unlock and close are clicked in that order.
            for (const char* name : {"btn_lock", "btn_unlock", "btnclose"})
                QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
            // Lets any queued handling of the clicks run before the checks.
            QCoreApplication::processEvents();

            // Not even the close button hides the dialog.
            QVERIFY(dialog.isVisible());
            // The link works in order: had the clicks queued anything, it would come first.
            topmolt->getDevice()->Send_CMD_READ_LEVEL();
            // Waits up to 5000 ms for one frame; it must carry only the read-level request's
            // command code, so no click queued anything before it.
            QVERIFY(peer.processor().waitForFrames(1, 5000));
            QCOMPARE(commandsOf(peer.processor()), QList<int>({0x14}));
            // The typed password must appear in no captured debug line or warning.
            for (const QString& line : messages.lines() + messages.warnings())
                QVERIFY2(!line.contains(QLatin1String("1234")), qPrintable(line));
        }
        // The link is dropped after the capture ends so its messages are not checked.
        disconnectLink();
    }

    void escapeAndFrameClose_rejectTheDialog_data()
    {
        QTest::addColumn<bool>("byEscape");

        QTest::newRow("Escape") << true;
        QTest::newRow("window frame") << false;
    }

    void escapeAndFrameClose_rejectTheDialog()
    {
        QFETCH(bool, byEscape);

        Dialogfrontlock dialog;
        dialog.show();
        // The result is set to Accepted first, so reading Rejected afterwards proves the closing
        // itself set it.
        dialog.setResult(QDialog::Accepted);
        // Escape runs QDialog's reject; close() on a visible QDialog rejects it too.
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

int runFrontLockDialogTests(int argc, char** argv)
{
    FrontLockDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frontlockdialog.moc"
