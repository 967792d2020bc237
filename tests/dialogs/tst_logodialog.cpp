/*
 * Checks the logo dialog on its own: its layout and language switch on a tick, how a loaded
 * picture becomes a page-ordered bitmap at the start of a 1000-byte buffer, single-bit writes, the
 * file prompt filter, and the close button. Several slots load a 32 x 32 diagonal picture first,
 * then feed a missing, undecodable, oversized or non-regular file and prove a warning is shown
 * while the earlier bitmap and preview stay. The last slots send logo acknowledgements and other
 * refreshes through the device while no upload runs, and check that a destroyed dialog no longer
 * receives them. init runs startLogoTest before each slot, and every prompt or warning shown is
 * read back from scriptedPrompt's list.
 */
#include "IDEVICE.h"
#include "LinkTestKit.h"
#include "LogoTestKit.h"
#include "NamedPipe.h"
#include "PeakMemory.h"
#include "ShellTestKit.h"
#include "refreshcmd.h"
#include "topmolt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <memory>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A white 132 x 32 picture, the bitmap's own size, with one pixel set to the given colour.
QImage whiteWith(int x, int y, QRgb colour)
{
    QImage picture = filledPicture(132, 32, kWhite);
    picture.setPixel(x, y, colour);
    return picture;
}

// Larger than the bitmap: dark everywhere but in the top-left 132 x 32, which holds one dark
// pixel in its bottom-right corner.
QImage largePicture()
{
    QImage picture = filledPicture(200, 50, kBlack);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 132; ++x)
            picture.setPixel(x, y, kWhite);
    }
    // The one dark pixel inside the corner that counts; the dark area beyond x 131 or y 31 must
    // leave no trace in the bitmap.
    picture.setPixel(131, 31, kBlack);
    return picture;
}

// Sends one CMD_SET_LOGO refresh per block number through the device, as an acknowledgement from
// the unit would arrive.
void injectLogoAnswers(const QList<int>& blocks)
{
    for (int block : blocks)
        topmolt->getDevice()->notifyRefresh(refresh::CMD_SET_LOGO, block, 0);
}

} // namespace

