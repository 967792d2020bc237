/*
 * Tests the two name-entry windows. For DialogInputStr it checks the layout, its captions in each
 * language, and the flag and text left by every way of closing it. For FormInputStr it checks the
 * layout and the typed answers. The dialog tests run exec() for real: a NameDialogAnswer is
 * created beforehand, and its timer answers from inside the modal loop. The device language is
 * global state, so cleanup resets it to 0 after every test function.
 */
#include "ProgramPageKit.h"
#include "dialoginputstr.h"
#include "forminputstr.h"

#include "IDEVICE.h"
#include "topmolt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(NameDialogAnswer::Action)

namespace {

// One expected widget: its object name and its exact geometry within the window.
struct Placement
{
    const char* name;
    QRect geometry;
};

// The name of the first widget that is missing or placed elsewhere; empty when all fit.
QString misplaced(const QWidget& window, std::initializer_list<Placement> placements)
{
    // Widgets are checked in list order, and the first mismatch ends the loop, so only that one
    // name is reported.
    for (const Placement& placement : placements) {
        const QWidget* widget = window.findChild<QWidget*>(QString::fromLatin1(placement.name));
        if (!widget || widget->geometry() != placement.geometry)
            return QString::fromLatin1(placement.name);
    }
    return QString();
}

} // namespace

class NameDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Resets the language after every test, so a Chinese row does not change the captions of
        // dialogs built by later tests.
        topmolt->getDevice()->SetLanguage(0);
    }

    void dialog_formAndStartValues()
    {
        DialogInputStr dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("DialogInputStr"));
        QCOMPARE(dialog.size(), QSize(267, 96));
        QVERIFY(dialog.windowTitle().isEmpty());
        QCOMPARE(misplaced(dialog, {{"label", QRect(40, 20, 91, 20)},
                                    {"lineEdit", QRect(130, 20, 81, 20)},
                                    {"pushButton", QRect(50, 60, 60, 25)},
                                    {"pushButton_2", QRect(140, 60, 60, 25)}}),
                 QString());
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        // The dialog's field is disabled, so the user cannot type into it; the name comes only
        // from SET_STR.
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->maxLength(), 15);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(int(dialog.flag), 0);
        // This default text is what Cancel, closing the window and Escape leave behind.
        QCOMPARE(dialog.text, QStringLiteral("Memory       "));
    }

    void dialog_captionsFollowTheLanguageAtConstruction_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << 0 << QStringList{"SaveToMode:", "Confirm", "Cancel"};
        QTest::newRow("Chinese") << 1 << QStringList{"保存到模式:", "确认", "取消"};
    }

    void dialog_captionsFollowTheLanguageAtConstruction()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        topmolt->getDevice()->SetLanguage(uchar(language));
        DialogInputStr dialog;
        // Flipping the language right after construction (0 becomes 1, 1 becomes 0) shows that the
        // captions are fixed when the dialog is built and do not follow later changes.
        topmolt->getDevice()->SetLanguage(uchar(1 - language)); // set once, never again
        QCOMPARE(QStringList({dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
                              dialog.findChild<QPushButton*>(QStringLiteral("pushButton"))->text(),
                              dialog.findChild<QPushButton*>(QStringLiteral("pushButton_2"))->text()}),
                 captions);
    }

    // The field holds 15 characters: a name of 15 is shown and confirmed whole, a longer one
    // is cut to its first 15, and an empty one is confirmed as the padding alone.
    void dialog_answers_data()
    {
        QTest::addColumn<NameDialogAnswer::Action>("action");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("text");
        // A confirmed name comes back followed by 21 spaces: "Rock" becomes a 25-character text.
        const QString blanks(21, ' ');
        const QString fifteen = "Ballad of Night";
        // Fifteen Chinese characters, which checks that the limit of 15 counts characters, not
        // UTF-8 bytes.
        const QString chineseFifteen = QString::fromUtf8("流行唱将摇滚剧院自定义流行唱将");
        using A = NameDialogAnswer::Action;
        // Only a confirmed answer sets flag to 10; the other three ways of closing leave it at 0
        // and keep the default text.
        QTest::newRow("Confirm") << A::Confirm << "Rock" << "Rock" << 10 << "Rock" + blanks;
        QTest::newRow("Cancel") << A::Cancel << "Rock" << "Rock" << 0 << "Memory       ";
        QTest::newRow("window closed") << A::CloseWindow << "Rock" << "Rock" << 0 << "Memory       ";
        QTest::newRow("Escape") << A::Escape << "Rock" << "Rock" << 0 << "Memory       ";
        QTest::newRow("15 characters confirmed whole") << A::Confirm << fifteen << fifteen << 10 << fifteen + blanks;
        QTest::newRow("15 Chinese characters confirmed whole")
            << A::Confirm << chineseFifteen << chineseFifteen << 10 << chineseFifteen + blanks;
        // Sixteen characters are preset, but the field shows only the first 15, and that shortened
        // name is what gets confirmed.
        QTest::newRow("16 characters cut to 15") << A::Confirm << fifteen + "s" << fifteen << 10 << fifteen + blanks;
        QTest::newRow("16 characters cancelled") << A::Cancel << fifteen + "s" << fifteen << 0 << "Memory       ";
        QTest::newRow("empty name confirmed") << A::Confirm << "" << "" << 10 << blanks;
    }

    void dialog_answers()
    {
        QFETCH(NameDialogAnswer::Action, action);
        QFETCH(QString, preset);
        QFETCH(QString, shown);
        QFETCH(int, flag);
        QFETCH(QString, text);
        DialogInputStr dialog;
        dialog.SET_STR(preset);
        // The answerer must exist before exec(), because exec() blocks until the dialog is closed.
        NameDialogAnswer answer(action);
        dialog.exec();
        QVERIFY(answer.answered);
        QCOMPARE(answer.shownName, shown);
        QCOMPARE(int(dialog.flag), flag);
        QCOMPARE(dialog.text, text);
        // Each of the four actions must leave the dialog hidden after exec() returns.
        QVERIFY(!dialog.isVisible());
    }

    void inputForm_formAndStartValues()
    {
        FormInputStr form;
        QCOMPARE(form.objectName(), QStringLiteral("FormInputStr"));
        QCOMPARE(form.size(), QSize(301, 116));
        QCOMPARE(form.windowTitle(), QStringLiteral("Input Form"));
        // WindowModal blocks input to the parent window only.
        QCOMPARE(form.windowModality(), Qt::WindowModal);
        QCOMPARE(misplaced(form, {{"label", QRect(40, 10, 161, 16)},
                                  {"lineEdit", QRect(60, 30, 201, 20)},
                                  {"btnyes", QRect(60, 70, 60, 20)},
                                  {"btnno", QRect(190, 70, 60, 20)}}),
                 QString());
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("请输入程式名称"));
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("btnyes"))->text(), QStringLiteral("Yes"));
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("btnno"))->text(), QStringLiteral("No"));
        auto* field = form.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QVERIFY(field->isEnabled());
        QCOMPARE(field->maxLength(), 15);
        QCOMPARE(int(form.flag), 0);
        // The form's default text has fewer trailing spaces than the dialog's, and the form adds
        // no padding to a typed name.
        QCOMPARE(form.text, QStringLiteral("Memory   "));
    }

    // Typed names: 15 characters are taken whole, a 16th keystroke is refused, and an empty
    // field answers Yes with an empty name.
    void inputForm_answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("text");
        const QString fifteen = "Ballad of Night";
        QTest::newRow("Yes") << "Ballad" << "btnyes" << 10 << "Ballad";
        QTest::newRow("No") << "Ballad" << "btnno" << 0 << "Memory   ";
        QTest::newRow("15 characters taken whole") << fifteen << "btnyes" << 10 << fifteen;
        QTest::newRow("16th character refused") << fifteen + "s" << "btnyes" << 10 << fifteen;
        QTest::newRow("empty name") << "" << "btnyes" << 10 << "";
    }

    void inputForm_answers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, buttonName);
        QFETCH(int, flag);
        QFETCH(QString, text);
        FormInputStr form;
        // The form is shown so that the simulated key clicks reach an active line edit.
        form.show();
        // Typed one character at a time, so the field's maxLength of 15 refuses the 16th.
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("lineEdit")), typed);
        form.findChild<QPushButton*>(buttonName)->click();
        QCOMPARE(int(form.flag), flag);
        QCOMPARE(form.text, text);
        // Either button must close the form.
        QVERIFY(!form.isVisible());
    }
};

int runNameDialogTests(int argc, char** argv)
{
    NameDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namedialogs.moc"
