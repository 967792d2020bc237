/*
 * Free functions that drive a connected window through a CWidgetDevice with the mouse, on the
 * controls it shows. The file also provides file and fake-processor helpers for preparing and
 * checking operations. clickShown and the QVERIFY checks fail the test from inside the helper,
 * without stopping the caller.
 */
#include "WindowOperations.h"

#include "FakeProcessor.h"
#include "FreshProgram.h"
#include "formchtool.h"
#include "formprog.h"
#include "formtoolbutton.h"
#include "programimage.h"
#include "widgetdevice.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kProgramWrite = 0xF0;
constexpr int kProgramRead = 0xF1;

void clickShown(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Returns null when no button has that object name, which clickShown then reports as a failure.
QPushButton* programButton(CWidgetDevice& container, const char* name)
{
    return container.formprog->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// Import maps to the write command 0xF0; every other operation maps to the read command 0xF1.
int transferCommandOf(Operation operation)
{
    return operation == Operation::Import ? kProgramWrite : kProgramRead;
}

void clickOnlineButton(CWidgetDevice& container)
{
    QTest::mouseClick(container.widget_online, Qt::LeftButton);
}

void openProgramPage(CWidgetDevice& container)
{
    auto* menuButton = container.formtoolbutton->findChild<QPushButton*>(QStringLiteral("btnabout"));
    QVERIFY(menuButton && menuButton->menu());
    // Each action whose text matches either language's label is triggered.
    for (QAction* action : menuButton->menu()->actions()) {
        if (action->text() == QLatin1String("Mode") || action->text() == QStringLiteral("模式管理"))
            action->trigger();
    }
    QTRY_VERIFY(container.formprog->isVisible());
}

void startOperation(CWidgetDevice& container, Operation operation)
{
    switch (operation) {
    case Operation::Import:
        clickShown(programButton(container, "btn_import"));
        break;
    case Operation::Export:
        clickShown(programButton(container, "btn_export"));
        break;
    case Operation::Recall:
        clickShown(programButton(container, "btn_loadMode"));
        break;
    case Operation::Link:
        // The heartbeat sends the new link flag and reads the linked program back.
        clickShown(container.formchtool->findChild<QCheckBox*>(QStringLiteral("checkBox_main_R")));
        break;
    }
}

void unlinkThePairs(FakeProcessor& processor)
{
    QByteArray current = processor.programImage(0);
    // The four pair-link bytes of slot 0's image are zeroed and the image is written back.
    for (int link : {zt::mic1_mic2_link, zt::music_L_music_R_link, zt::main_L_mian_R_link, zt::sur_L_sur_R_link})
        current[link] = 0;
    processor.setProgramImage(0, current);
}

QByteArray importableProgram()
{
    QByteArray filler(FakeProcessor::kImageSize, '\0');
    // i * 7 is truncated to a char, so the filler repeats its pattern.
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char(i * 7);
    QByteArray image = freshProgram(filler);
    image[0] = 0x01;
    return image;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // When the file cannot be opened the result is "<missing>", so a failed comparison shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The result is false when the open fails or fewer bytes are written; the caller decides
    // whether that fails the test.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
