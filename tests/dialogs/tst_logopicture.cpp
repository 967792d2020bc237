/*
 * Tests how the logo dialog and readLogoPicture read picture files from outside. Well-formed BMP,
 * JPEG and PNG files must give the expected pixels or logo bitmap. Disguised, oversized,
 * over-inflating or damaged files must be refused with a reason in the window's language, and the
 * logo loaded before must stay unchanged. The helpers at the top build a 132 x 32 half-black
 * picture with its known bitmap, and sample patterns whose expected colours follow the PNG and BMP
 * rules, so pixelsThatDiffer can compare a read picture pixel for pixel. Each data-driven slot
 * writes its rows into a PictureFolder, then reads them through LogoDialog::load, whose prompts
 * scriptedPrompt records, or through readLogoPicture, which returns a refusal string and the
 * picture's corner.
 */
#include "IDEVICE.h"
#include "LogoTestKit.h"
#include "PeakMemory.h"
#include "PictureFiles.h"
#include "ShellTestKit.h"
#include "logopicture.h"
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
    // The picture starts all white, then the loop blackens columns 0 to 63 of all 32 rows. The 132
    // x 32 size matches the 132 bytes a page and four pages that halfBlackBitmap fills.
    QImage picture = filledPicture(132, 32, qRgb(255, 255, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    }
    // Converting last stores the same black and white pixels as RGBA64, Indexed8, Mono or
    // Grayscale8. Each of these formats keeps pure black and white, so every encoding of it must
    // still give halfBlackBitmap.
    return picture.convertToFormat(format);
}

// Its bitmap: columns 0 to 63 dark on all four pages.
QByteArray halfBlackBitmap()
{
    // The bitmap starts with all kLogoBitmapBytes clear, and only the first 4 x 132 bytes are set
    // afterwards, so any byte past the fourth page stays zero.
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
    // qCompress puts a four-byte length before its zlib stream, and mid(4) drops it so IDAT holds
    // the bare zlib data PNG expects. Colour type 0 makes the picture grey, and the chunks in
    // before are listed ahead of IDAT.
    return png(QSize(132, 32), 0, before + QList<QByteArray>{pngChunk("IDAT", qCompress(rows).mid(4))});
}

// Samples that differ from pixel to pixel and channel to channel, below levels.
int sampleAt(int x, int y, int channel, int levels)
{
    // Each pixel and channel gets its own multiplier, so neighbouring pixels and channels differ.
    // For example, x 1, y 2, channel 0 at 4 levels gives (7 + 26) % 4 = 1. For the non-negative
    // inputs used here the result stays in 0..levels-1.
    return (x * 7 + y * 13 + channel * 29) % levels;
}

// A palette whose colours all differ.
QList<QRgb> paletteOf(int count)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours << qRgb((i * 37 + 11) % 256, (i * 91 + 7) % 256, (i * 53 + 3) % 256);
    return colours;
}

// A picture's samples and the colour each pixel stands for, as PNG and BMP define them.
struct PixelPattern
{
    QList<QList<int>> samples; // per pixel, in reading order
    QList<QRgb> colours;       // the same pixels as 8-bit colours
};

// PNG: grey and alpha samples below 8 bits scale to 0..255 (v x 255 / (2^depth - 1)); a
// 16-bit sample here is an 8-bit one repeated in both bytes, so it stands for that 8-bit value.
PixelPattern pngPattern(QSize size, int colourType, int depth, int paletteSize)
{
    // The number of samples a pixel takes depends on the PNG colour type. Grey (0) and palette (3)
    // take one, grey and alpha (4) take two, RGB (2) takes three, and any other type, here RGBA
    // (6), takes four.
    const int channels = colourType == 0 || colourType == 3 ? 1 : colourType == 4 ? 2 : colourType == 2 ? 3 : 4;
    // A palette picture's samples are indices, so they stay below the palette size. Depths of 8
    // and 16 bits use 0..255, and 16-bit samples are widened below. Lower depths use 0..2^depth -
    // 1, for example 0..3 at 2 bits.
    const int levels = colourType == 3 ? paletteSize : depth >= 8 ? 256 : 1 << depth;
    const QList<QRgb> palette = paletteOf(paletteSize);
    PixelPattern pattern;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QList<int> samples;
            QList<int> eightBit;
            for (int channel = 0; channel < channels; ++channel) {
                const int sample = sampleAt(x, y, channel, levels);
                // Multiplying by 257 repeats the byte in both halves. For example, 200 becomes
                // 51400, which is 0xC8C8 and still stands for 200 at 8 bits.
                samples << (depth == 16 ? sample * 257 : sample);
                // Palette indices and samples of 8 or more bits are kept as they are. Lower depths
                // are scaled to 8 bits, so a 2-bit sample of 2 becomes 2 x 255 / 3 = 170.
                eightBit << (colourType == 3 || depth >= 8 ? sample : sample * 255 / (levels - 1));
            }
            pattern.samples << samples;
            switch (colourType) {
            case 0: pattern.colours << qRgb(eightBit[0], eightBit[0], eightBit[0]); break;
            case 2: pattern.colours << qRgb(eightBit[0], eightBit[1], eightBit[2]); break;
            // The colour is looked up by the raw index. Because levels equals paletteSize, every
            // index stays inside the palette.
            case 3: pattern.colours << palette[samples[0]]; break;
            // Type 4 gives a grey with its own alpha. The default branch covers colour type 6,
            // RGBA, with all four channels.
            case 4: pattern.colours << qRgba(eightBit[0], eightBit[0], eightBit[0], eightBit[1]); break;
            default: pattern.colours << qRgba(eightBit[0], eightBit[1], eightBit[2], eightBit[3]); break;
            }
        }
    }
    return pattern;
}

