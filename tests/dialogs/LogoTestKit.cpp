/*
 * Test helpers around the logo dialog. LogoDialog exposes its logo_data and logo_ack buffers as
 * byte arrays of fixed sizes and drives its buttons by object name. PictureFolder writes picture
 * files into a temporary folder. The free functions build the pictures and bitmaps the tests
 * compare against. Loading is split in two steps: startLoading scripts the file prompt's answer
 * and then clicks the open button, and finishLoading waits for that button to be enabled again.
 */
#include "LogoTestKit.h"

#include "IDEVICE.h"
#include "ShellTestKit.h"
#include "topmolt.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray bufferBytes(const unsigned char* data, int count)
{
    // Copies count bytes starting at data; count must not exceed the buffer.
    return QByteArray(reinterpret_cast<const char*>(data), count);
}

} // namespace

QByteArray LogoDialog::bitmap() const
{
    return bufferBytes(logo_data, kLogoBitmapBytes);
}

QByteArray LogoDialog::uploadBytes() const
{
    return bufferBytes(logo_data, kLogoUploadBytes);
}

QByteArray LogoDialog::wholeBuffer() const
{
    return bufferBytes(logo_data, kLogoBufferSize);
}

QByteArray LogoDialog::ackFlags() const
{
    return bufferBytes(logo_ack, kAckFlags);
}

QPushButton* LogoDialog::button(const char* name) const
{
    // Returns nullptr when no push button has that object name.
    return findChild<QPushButton*>(QLatin1String(name));
}

QSize LogoDialog::previewSize() const
{
    // label_6 must exist; the pixmap is taken by value.
    return findChild<QLabel*>(QStringLiteral("label_6"))->pixmap(Qt::ReturnByValue).size();
}

bool LogoDialog::load(const QString& path)
{
    startLoading(path);
    return finishLoading();
}

void LogoDialog::startLoading(const QString& path)
{
    // The name is scripted before the click, because the click opens the prompt that reads it.
    scriptedPrompt().fileName = path;
    button("btnfileopen")->click();
}

bool LogoDialog::finishLoading()
{
    // The button waits while the picture is read; a generous bound only against a hang.
    QPushButton* open = button("btnfileopen");
    // qWaitFor serves events while it polls, so the reading can progress; the button counts as the
    // sign that the picture has been read.
    if (QTest::qWaitFor([open] { return open->isEnabled(); }, 60000))
        return true;
    qWarning("the picture was not read within a minute");
    return false;
}

void LogoDialog::upload()
{
    button("btnOkk")->click();
}

QString PictureFolder::save(const QString& name, const QImage& picture)
{
    const QString path = folder.filePath(name);
    // A failed save only warns, and the path is returned regardless.
    if (!picture.save(path, "PNG"))
        qWarning("could not write the test picture %s", qPrintable(path));
    return path;
}

QString PictureFolder::saveMono(const QString& name, int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorCount(2);
    picture.setColor(0, qRgb(255, 255, 255));
    picture.setColor(1, qRgb(0, 0, 0));
    // Index 0 was set to white, so filling with 0 makes the whole picture white.
    picture.fill(0);
    return save(name, picture);
}

QString PictureFolder::write(const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // Both a failed open and a short write lead to the warning.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("could not write the test file %s", qPrintable(path));
    return path;
}

void startLogoTest()
{
    scriptedPrompt().shown.clear();
    scriptedPrompt().fileName.clear();
    // Language 0 gives the English window.
    topmolt->getDevice()->SetLanguage(0);
}

QImage filledPicture(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

QImage diagonalPicture()
{
    QImage picture = filledPicture(32, 32, qRgb(255, 255, 255));
    for (int i = 0; i < 32; ++i)
        picture.setPixel(i, i, qRgb(0, 0, 0));
    return picture;
}

QByteArray bytesWith(int size, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray data(size, '\0');
    // Each position must lie within size.
    for (const auto& [at, value] : bytes)
        data[at] = char(value);
    return data;
}

QByteArray diagonalBitmap(int size)
{
    QByteArray data(size, '\0');
    // 132 bytes make one page, and each byte is a column of eight rows in that page. For example,
    // i = 10 gives byte 132 + 10 = 142, bit 2; size must be at least 428 to hold i = 31.
    for (int i = 0; i < 32; ++i)
        data[132 * (i / 8) + i] = char(1 << (i % 8));
    return data;
}
