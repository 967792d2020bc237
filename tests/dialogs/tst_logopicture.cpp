#include "IDEVICE.h"
#include "LogoTestKit.h"
#include "PeakMemory.h"
#include "PictureFiles.h"
#include "ShellTestKit.h"
#include "topmolt.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace picturefiles;

namespace {

// Black left of column 64, white from there: every 8 x 8 block is one colour, so even JPEG
// gives it back exactly.
QImage halfBlackPicture(QImage::Format format = QImage::Format_RGB32)
{
    QImage picture = filledPicture(132, 32, qRgb(255, 255, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    }
    return picture.convertToFormat(format);
}

// Its bitmap: columns 0 to 63 dark on all four pages.
QByteArray halfBlackBitmap()
{
    QByteArray bitmap(kLogoBitmapBytes, '\0');
    for (int page = 0; page < 4; ++page)
        bitmap.replace(132 * page, 64, QByteArray(64, '\xFF'));
    return bitmap;
}

// The same as a grey PNG built chunk by chunk, with the chunks given before its data.
QByteArray halfBlackPng(const QList<QByteArray>& before)
{
    QByteArray rows;
    for (int row = 0; row < 32; ++row)
        rows += '\0' + QByteArray(64, '\0') + QByteArray(68, '\xFF'); // filter none, then the pixels
    return png(QSize(132, 32), 0, before + QList<QByteArray>{pngChunk("IDAT", qCompress(rows).mid(4))});
}

// A generous bound for any one picture, refused or read.
constexpr qint64 kMostMemoryGrowth = 100 * 1024 * 1024;

} // namespace

// Picture files from outside: only BMP, JPEG and PNG are read, told by their content; a file
// whose header lies or whose content would take more time or memory than a logo is worth is
// refused with the reason, in the window's language; reading never holds up the window.
class LogoPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { startLogoTest(); }

    void hostileFile_isRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");

        const QString noPicture = QStringLiteral("the file is no BMP, JPEG or PNG picture");
        const QString noPictureChinese = QStringLiteral("文件不是 BMP、JPEG 或 PNG 图片");
        QTest::newRow("icon whose directory says 16 x 16 around a 16000 x 16000 PNG")
            << "logo.ico" << icon(16, pngInflatingTo(QSize(16000, 16000), 16000LL * 16001)) << noPicture
            << noPictureChinese;
        QTest::newRow("icon renamed .png") << "logo.png" << icon(1, encoded(diagonalPicture(), "png")) << noPicture
                                           << noPictureChinese;
        QTest::newRow("vector picture of translucent shapes") << "logo.png" << svg(4096, 3000) << noPicture
                                                              << noPictureChinese;
        QTest::newRow("GIF renamed .png") << "logo.png" << gif1x1() << noPicture << noPictureChinese;
        QTest::newRow("TIFF renamed .jpg") << "logo.jpg" << tiffHeader() << noPicture << noPictureChinese;

        QTest::newRow("64 x 64 PNG whose data inflates to 64 MB")
            << "bomb.png" << pngInflatingTo(QSize(64, 64), 64 * 1024 * 1024)
            << "the picture holds more data than its size needs" << "图片的数据多于其尺寸所需";
        QTest::newRow("PNG carrying 16 MB of compressed text")
            << "text.png" << pngWithText(8, 2 * 1024 * 1024)
            << "the picture carries more than 4194304 bytes of text and colour data"
            << "图片附带的文字和色彩资料超过 4194304 字节";
        QTest::newRow("JPEG of 40 scans") << "scans.jpg" << jpegWithScans(halfBlackPicture(), 40)
                                          << "the picture has more than 32 scans" << "图片的扫描超过 32 次";

