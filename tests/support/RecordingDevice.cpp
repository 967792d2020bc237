/*
 * Puts a real CLocalDevice parameter image in place of the application's device for as long as the
 * object lives: the constructor hands it to topmolt and the destructor takes it back. Most
 * overrides append a "name arg, arg" line to calls and then forward to CLocalDevice.
 * copyOutChannel, sendOnline and setInMusicGain only record the call, and the level read only
 * counts.
 */
#include "RecordingDevice.h"

#include "topmolt.h"

RecordingDevice::RecordingDevice()
{
    topmolt->setDeviceForTests(this);
}

RecordingDevice::~RecordingDevice()
{
    topmolt->setDeviceForTests(nullptr);
}

void RecordingDevice::registerDispWidget(IDISPWIDGET* w)
{
    // Counts registrations and removals, so a test can check that every registered page also
    // removed itself.
    ++observerCount;
    CLocalDevice::registerDispWidget(w);
}

void RecordingDevice::removeDispWidget(IDISPWIDGET* w)
{
    --observerCount;
    CLocalDevice::removeDispWidget(w);
}

void RecordingDevice::setLockType(int type, const QByteArray& password)
{
    // Password bytes 12 34 are recorded as "12 34" through toHex with a blank separator.
    calls << QStringLiteral("setLockType %1, %2").arg(type).arg(QString::fromLatin1(password.toHex(' ')));
    CLocalDevice::setLockType(type, password);
}

void RecordingDevice::copyOutChannel(int src, int dst)
{
    // Recorded only and not forwarded, so the image stays unchanged.
    calls << QStringLiteral("copyOutChannel %1, %2").arg(src).arg(dst);
}

int RecordingDevice::openProgFile(const QString& path, uchar forWrite)
{
    calls << QStringLiteral("openProgFile %1, %2").arg(path).arg(forWrite);
    return CLocalDevice::openProgFile(path, forWrite);
}

bool RecordingDevice::readProgFile(int prog)
{
    calls << QStringLiteral("readProgFile %1").arg(prog);
    return CLocalDevice::readProgFile(prog);
}

bool RecordingDevice::writeProgFile(int prog)
{
    calls << QStringLiteral("writeProgFile %1").arg(prog);
    return CLocalDevice::writeProgFile(prog);
}

bool RecordingDevice::readAllProgFile()
{
    calls << QStringLiteral("readAllProgFile");
    return CLocalDevice::readAllProgFile();
}

bool RecordingDevice::writeAllProgFile()
{
    calls << QStringLiteral("writeAllProgFile");
    return CLocalDevice::writeAllProgFile();
}

bool RecordingDevice::Send_CMD_READ_LEVEL()
{
    // Counts the read without sending anything and always reports success.
    ++levelReads;
    return true;
}

void RecordingDevice::sendOnline(int online)
{
    calls << QStringLiteral("sendOnline %1").arg(online);
}

void RecordingDevice::setInMusicGain(int gain)
{
    calls << QStringLiteral("setInMusicGain %1").arg(gain);
}