// The first pixels of a picture read that differ from what its file holds, as "x,y: read,
// held"; empty when none does.
QString pixelsThatDiffer(const QImage& read, QSize size, const QList<QRgb>& colours)
{
    // ARGB32 holds plain 8-bit channels that are not premultiplied. pixel() then returns values
    // that compare directly with the qRgb and qRgba colours of the patterns, whatever format the
    // reader returned.
    const QImage argb = read.convertToFormat(QImage::Format_ARGB32);
    QStringList differ;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Colours are in reading order, row by row, so pixel (x, y) is at y x width + x.
            // colours must hold at least width x height entries.
            const QRgb held = colours[y * size.width() + x];
            if (argb.pixel(x, y) != held)
                differ << QStringLiteral("%1,%2: %3, %4").arg(x).arg(y).arg(argb.pixel(x, y), 8, 16).arg(held, 8, 16);
        }
    }
    // Only the first four differences are kept, so a wholly wrong picture still gives a short
    // failure message.
    return differ.mid(0, 4).join(QStringLiteral("; "));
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
    // Qt Test calls init before each test function, so every test starts from the state that
    // startLogoTest sets up.
    void init() { startLogoTest(); }

    // Each row gives a file name, its bytes and the reason expected in English and in Chinese.
    // Many names carry an extension that disagrees with the content, because the content is what
    // decides the format.
    void hostileFile_isRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");

        // This reason is shared by every row whose format is refused outright: icon, SVG, GIF and
        // TIFF, whatever the file is named.
        const QString noPicture = QStringLiteral("the file is no BMP, JPEG or PNG picture");
        const QString noPictureChinese = QStringLiteral("文件不是 BMP、JPEG 或 PNG 图片");
        // The embedded PNG would inflate to 16000 rows of 16001 bytes, about 244 MiB, well above
        // kMostMemoryGrowth. Where memory can be measured, inflating it would fail the test.
        QTest::newRow("icon whose directory says 16 x 16 around a 16000 x 16000 PNG")
            << "logo.ico" << icon(16, pngInflatingTo(QSize(16000, 16000), 16000LL * 16001)) << noPicture
            << noPictureChinese;
        QTest::newRow("icon renamed .png") << "logo.png" << icon(1, encoded(diagonalPicture(), "png")) << noPicture
                                           << noPictureChinese;
        QTest::newRow("vector picture of translucent shapes") << "logo.png" << svg(4096, 3000) << noPicture
                                                              << noPictureChinese;
        QTest::newRow("GIF renamed .png") << "logo.png" << gif1x1() << noPicture << noPictureChinese;
        QTest::newRow("TIFF renamed .jpg") << "logo.jpg" << tiffHeader() << noPicture << noPictureChinese;

        // A 64 x 64 picture's rows need 64 x 65 bytes, so data that inflates to 64 MB far exceeds
        // that and is refused for it.
        QTest::newRow("64 x 64 PNG whose data inflates to 64 MB")
            << "bomb.png" << pngInflatingTo(QSize(64, 64), 64 * 1024 * 1024)
            << "the picture holds more data than its size needs" << "图片的数据多于其尺寸所需";
        // Eight text chunks of 2 MB make 16 MB, four times the 4194304-byte bound that the reason
        // names.
        QTest::newRow("PNG carrying 16 MB of compressed text")
            << "text.png" << pngWithText(8, 2 * 1024 * 1024)
            << "the picture carries more than 4194304 bytes of text and colour data"
            << "图片附带的文字和色彩资料超过 4194304 字节";
        // 40 scans exceed the 32 that pictureAtALimit_isTaken shows are accepted.
        QTest::newRow("JPEG of 40 scans") << "scans.jpg" << jpegWithScans(halfBlackPicture(), 40)
                                          << "the picture has more than 32 scans" << "图片的扫描超过 32 次";

        // Neither side is above 4096, so the refusal is for the total. 4096 x 4096 = 16777216
        // pixels is twice the bound of 8388608, which is 4096 x 2048.
        QTest::newRow("PNG header of 4096 x 4096")
            << "square.png" << png(QSize(4096, 4096), 2, {})
            << "the picture is 4096 x 4096 pixels, more than 8388608 pixels in all"
            << "图片为 4096 x 4096 像素，总数超过 8388608 像素";
        // This header breaks both the side bound and the total bound, and the expected reason
        // names the side, so the side must be judged first.
        QTest::newRow("JPEG header of 60000 x 50000")
            << "huge.jpg" << jpegHeader(QSize(60000, 50000))
            << "the picture is 60000 x 50000 pixels, more than 4096 pixels a side"
            << "图片为 60000 x 50000 像素，单边超过 4096 像素";
        QTest::newRow("BMP header of 5000 x 1")
            << "wide.bmp" << bmpHeader(QSize(5000, 1)) << "the picture is 5000 x 1 pixels, more than 4096 pixels a side"
            << "图片为 5000 x 1 像素，单边超过 4096 像素";
        // Image data one byte longer than the rows its header asks for, a row's last byte only
        // partly filled, passes of an interlaced picture empty.
        const auto oneByteMore = [](QSize size, int colourType, int depth, bool interlaced, int paletteSize) {
            // Valid samples from pngPattern and a matching palette leave the extra trailing byte,
            // asked for by the last argument, as the file's only fault.
            return pngOf(size, colourType, depth, interlaced, pngPattern(size, colourType, depth, paletteSize).samples,
                         paletteOf(paletteSize), 1);
        };
        // This is the same reason as the 64 MB row, so an excess of one byte and an excess of
        // megabytes are told apart by nothing.
        const char* const moreData = "the picture holds more data than its size needs";
        const char* const moreDataChinese = "图片的数据多于其尺寸所需";
        QTest::newRow("grey 13 x 11, 1 bit, a byte more") << "more.png" << oneByteMore(QSize(13, 11), 0, 1, false, 0)
                                                          << moreData << moreDataChinese;
        QTest::newRow("grey 13 x 11, 2 bits, interlaced, a byte more")
            << "more.png" << oneByteMore(QSize(13, 11), 0, 2, true, 0) << moreData << moreDataChinese;
        QTest::newRow("palette 13 x 11, 4 bits, interlaced, a byte more")
            << "more.png" << oneByteMore(QSize(13, 11), 3, 4, true, 16) << moreData << moreDataChinese;
        // An RGBA pixel at 16 bits takes 8 bytes, so the extra byte is not even a whole pixel. At
        // 5 x 1, the interlace passes that start below row 0 (third, fifth and seventh) hold
        // nothing.
        QTest::newRow("RGBA 5 x 1, 16 bits, interlaced, a byte more")
            << "more.png" << oneByteMore(QSize(5, 1), 6, 16, true, 0) << moreData << moreDataChinese;
        // At 1 x 1 only the first pass holds data, a filter byte and one byte for the pixel, so
        // any further byte is excess.
        QTest::newRow("grey 1 x 1, 1 bit, interlaced, a byte more")
            << "more.png" << oneByteMore(QSize(1, 1), 0, 1, true, 0) << moreData << moreDataChinese;
        // One past each limit of what a picture may take.
        QTest::newRow("PNG header of 4097 x 1")
            << "wide.png" << png(QSize(4097, 1), 0, {}, 1)
            << "the picture is 4097 x 1 pixels, more than 4096 pixels a side" << "图片为 4097 x 1 像素，单边超过 4096 像素";
        // This is one past the 4096-pixel side bound. The 1 x 4096 row of
        // pictureAtALimit_isTaken_data is taken.
        QTest::newRow("PNG header of 1 x 4097")
            << "tall.png" << png(QSize(1, 4097), 0, {}, 1)
            << "the picture is 1 x 4097 pixels, more than 4096 pixels a side" << "图片为 1 x 4097 像素，单边超过 4096 像素";
        // 4096 x 2049 = 8392704 pixels, 4096 above 8388608, while neither side passes 4096.
        QTest::newRow("PNG header of 4096 x 2049")
            << "many.png" << png(QSize(4096, 2049), 0, {}, 1)
            << "the picture is 4096 x 2049 pixels, more than 8388608 pixels in all"
            << "图片为 4096 x 2049 像素，总数超过 8388608 像素";
        QTest::newRow("BMP header of 4097 x 1")
            << "wide.bmp" << bmpHeader(QSize(4097, 1)) << "the picture is 4097 x 1 pixels, more than 4096 pixels a side"
            << "图片为 4097 x 1 像素，单边超过 4096 像素";
        // 2049 x 4096 is also 8392704 pixels. The JPEG header must give the same total reason as
        // PNG.
        QTest::newRow("JPEG header of 2049 x 4096")
            << "many.jpg" << jpegHeader(QSize(2049, 4096))
            << "the picture is 2049 x 4096 pixels, more than 8388608 pixels in all"
            << "图片为 2049 x 4096 像素，总数超过 8388608 像素";
        // This is one scan above the bound; the "JPEG of 32 scans" row of
        // pictureAtALimit_isTaken_data is taken.
        QTest::newRow("JPEG of 33 scans") << "scans.jpg" << jpegWithScans(halfBlackPicture(), 33)
                                          << "the picture has more than 32 scans" << "图片的扫描超过 32 次";
        // This is one byte past 4194304; exactly 4194304 bytes of text is taken.
        QTest::newRow("PNG carrying a byte more than 4 MB of compressed text")
            << "text.png" << pngWithText(1, 4 * 1024 * 1024 + 1)
            << "the picture carries more than 4194304 bytes of text and colour data"
            << "图片附带的文字和色彩资料超过 4194304 字节";
        // 64 x 65 = 4160 bytes are the rows exactly, which pictureAtALimit_isTaken_data takes. One
        // byte more is refused.
        QTest::newRow("64 x 64 PNG whose data inflates a byte more than its rows")
            << "more.png" << pngInflatingTo(QSize(64, 64), 64 * 65 + 1) << moreData << moreDataChinese;
        // Damaged headers and structures.
        const char* const damaged = "the picture is damaged";
        const char* const damagedChinese = "图片已损坏";
        // This PNG comes from Qt's own encoder, so the row that cuts it keeps every other part
        // valid.
        const QByteArray honestPng = encoded(halfBlackPicture(), "png");
        // The first 20 bytes hold the 8-byte signature, the header chunk's length and type, and
        // only 4 of its 13 data bytes.
        QTest::newRow("PNG cut inside its header") << "cut.png" << honestPng.left(20) << damaged << damagedChinese;
        QTest::newRow("PNG of width 0") << "empty.png" << png(QSize(0, 4), 0, {}) << damaged << damagedChinese;
        // PNG defines colour types 0, 2, 3, 4 and 6 only, so a 5 counts as damage rather than as
        // an unknown format.
        QTest::newRow("PNG of colour type 5") << "odd.png" << png(QSize(4, 4), 5, {}) << damaged << damagedChinese;
        // A damaged comment is ignored, as offeredFormat_isReadAsBefore shows, but image data that
        // is no zlib stream makes the picture damaged.
        QTest::newRow("PNG whose image data is no zlib stream")
            << "broken.png" << png(QSize(4, 4), 0, {pngChunk("IDAT", "no zlib stream here")}) << damaged
            << damagedChinese;
        // The iTXt fields mark the text as compressed. The stream of zeros after them inflates to
        // 4194305 bytes, one past the bound.
        QTest::newRow("PNG carrying 4 MB and a byte of compressed international text")
            << "text.png"
            << halfBlackPng({pngChunk("iTXt", QByteArray("Comment\0\1\0en\0\0", 14) + zeroStream(4 * 1024 * 1024 + 1))})
            << "the picture carries more than 4194304 bytes of text and colour data"
            << "图片附带的文字和色彩资料超过 4194304 字节";
        // A frame of zero size counts as damage, not as a size refusal.
        QTest::newRow("JPEG of 0 x 0") << "empty.jpg" << jpegHeader(QSize(0, 0)) << damaged << damagedChinese;
        QTest::newRow("JPEG whose frame header is cut short")
            << "cut.jpg" << QByteArray("\xFF\xD8\xFF\xC0\x00\x04\x08\x00", 8) << damaged << damagedChinese;
        // A scan depends on the frame's size and components, so a scan with no frame before it
        // cannot be read.
        QTest::newRow("JPEG whose scan comes before its frame")
            << "scan.jpg" << QByteArray("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8) << damaged << damagedChinese;
        // A JPEG segment length counts its own two bytes, so a value below 2 can never be valid.
        QTest::newRow("JPEG with a segment length below 2")
            << "short.jpg" << QByteArray("\xFF\xD8\xFF\xE0\x00\x01\xFF\xD9", 8) << damaged << damagedChinese;
        QTest::newRow("BMP cut inside its header") << "cut.bmp" << bmpHeader(QSize(4, 4)).left(20) << damaged
                                                   << damagedChinese;
        QTest::newRow("BMP of width 0") << "empty.bmp" << bmpHeader(QSize(0, 4)) << damaged << damagedChinese;
        // The PNG signature is followed directly by IDAT, but PNG requires the header chunk to
        // come first.
        QTest::newRow("PNG whose first chunk is no header")
            << "cut.png" << QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IDAT", QByteArray(13, '\0'))
            << "the picture is damaged" << "图片已损坏";
        // The file holds only the start and end markers. With no frame there is no size, so the
        // picture is damaged.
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
        // A readable picture is loaded first, so each round can show that a refusal leaves its
        // bitmap and preview unchanged.
        QVERIFY(dialog.load(folder.save("diagonal.png", diagonalPicture())));
        const QString path = folder.write(name, contents);
        // The fetched contents are cleared once they have been written to disk, before any memory
        // measurement starts.
        contents.clear();

        // The same file is read once for each language, 0 for English and 1 for Chinese. The
        // reason must follow the language set on the device.
        for (const auto& [language, reason] : {std::pair{0, english}, std::pair{1, chinese}}) {
            topmolt->getDevice()->SetLanguage(uchar(language));
            // The prompt log is cleared each round, so the count and indexes below refer only to
            // this load.
            scriptedPrompt().shown.clear();
            // Measuring starts just before the load, so only the reading of the hostile file
            // counts against kMostMemoryGrowth.
            PeakMemoryGrowth memory;

            // load still returns true when the file is refused; the refusal appears as a warning,
            // not as a false result.
            QVERIFY(dialog.load(path));

            // Where peak memory cannot be measured the bound is skipped, while every other check
            // still runs.
            if (memory.available())
                QVERIFY2(memory.bytes() < kMostMemoryGrowth, qPrintable(QString::number(memory.bytes())));
            // Entry 0 is the file prompt and entry 1 the warning, so a count of exactly two means
            // no further message followed.
            QCOMPARE(scriptedPrompt().shown.size(), 2);
            QCOMPARE(scriptedPrompt().shown[1].kind, IUserPrompt::Kind::Warning);
            QCOMPARE(scriptedPrompt().shown[1].title, QStringLiteral("Read File"));
            // Only the reason is translated; the sentence around it is the same in both languages.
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
        // A valid 8 x 8 PNG sits at the start, so the refusal can only come from the file's size.
        QVERIFY(file.write(png(QSize(8, 8), 0, {})) > 0);
        QVERIFY(file.resize(64 * 1024 * 1024 + 1)); // sparse: no disk is used
        file.close();

        QVERIFY(dialog.load(file.fileName()));

        QCOMPARE(scriptedPrompt().shown.size(), 2);
        // 67108864 is 64 x 1024 x 1024, and the file is one byte larger.
        QCOMPARE(scriptedPrompt().shown[1].text,
                 QStringLiteral("Cannot read file %1: the file is more than 67108864 bytes.").arg(file.fileName()));
    }

    // Each limit of what a picture may take, at its value: taken.
    void pictureAtALimit_isTaken_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QSize>("size");
        // Every pixel gets one sample of 1. That is white in a 1-bit grey PNG, and index 1, white,
        // in the BMP's two-colour palette.
        const auto white = [](int width, int height) {
            QList<QList<int>> pixels;
            for (int i = 0; i < width * height; ++i)
                pixels << QList<int>{1};
            return pixels;
        };
        QTest::newRow("PNG of 4096 x 1") << pngOf(QSize(4096, 1), 0, 1, false, white(4096, 1)) << QSize(4096, 1);
        QTest::newRow("PNG of 1 x 4096") << pngOf(QSize(1, 4096), 0, 1, true, white(1, 4096)) << QSize(1, 4096);
        QTest::newRow("BMP of 4096 x 1") << bmpOf(QSize(4096, 1), 1, white(4096, 1), {qRgb(0, 0, 0), qRgb(255, 255, 255)})
                                         << QSize(4096, 1);
        QTest::newRow("JPEG of 4096 x 8") << encoded(filledPicture(4096, 8, qRgb(255, 255, 255)), "jpeg")
                                          << QSize(4096, 8);
        QTest::newRow("JPEG of 32 scans") << jpegWithScans(halfBlackPicture(), 32) << QSize(132, 32);
        // The text is exactly 4194304 bytes, at the bound, and the picture carrying it is 4 x 4,
        // as the expected size says.
        QTest::newRow("PNG carrying 4 MB of compressed text") << pngWithText(1, 4 * 1024 * 1024) << QSize(4, 4);
        // The data inflates to 4160 bytes, the rows exactly, one fewer than the refused row in
        // hostileFile_isRefusedWithTheReason_data.
        QTest::newRow("64 x 64 PNG whose data inflates to its rows exactly")
            << pngInflatingTo(QSize(64, 64), 64 * 65) << QSize(64, 64);
    }

    void pictureAtALimit_isTaken()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QSize, size);
        PictureFolder folder;
        // The corner is bounded by 132 x 64, so the taken size is the picture's size bounded to
        // that. For example, 4096 x 1 gives 132 x 1 and 1 x 4096 gives 1 x 64.
        const LogoPicture picture = readLogoPicture(folder.write("limit", contents), QSize(132, 64), 0);
        // An empty refusal means the picture was taken.
        QCOMPARE(picture.refusal, QString());
        QCOMPARE(picture.corner.size(), size.boundedTo(QSize(132, 64)));
    }

    void fileOfExactly64MB_isTaken()
    {
        PictureFolder folder;
        QFile file(folder.path("large.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The data inflates to exactly 8 rows of 9 bytes, what its rows need, so only the file's
        // size is near a bound.
        QVERIFY(file.write(pngInflatingTo(QSize(8, 8), 8 * 9)) > 0);
        // Exactly 64 x 1024 x 1024 bytes is taken, one byte fewer than the refused file, and the
        // zeros after the PNG do not cause a refusal.
        QVERIFY(file.resize(64 * 1024 * 1024)); // sparse: no disk is used
        file.close();
        const LogoPicture picture = readLogoPicture(file.fileName(), QSize(132, 64), 0);
        QCOMPARE(picture.refusal, QString());
        QCOMPARE(picture.corner.size(), QSize(8, 8));
    }

    // Each row holds the same half-black 132 x 32 picture in another format or layout, or with a
    // harmless oddity, and every row must give halfBlackBitmap.
    void offeredFormat_isReadAsBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");

        QTest::newRow("PNG, 8 bits") << "logo.png" << encoded(halfBlackPicture(), "png");
        QTest::newRow("PNG, 16 bits") << "logo.png" << encoded(halfBlackPicture(QImage::Format_RGBA64), "png");
        QTest::newRow("PNG, palette") << "logo.png" << encoded(halfBlackPicture(QImage::Format_Indexed8), "png");
        // The data holds the keyword, its terminator and compression method 0, then text that is
        // no zlib stream. The picture must still be read.
        QTest::newRow("PNG with a damaged compressed comment")
            << "logo.png" << halfBlackPng({pngChunk("zTXt", QByteArray("Comment\0\0no zlib here", 21))});
        // 2000 characters of text is far below the 4194304-byte bound.
        QTest::newRow("PNG with a short comment")
            << "logo.png" << encoded([] { QImage p = halfBlackPicture(); p.setText("Comment", QString(2000, 'x')); return p; }(), "png");
        QTest::newRow("BMP, 24 bits") << "logo.bmp" << encoded(halfBlackPicture(), "bmp");
        QTest::newRow("BMP, 1 bit") << "logo.bmp" << encoded(halfBlackPicture(QImage::Format_Mono), "bmp");
        QTest::newRow("BMP, rows from the top") << "logo.bmp" << topDownBmp(halfBlackPicture());
        QTest::newRow("BMP with the OS/2 header") << "logo.bmp" << coreHeaderBmp(halfBlackPicture());
        // The picture is built at 16 bits. Each channel is stored as a 5-bit value, and 31 fills
        // it, reading as 255, so the picture stays black and white.
        QTest::newRow("BMP, 16 bits") << "logo.bmp" << [] {
            QList<QList<int>> pixels; // five bits a channel: black, then white from column 64
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 132; ++x)
                    pixels << (x < 64 ? QList<int>{0, 0, 0} : QList<int>{31, 31, 31});
            }
            return bmpOf(QSize(132, 32), 16, pixels);
        }();
        // The compression flag is clear, so the text is read as it stands and nothing is inflated.
        QTest::newRow("PNG with an uncompressed international comment")
            << "logo.png" << halfBlackPng({pngChunk("iTXt", QByteArray("Comment\0\0\0en\0\0plain text", 24))});
        // The array is built from a C string, so it holds no zero byte to end the keyword. The
        // chunk cannot be parsed, yet the picture must still be read.
        QTest::newRow("PNG with a compressed comment whose keyword never ends")
            << "logo.png" << halfBlackPng({pngChunk("zTXt", QByteArray("Comment without an end"))});
        QTest::newRow("JPEG with a TEM marker before its tables") << "logo.jpg" << [] {
            QByteArray jpeg = encoded(halfBlackPicture(), "jpeg");
            // TEM is a standalone marker with no length field. Here it goes right after the
            // two-byte start-of-image marker, before any table segment.
            return jpeg.insert(2, QByteArray("\xFF\x01", 2));
        }();
        QTest::newRow("JPEG") << "logo.jpg" << encoded(halfBlackPicture(), "jpeg");
        // The upper-case extension must not matter, and the last argument makes the encoding
        // progressive.
        QTest::newRow("JPEG, progressive") << "logo.JPEG" << encoded(halfBlackPicture(), "jpeg", true);
        QTest::newRow("JPEG, grey") << "logo.jpg" << encoded(halfBlackPicture(QImage::Format_Grayscale8), "jpeg");
        // PNG content under a .bmp name must still read as PNG, since the reader is chosen by
        // content.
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
        // Every format must give the same bytes, so not even a JPEG may move a pixel across the
        // black-white edge.
        QCOMPARE(dialog.bitmap(), halfBlackBitmap());
        QCOMPARE(dialog.previewSize(), QSize(128, 32));
    }

    // Every kind of PNG: each colour type at each bit depth it allows, interlaced and not, at
    // widths where a row's last byte is only partly filled and where interlacing leaves passes
    // empty; each is taken and read pixel for pixel as its samples say.
    void pngOfEveryKind_isReadAsItsSamples_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("colourType");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<int>("paletteSize");
        // Each colour type is listed with the depths PNG allows for it. Each pair is tried plain
        // and interlaced at 13 x 11.
        const struct
        {
            int colourType;
            const char* name;
            QList<int> depths;
        } kinds[] = {
            {0, "grey", {1, 2, 4, 8, 16}},
            {2, "RGB", {8, 16}},
            {3, "palette", {1, 2, 4, 8}},
            {4, "grey and alpha", {8, 16}},
            {6, "RGBA", {8, 16}},
        };
        for (const auto& kind : kinds) {
            for (int depth : kind.depths) {
                for (bool interlaced : {false, true}) {
                    // A palette picture gets a full palette for its depth: 2, 4, 16 or 256
                    // colours. Other types get none.
                    const int palette = kind.colourType == 3 ? 1 << depth : 0;
                    // Fifteen pairs of colour type and depth, each plain and interlaced, give 30
                    // rows.
                    QTest::addRow("%s, %d bits%s", kind.name, depth, interlaced ? ", interlaced" : "")
                        << QSize(13, 11) << kind.colourType << depth << interlaced << palette;
                }
            }
        }
        // Palettes with fewer colours than the depth could index.
        QTest::newRow("palette of 3, 2 bits, interlaced") << QSize(13, 11) << 3 << 2 << true << 3;
        // With 9 colours at 4 bits, sampleAt keeps indices below 9, so the values 9 to 15 never
        // appear in the data.
        QTest::newRow("palette of 9, 4 bits") << QSize(13, 11) << 3 << 4 << false << 9;
        QTest::newRow("palette of 200, 8 bits, interlaced") << QSize(13, 11) << 3 << 8 << true << 200;
        // Interlaced with passes left empty: only the first pass holds a pixel at 1 x 1, and
        // the second, fourth and sixth are empty at 3 x 2 and 1 x 5.
        QTest::newRow("grey 1 x 1, 1 bit, interlaced") << QSize(1, 1) << 0 << 1 << true << 0;
        QTest::newRow("grey 3 x 2, 2 bits, interlaced") << QSize(3, 2) << 0 << 2 << true << 0;
        QTest::newRow("palette 1 x 5, 4 bits, interlaced") << QSize(1, 5) << 3 << 4 << true << 16;
        QTest::newRow("RGBA 5 x 1, 16 bits, interlaced") << QSize(5, 1) << 6 << 16 << true << 0;
        // Rows that fill their last byte, beside those that do not.
        QTest::newRow("grey 16 x 3, 1 bit, interlaced") << QSize(16, 3) << 0 << 1 << true << 0;
        QTest::newRow("grey 17 x 3, 1 bit, interlaced") << QSize(17, 3) << 0 << 1 << true << 0;
    }

    void pngOfEveryKind_isReadAsItsSamples()
    {
        QFETCH(QSize, size);
        QFETCH(int, colourType);
        QFETCH(int, depth);
        QFETCH(bool, interlaced);
        QFETCH(int, paletteSize);

        // The expected colours come from the same pattern whose samples are written, so any
        // difference can only come from reading.
        const PixelPattern pattern = pngPattern(size, colourType, depth, paletteSize);
        PictureFolder folder;
        const QString path = folder.write(
            "logo.png", pngOf(size, colourType, depth, interlaced, pattern.samples, paletteOf(paletteSize)));

        // Every size listed fits within 132 x 64, so the corner holds the whole picture.
        const LogoPicture picture = readLogoPicture(path, QSize(132, 64), 0);
        QCOMPARE(picture.refusal, QString());
        QCOMPARE(picture.corner.size(), size);
        QCOMPARE(pixelsThatDiffer(picture.corner, size, pattern.colours), QString());
    }

    // BMP at each bit count, at a width whose rows need padding to four bytes, with full
    // palettes and shorter ones.
    void bmpOfEveryDepth_isReadAsItsPixels_data()
    {
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("paletteSize");
        QTest::newRow("1 bit, 2 colours") << 1 << 2;
        QTest::newRow("4 bits, 16 colours") << 4 << 16;
        QTest::newRow("4 bits, 5 colours") << 4 << 5;
        QTest::newRow("8 bits, 256 colours") << 8 << 256;
        QTest::newRow("8 bits, 20 colours") << 8 << 20;
        QTest::newRow("16 bits") << 16 << 0;
        QTest::newRow("24 bits") << 24 << 0;
        QTest::newRow("32 bits") << 32 << 0;
    }

    void bmpOfEveryDepth_isReadAsItsPixels()
    {
        QFETCH(int, bitCount);
        QFETCH(int, paletteSize);
        // BMP rows are padded to four bytes, and 13 pixels force padding at each depth. At 24 bits
        // a row is 39 bytes, padded to 40. At 4 bits it is 7 bytes, padded to 8. At 1 bit it is 2
        // bytes, padded to 4.
        const QSize size(13, 11);
        const QList<QRgb> palette = paletteOf(paletteSize);
        PixelPattern pattern;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (paletteSize > 0) {
                    // Using paletteSize as levels keeps each index below the palette size, so the
                    // shorter palettes are never indexed past their end.
                    const int index = sampleAt(x, y, 0, paletteSize);
                    pattern.samples << QList<int>{index};
                    pattern.colours << palette[index];
                } else if (bitCount == 16) {
                    // Five bits a channel: none or all of them, which stand for 0 and 255.
                    const QList<int> fives{sampleAt(x, y, 0, 2) * 31, sampleAt(x, y, 1, 2) * 31,
                                           sampleAt(x, y, 2, 2) * 31};
                    pattern.samples << fives;
                    pattern.colours << qRgb(fives[0] * 255 / 31, fives[1] * 255 / 31, fives[2] * 255 / 31);
                } else {
                    // Each 8-bit channel is stored as it stands, so the expected colour is exactly
                    // its samples.
                    const QList<int> rgb{sampleAt(x, y, 0, 256), sampleAt(x, y, 1, 256), sampleAt(x, y, 2, 256)};
                    pattern.samples << rgb;
                    pattern.colours << qRgb(rgb[0], rgb[1], rgb[2]);
                }
            }
        }
        PictureFolder folder;
        const QString path = folder.write("logo.bmp", bmpOf(size, bitCount, pattern.samples, palette));

        const LogoPicture picture = readLogoPicture(path, QSize(132, 64), 0);
        QCOMPARE(picture.refusal, QString());
        QCOMPARE(picture.corner.size(), size);
        QCOMPARE(pixelsThatDiffer(picture.corner, size, pattern.colours), QString());
    }

    // An OS/2 header is shorter than the fields a 16-bit picture is told by: its first pixels,
    // where those fields would lie, read 16 bits and no compression, and keep their colours.
    void coreHeaderBmp_keepsItsColours()
    {
        // The picture is a single row of 13 pixels, filled with one colour after the first three,
        // so the whole row can be compared.
        QImage picture = filledPicture(13, 1, qRgb(200, 100, 50));
        picture.setPixel(0, 0, qRgb(16, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 0, 0));
        picture.setPixel(2, 0, qRgb(77, 0, 0));
        PictureFolder folder;
        const LogoPicture read = readLogoPicture(folder.write("os2.bmp", coreHeaderBmp(picture)), QSize(132, 64), 0);
        QCOMPARE(read.refusal, QString());
        QList<QRgb> colours;
        // All 13 pixels are compared, the first three included.
        for (int x = 0; x < 13; ++x)
            colours << picture.pixel(x, 0);
        QCOMPARE(pixelsThatDiffer(read.corner, QSize(13, 1), colours), QString());
    }

    // The largest picture taken, at 16 bits a channel, is read in bounded memory; the click
    // returns at once and the picture arrives through the window's event loop.
    void largestPicture_isReadOffTheWindowsThread()
    {
        PictureFolder folder;
        QString path;
        {
            // 4096 x 2048 meets both the side bound and the 8388608-pixel bound exactly, so it is
            // the largest picture taken. At RGBA64 its pixels alone take 64 MiB.
            QImage picture = filledPicture(4096, 2048, qRgb(255, 255, 255)).convertToFormat(QImage::Format_RGBA64);
            // This is the only dark pixel, at column 131 and row 31, inside the 132-column corner
            // that is read.
            picture.setPixel(131, 31, qRgb(0, 0, 0));
            // The source picture is made inside a block, so its 64 MiB are freed before
            // PeakMemoryGrowth starts measuring.
            path = folder.write("large.png", encoded(picture, "png"));
        }
        LogoDialog dialog;
        // A picture is loaded first, so its bitmap can be seen to stay until the new picture
        // arrives.
        QVERIFY(dialog.load(folder.save("diagonal.png", diagonalPicture())));
        PeakMemoryGrowth memory;

        // startLoading returns at once, before the picture is read.
        dialog.startLoading(path);

        // While the read runs, the open button is disabled and the old bitmap is still shown.
        QVERIFY(!dialog.button("btnfileopen")->isEnabled());
        QCOMPARE(dialog.bitmap(), diagonalBitmap(kLogoBitmapBytes));
        // finishLoading must report success, and by then the button is enabled again.
        QVERIFY(dialog.finishLoading());
        QVERIFY(dialog.button("btnfileopen")->isEnabled());
        // On failure, the message shows the last prompt's text, which names any unexpected
        // warning.
        QVERIFY2(scriptedPrompt().shown.size() == 2, qPrintable(scriptedPrompt().shown.last().text)); // no message
        // Pixel (131, 31) falls on page 31 / 8 = 3, at byte 3 x 132 + 131 = 527. As the last row
        // of its page it sets bit 0x80, and every other byte stays clear.
        QCOMPARE(dialog.bitmap(), bytesWith(kLogoBitmapBytes, {{527, 0x80}}));
        QCOMPARE(dialog.previewSize(), QSize(128, 64));
        if (memory.available())
            QVERIFY2(memory.bytes() < kMostMemoryGrowth, qPrintable(QString::number(memory.bytes())));
    }
};

// Runs every slot of LogoPictureTest with the given arguments and returns the result of
// QTest::qExec, which is zero when all tests pass.
int runLogoPictureTests(int argc, char** argv)
{
    LogoPictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logopicture.moc"