// The logo dialog on its own: the picture conversion, loading, and what it does with
// acknowledgements while no upload runs.
class LogoDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every slot, so each starts from startLogoTest's state.
    void init() { startLogoTest(); }

    void form_matchesTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");        // in the Chinese window
        QTest::addColumn<QString>("englishCaption"); // in the English window

        QTest::newRow("groupBox") << "groupBox" << "Dialogsec" << QRect(10, 13, 221, 206) << "LOGO" << "LOGO";
        QTest::newRow("label_6") << "label_6" << "groupBox" << QRect(30, 20, 128, 64) << QString() << QString();
        QTest::newRow("btnfileopen") << "btnfileopen" << "groupBox" << QRect(30, 175, 71, 20) << "打开文件"
                                     << "Open File";
        QTest::newRow("btnOkk") << "btnOkk" << "groupBox" << QRect(120, 175, 61, 20) << "修改" << "Modify";
        QTest::newRow("btnCancell") << "btnCancell" << "Dialogsec" << QRect(200, 235, 51, 20) << "关闭" << "Close";
    }

    void form_matchesTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, englishCaption);

        LogoDialog dialog; // opened in English
        const QWidget* widget = dialog.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        QCOMPARE(widget->geometry(), geometry);
        const char* captionProperty = qobject_cast<const QGroupBox*>(widget) ? "title" : "text";
        QCOMPARE(widget->property(captionProperty).toString(), englishCaption);
        // The widget's bottom-right corner must lie inside the dialog, so no control is cut off.
        QVERIFY(dialog.rect().contains(widget->mapTo(&dialog, widget->rect().bottomRight())));
        QVERIFY(dialog.windowTitle().isEmpty());

        // A switch while the dialog is open shows on its next tick.
        topmolt->getDevice()->SetLanguage(1);
        QCOMPARE(widget->property(captionProperty).toString(), englishCaption);
        // Each timeOut tick rereads the language and resets the captions.
        dialog.timeOut();
        QCOMPARE(widget->property(captionProperty).toString(), caption);
        topmolt->getDevice()->SetLanguage(0);
        dialog.timeOut();
        QCOMPARE(widget->property(captionProperty).toString(), englishCaption);
    }

    void conversion_turnsPictureIntoPagedBitmap_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QByteArray>("bitmap");

        const QByteArray blank(kLogoBitmapBytes, '\0');
        // Each byte holds one column of an 8-row page, top row in the lowest bit: byte = (y / 8) *
        // 132 + x and bit = 1 << (y % 8); for (5, 9) that gives byte 132 + 5 = 137 and bit 0x02,
        // and for (131, 31) byte 3 * 132 + 131 = 527 and bit 0x80.
        QTest::newRow("only (0, 0) dark") << whiteWith(0, 0, kBlack) << bytesWith(kLogoBitmapBytes, {{0, 0x01}});
        QTest::newRow("only (131, 31) dark") << whiteWith(131, 31, kBlack) << bytesWith(kLogoBitmapBytes, {{527, 0x80}});
        QTest::newRow("only (5, 9) dark") << whiteWith(5, 9, kBlack) << bytesWith(kLogoBitmapBytes, {{137, 0x02}});
        QTest::newRow("only (0, 8) dark") << whiteWith(0, 8, kBlack) << bytesWith(kLogoBitmapBytes, {{132, 0x01}});
        // A pixel is dark when its grey is 252 or less; the rows below name grey 87 for pure red
        // and 215 for yellow, both dark, and grey 253 as blank.
        QTest::newRow("grey 252 is dark") << whiteWith(0, 0, qRgb(252, 252, 252)) << bytesWith(kLogoBitmapBytes, {{0, 0x01}});
        QTest::newRow("grey 253 is blank") << whiteWith(0, 0, qRgb(253, 253, 253)) << blank;
        QTest::newRow("red, grey 87, is dark") << whiteWith(3, 0, qRgb(255, 0, 0)) << bytesWith(kLogoBitmapBytes, {{3, 0x01}});
        QTest::newRow("yellow, grey 215, is dark") << whiteWith(3, 7, qRgb(255, 255, 0)) << bytesWith(kLogoBitmapBytes, {{3, 0x80}});
        // Fully transparent black still counts as dark, so only the colour channels decide.
        QTest::newRow("alpha plays no part") << whiteWith(0, 0, qRgba(0, 0, 0, 0)) << bytesWith(kLogoBitmapBytes, {{0, 0x01}});
        QTest::newRow("all white") << filledPicture(132, 32, kWhite) << blank;
        // An all-dark picture sets every bitmap byte to 0xFF.
        QTest::newRow("all black") << filledPicture(132, 32, kBlack) << QByteArray(kLogoBitmapBytes, '\xFF');
        QTest::newRow("larger picture: top-left 132 x 32 only") << largePicture() << bytesWith(kLogoBitmapBytes, {{527, 0x80}});
        QTest::newRow("smaller picture: the rest is white") << diagonalPicture() << diagonalBitmap(kLogoBitmapBytes);
    }

    void conversion_turnsPictureIntoPagedBitmap()
    {
        QFETCH(QImage, picture);
        QFETCH(QByteArray, bitmap);

        PictureFolder folder;
        LogoDialog dialog;
        // A dark picture first: nothing of it may remain.
        dialog.load(folder.save("dark.png", filledPicture(132, 32, kBlack)));
        dialog.load(folder.save("picture.png", picture));

        QCOMPARE(dialog.bitmap(), bitmap);
        // Past the bitmap, the rest of the 1000-byte buffer must stay zero after both loads.
        QCOMPARE(dialog.wholeBuffer().mid(kLogoBitmapBytes), QByteArray(1000 - kLogoBitmapBytes, '\0'));
        // The picture itself, not scaled, as far as the label shows it.
        QCOMPARE(dialog.previewSize(), picture.size().boundedTo(QSize(128, 64)));
        QCOMPARE(scriptedPrompt().shown.size(), 2);     // the two file prompts, no message
    }

    // A picture smaller than 132 x 32 must not be read outside its bounds; Qt prints a
    // QImage::pixel warning for coordinates out of range, so any such warning fails the slot.
    void smallPicture_staysInsideThePicture()
    {
        PictureFolder folder;
        LogoDialog dialog;
        DebugCapture messages;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));

        // The whole upload is compared through its SHA-256 digest rather than byte by byte.
        QCOMPARE(QCryptographicHash::hash(dialog.uploadBytes(), QCryptographicHash::Sha256).toHex(),
                 QByteArray("5800e114174008496c7ffaf14848e842e1325f65b5d39ec7562e02e151d95faf"));
        for (const QString& warning : messages.warnings())
            QVERIFY2(!warning.contains(QLatin1String("QImage::pixel")), qPrintable(warning));
    }

    // Bit n lands in byte n / 8 under mask 0x80 >> (n % 8): bit 8 is byte 1, 0x80, and bit 7999 is
    // byte 999, 0x01; bit 8000 and beyond, up to UINT_MAX, fall past the 1000 bytes and change
    // nothing.
    void setLogoBit_countsFromTheTopBitAndIgnoresBitsBeyondTheBuffer_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QByteArray>("buffer");

        QTest::newRow("bit 0") << 0u << bytesWith(1000, {{0, 0x80}});
        QTest::newRow("bit 7") << 7u << bytesWith(1000, {{0, 0x01}});
        QTest::newRow("bit 8") << 8u << bytesWith(1000, {{1, 0x80}});
        QTest::newRow("bit 7999, the last") << 7999u << bytesWith(1000, {{999, 0x01}});
        QTest::newRow("bit 8000") << 8000u << QByteArray(1000, '\0');
        QTest::newRow("largest bit number") << uint(UINT_MAX) << QByteArray(1000, '\0');
    }

    void setLogoBit_countsFromTheTopBitAndIgnoresBitsBeyondTheBuffer()
    {
        QFETCH(uint, bit);
        QFETCH(QByteArray, buffer);

        LogoDialog dialog;
        dialog.setLogoBit(bit, 1);
        QCOMPARE(dialog.wholeBuffer(), buffer);
        // Writing 0 clears the same bit, so the buffer returns to all zeros.
        dialog.setLogoBit(bit, 0);
        QCOMPARE(dialog.wholeBuffer(), QByteArray(1000, '\0'));
    }

    void filePrompt_filterFollowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("filter");

        QTest::newRow("English") << 0 << QStringLiteral("Picture Files (*.bmp;*.jpg;*.png;*.JPEG)");
        QTest::newRow("Chinese") << 1 << QStringLiteral("打开图形文件 (*.bmp;*.jpg;*.png;*.JPEG)");
        // Any language value other than 0 gets the Chinese filter, not only 1.
        QTest::newRow("any other language value") << 7 << QStringLiteral("打开图形文件 (*.bmp;*.jpg;*.png;*.JPEG)");
    }

    // A cancelled prompt leaves the picture that was loaded before.
    void filePrompt_filterFollowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, filter);

        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        topmolt->getDevice()->SetLanguage(uchar(language));
        scriptedPrompt().shown.clear();

        // With an empty path the prompt is shown once, with no title, and the diagonal picture
        // loaded before stays.
        dialog.load(QString());

        QCOMPARE(scriptedPrompt().shown.size(), 1);
        QCOMPARE(scriptedPrompt().shown[0].title, QString());
        QCOMPARE(scriptedPrompt().shown[0].filter, filter);
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        // 32 x 32 is the diagonal picture's own size, which fits within the 128 x 64 preview
        // bound.
        QCOMPARE(dialog.previewSize(), QSize(32, 32));
    }

    void unreadableFile_warnsAndKeepsThePicture_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reason"); // empty: the image reader's own text

        QTest::newRow("missing file") << false << QStringLiteral("No such file or directory");
        QTest::newRow("text named .png") << true << QString();
    }

    void unreadableFile_warnsAndKeepsThePicture()
    {
        QFETCH(bool, exists);
        QFETCH(QString, reason);

        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        // Either a path under a folder that does not exist, or a real file of plain text named
        // .png that no image reader can decode.
        const QString path = exists ? folder.write("x.png", "no picture in here\n") : QStringLiteral("/nonexistent/x.png");
        scriptedPrompt().shown.clear();

        dialog.load(path);

        // shown[0] is the file prompt; shown[1] is the warning.
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        const ScriptedPrompt::Shown warning = scriptedPrompt().shown[1];
        QCOMPARE(warning.kind, IUserPrompt::Kind::Warning);
        QCOMPARE(warning.title, QStringLiteral("Read File"));
        if (!reason.isEmpty()) {
            QCOMPARE(warning.text, QStringLiteral("Cannot read file %1: %2.").arg(path, reason));
        } else {
            const QString prefix = QStringLiteral("Cannot read file %1: ").arg(path);
            QVERIFY2(warning.text.startsWith(prefix) && warning.text.endsWith(QLatin1Char('.'))
                         && warning.text.size() > prefix.size() + 1,
                     qPrintable(warning.text));
        }
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        QCOMPARE(dialog.previewSize(), QSize(32, 32));
    }

    // Only the top-left corner of a picture is used, so a picture of more than 4096 pixels a
    // side is refused from its header, before it is decoded.
    void oversizedPicture_isRefusedBeforeDecoding_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("4097 x 32") << QSize(4097, 32);
        QTest::newRow("32 x 4097") << QSize(32, 4097);
        QTest::newRow("30000 x 30000") << QSize(30000, 30000);
    }

    void oversizedPicture_isRefusedBeforeDecoding()
    {
        QFETCH(QSize, size);
        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        const QString path = folder.saveMono("large.png", size.width(), size.height());
        scriptedPrompt().shown.clear();
        // Time and peak memory growth are measured around the load alone; 30000 x 30000 pixels
        // would take about 3.6 GB if decoded at four bytes a pixel, far above the 50 MiB allowed.
        PeakMemoryGrowth memory;
        QElapsedTimer clock;
        clock.start();

        dialog.load(path);

        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // The memory bound is checked only where the growth can be measured.
        if (memory.available())
            QVERIFY2(memory.bytes() < 50 * 1024 * 1024, qPrintable(QString::number(memory.bytes())));
        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
        QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Read File"));
        // The sizes come from the picture's header, given width first, in the warning text.
        QCOMPARE(scriptedPrompt().shown[1].text,
                 QStringLiteral("Cannot read file %1: the picture is %2 x %3 pixels, more than 4096 pixels a side.")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height()));
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        QCOMPARE(dialog.previewSize(), QSize(32, 32));
    }

    // 4096 pixels is the largest side allowed, so this picture is taken; only its top-left corner
    // counts, so the pixel at (131, 31) gives byte 527, bit 0x80, while the preview is cut to 128
    // x 64.
    void pictureAtTheLimit_isTakenAndPreviewedAtTheLabelsSize()
    {
        PictureFolder folder;
        LogoDialog dialog;
        QImage picture = filledPicture(4096, 64, kWhite);
        picture.setPixel(131, 31, kBlack);

        dialog.load(folder.save("wide.png", picture));

        QCOMPARE(scriptedPrompt().shown.size(), 1); // the file prompt, no message
        QCOMPARE(dialog.bitmap(), bytesWith(kLogoBitmapBytes, {{527, 0x80}}));
        QCOMPARE(dialog.previewSize(), QSize(128, 64));
    }

    void notARegularFile_isRefusedUnopened_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("folder") << false;
        QTest::newRow("FIFO") << true;
    }

    void notARegularFile_isRefusedUnopened()
    {
        QFETCH(bool, fifo);
        PictureFolder folder;
        LogoDialog dialog;
        dialog.load(folder.save("diagonal.png", diagonalPicture()));
        const QString path = folder.path("picture.png");
        // The path is made a FIFO or a folder; load must refuse it as not a regular file without
        // opening it, since opening a FIFO for reading can block until a writer appears.
        std::unique_ptr<NamedPipe> pipe;
        if (fifo) {
            pipe = std::make_unique<NamedPipe>(path);
            QVERIFY(pipe->isMade());
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        scriptedPrompt().shown.clear();

        dialog.load(path);

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].text, QStringLiteral("Cannot read file %1: not a regular file.").arg(path));
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        QCOMPARE(dialog.previewSize(), QSize(32, 32));
    }

    void closeButton_hidesAndKeepsThePicture()
    {
        PictureFolder folder;
        LogoDialog dialog;
        dialog.show();
        dialog.load(folder.save("diagonal.png", diagonalPicture()));

        // button finds the push button by object name; clicking "btnCancell" only hides the
        // dialog.
        dialog.button("btnCancell")->click();

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        // Shown again, the preview still holds the diagonal picture at 32 x 32.
        dialog.show();
        QCOMPARE(dialog.previewSize(), QSize(32, 32));
    }

    // ackFlags holds one byte per block, ten in all: acknowledging blocks 0 to 8 leaves them zero,
    // block 9 gets 10, a repeat changes nothing, and numbers outside 0 to 9 are ignored.
    void answersWhileIdle_areBookedAndShowNothing_data()
    {
        QTest::addColumn<QList<int>>("blocks");
        QTest::addColumn<QByteArray>("flags");

        QTest::newRow("blocks 0 to 8 complete silently") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QByteArray(10, '\0');
        QTest::newRow("block 9 is booked") << QList<int>{9} << bytesWith(10, {{9, 10}});
        QTest::newRow("a repeat changes nothing") << QList<int>{2, 2} << bytesWith(10, {{2, 10}});
        QTest::newRow("10, 255 and -1 name no block") << QList<int>{10, 255, -1} << QByteArray(10, '\0');
        QTest::newRow("other refreshes are ignored") << QList<int>{} << QByteArray(10, '\0');
    }

    void answersWhileIdle_areBookedAndShowNothing()
    {
        QFETCH(QList<int>, blocks);
        QFETCH(QByteArray, flags);

        LogoDialog dialog;
        injectLogoAnswers(blocks);
        // A CMD_CONNECT refresh is always sent too, and must leave the flags untouched; the row
        // with no blocks checks it alone.
        topmolt->getDevice()->notifyRefresh(refresh::CMD_CONNECT, 3, 0);

        QCOMPARE(dialog.ackFlags(), flags);
        // logo_sending stays 0, so no acknowledgement starts an upload.
        QCOMPARE(int(dialog.logo_sending), 0);
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }

    void destroyedDialog_isNoLongerAnObserver()
    {
        auto dialog = std::make_unique<LogoDialog>();
        dialog.reset();
        // Would reach freed memory if the dialog were still listed.
        injectLogoAnswers({0, 1});
        // A timeout notice also goes to every listed observer, so it too would reach the freed
        // dialog.
        topmolt->getDevice()->notifyTimeOut();
        QVERIFY(scriptedPrompt().shown.isEmpty());
    }
};

// Runs every LogoDialogTest slot with the given command-line arguments and returns QTest's result.
int runLogoDialogTests(int argc, char** argv)
{
    LogoDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logodialog.moc"
