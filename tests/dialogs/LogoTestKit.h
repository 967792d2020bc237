#pragma once

#include "dialogsec.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

class QPushButton;

// The bitmap's geometry as the processor reads it.
inline constexpr int kLogoBitmapBytes = 528; // 132 columns x 4 pages
inline constexpr int kLogoUploadBytes = 576; // nine blocks of 64
inline constexpr int kLogoBlocks = 9;

// The logo dialog with its buffer and state open to the tests.
class LogoDialog : public Dialogsec
{
public:
    LogoDialog() : Dialogsec(nullptr) {}

    using Dialogsec::logo_sending;
    using Dialogsec::setLogoBit;

    QByteArray bitmap() const;      // logo bytes 0 to 527
    QByteArray uploadBytes() const; // the 576 bytes the nine blocks carry
    QByteArray wholeBuffer() const; // all 1000 bytes
    QByteArray ackFlags() const;    // the ten acknowledgement flags
    QPushButton* button(const char* name) const;
    QSize previewSize() const;      // of the preview's pixmap; empty without one

    // Answers the file prompt with path, clicks "打开文件" and waits until the picture is read
    // (false on a hang).
    bool load(const QString& path);
    // The two halves of load: the click, and the wait for the picture.
    void startLoading(const QString& path);
    bool finishLoading();
    // Clicks "修改".
    void upload();
};

// A folder of test files that goes away with the test.
class PictureFolder
{
public:
    QString save(const QString& name, const QImage& picture); // as PNG
    // A white one-bit PNG: small on disk whatever its size, large once decoded.
    QString saveMono(const QString& name, int width, int height);
    QString path(const QString& name) const { return folder.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes);

private:
    QTemporaryDir folder;
};

// Before each logo test: no prompt recorded, no file name scripted, the English window.
void startLogoTest();

QImage filledPicture(int width, int height, QRgb colour);
// 32 x 32 white with a black diagonal from the top-left corner.
QImage diagonalPicture();
// size bytes of 0 with the given (position, value) pairs.
QByteArray bytesWith(int size, std::initializer_list<std::pair<int, int>> bytes);
// The bitmap of the diagonal: (i, i) is bit i mod 8 of byte 132 x (i div 8) + i.
QByteArray diagonalBitmap(int size);