        QTest::newRow("PNG header of 4096 x 4096")
            << "square.png" << png(QSize(4096, 4096), 2, {})
            << "the picture is 4096 x 4096 pixels, more than 8388608 pixels in all"
            << "图片为 4096 x 4096 像素，总数超过 8388608 像素";
        QTest::newRow("JPEG header of 60000 x 50000")
            << "huge.jpg" << jpegHeader(QSize(60000, 50000))
            << "the picture is 60000 x 50000 pixels, more than 4096 pixels a side"
            << "图片为 60000 x 50000 像素，单边超过 4096 像素";
        QTest::newRow("BMP header of 5000 x 1")
            << "wide.bmp" << bmpHeader(QSize(5000, 1)) << "the picture is 5000 x 1 pixels, more than 4096 pixels a side"
            << "图片为 5000 x 1 像素，单边超过 4096 像素";
        QTest::newRow("PNG whose first chunk is no header")
            << "cut.png" << QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IDAT", QByteArray(13, '\0'))
            << "the picture is damaged" << "图片已损坏";
        QTest::newRow("JPEG with no frame header") << "empty.jpg" << QByteArray("\xFF\xD8\xFF\xD9", 4)
                                                   << "the picture is damaged" << "图片已损坏";
    }

    void hostileFile_isRefusedWithTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, english);
        QFETCH(QString, chinese);

        PictureFolder folder;
        LogoDialog dialog;
        QVERIFY(dialog.load(folder.save("diagonal.png", diagonalPicture())));
        const QString path = folder.write(name, contents);
        contents.clear();

        for (const auto& [language, reason] : {std::pair{0, english}, std::pair{1, chinese}}) {
            topmolt->getDevice()->SetLanguage(uchar(language));
            scriptedPrompt().shown.clear();
            PeakMemoryGrowth memory;

            QVERIFY(dialog.load(path));

            if (memory.available())
                QVERIFY2(memory.bytes() < kMostMemoryGrowth, qPrintable(QString::number(memory.bytes())));
            QCOMPARE(scriptedPrompt().shown.size(), 2);
            QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
            QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Read File"));
            QCOMPARE(scriptedPrompt().shown[1].text, QStringLiteral("Cannot read file %1: %2.").arg(path, reason));
            QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
            QCOMPARE(dialog.previewSize(), QSize(32, 32));
        }
    }

    // Size first: a file this large is refused before a byte of it is read.
    void fileOfMoreThan64MB_isRefusedUnread()
    {
        PictureFolder folder;
        LogoDialog dialog;
        QFile file(folder.path("large.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(png(QSize(8, 8), 0, {})) > 0);
        QVERIFY(file.resize(64 * 1024 * 1024 + 1)); // sparse: no disk is used
        file.close();

        QVERIFY(dialog.load(file.fileName()));

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        QCOMPARE(scriptedPrompt().shown[1].text,
                 QStringLiteral("Cannot read file %1: the file is more than 67108864 bytes.").arg(file.fileName()));
    }

    void offeredFormat_isReadAsBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");

        QTest::newRow("PNG, 8 bits") << "logo.png" << encoded(halfBlackPicture(), "png");
        QTest::newRow("PNG, 16 bits") << "logo.png" << encoded(halfBlackPicture(QImage::Format_RGBA64), "png");
        QTest::newRow("PNG, palette") << "logo.png" << encoded(halfBlackPicture(QImage::Format_Indexed8), "png");
        QTest::newRow("PNG with a damaged compressed comment")
            << "logo.png" << halfBlackPng({pngChunk("zTXt", QByteArray("Comment\0\0no zlib here", 21))});
        QTest::newRow("PNG with a short comment")
            << "logo.png" << encoded([] { QImage p = halfBlackPicture(); p.setText("Comment", QString(2000, 'x')); return p; }(), "png");
        QTest::newRow("BMP, 24 bits") << "logo.bmp" << encoded(halfBlackPicture(), "bmp");
        QTest::newRow("BMP, 1 bit") << "logo.bmp" << encoded(halfBlackPicture(QImage::Format_Mono), "bmp");
        QTest::newRow("BMP, rows from the top") << "logo.bmp" << topDownBmp(halfBlackPicture());
        QTest::newRow("JPEG") << "logo.jpg" << encoded(halfBlackPicture(), "jpeg");
        QTest::newRow("JPEG, progressive") << "logo.JPEG" << encoded(halfBlackPicture(), "jpeg", true);
        QTest::newRow("JPEG, grey") << "logo.jpg" << encoded(halfBlackPicture(QImage::Format_Grayscale8), "jpeg");
        QTest::newRow("PNG named .bmp") << "logo.bmp" << encoded(halfBlackPicture(), "png");
    }

    void offeredFormat_isReadAsBefore()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);

        PictureFolder folder;
        LogoDialog dialog;
        QVERIFY(dialog.load(folder.write(name, contents)));

        QCOMPARE(scriptedPrompt().shown.size(), 1); // the file prompt, no message
        QCOMPARE(dialog.bitmap(), halfBlackBitmap());
        QCOMPARE(dialog.previewSize(), QSize(128, 32));
    }

    // The largest picture taken, at 16 bits a channel, is read in bounded memory; the click
    // returns at once and the picture arrives through the window's event loop.
    void largestPicture_isReadOffTheWindowsThread()
    {
        PictureFolder folder;
        QString path;
        {
            QImage picture = filledPicture(4096, 2048, qRgb(255, 255, 255)).convertToFormat(QImage::Format_RGBA64);
            picture.setPixel(131, 31, qRgb(0, 0, 0));
            path = folder.write("large.png", encoded(picture, "png"));
        }
        LogoDialog dialog;
        QVERIFY(dialog.load(folder.save("diagonal.png", diagonalPicture())));
        PeakMemoryGrowth memory;

        dialog.startLoading(path);

        QVERIFY(!dialog.button("btnfileopen")->isEnabled());
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        QVERIFY(dialog.finishLoading());
        QVERIFY(dialog.button("btnfileopen")->isEnabled());
        QVERIFY2(scriptedPrompt().shown.size() == 2, qPrintable(scriptedPrompt().shown.last().text)); // no message
        QCOMPARE(dialog.bitmap(), bytesWith(kLogoBitmapBytes, {{527, 0x80}}));
        QCOMPARE(dialog.previewSize(), QSize(128, 64));
        if (memory.available())
            QVERIFY2(memory.bytes() < kMostMemoryGrowth, qPrintable(QString::number(memory.bytes())));
    }
};

int runLogoPictureTests(int argc, char** argv)
{
    LogoPictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logopicture.moc"
