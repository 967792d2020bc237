#pragma once

#include "LocalDevice.h"

#include <QStringList>

// A parameter image standing in for the application's device while it lives, so that lock,
// program store, levels, output select and the connected flag behave for real. It also keeps
// the lock calls and the calls that have no effect on an image: the channel copy, the program
// block file, the level read, the online and gain controls. Build it before the object under
// test, so that it goes after it.
class RecordingDevice : public CLocalDevice
{
public:
    RecordingDevice();
    ~RecordingDevice() override;

    void registerDispWidget(IDISPWIDGET* w) override;
    void removeDispWidget(IDISPWIDGET* w) override;

    void setLockType(int type, const QByteArray& password) override;
    void copyOutChannel(int src, int dst) override;
    int openProgFile(const QString& path, uchar forWrite) override;
    bool readProgFile(int prog) override;
    bool writeProgFile(int prog) override;
    bool readAllProgFile() override;
    bool writeAllProgFile() override;
    bool Send_CMD_READ_LEVEL() override;
    void sendOnline(int online) override;
    void setInMusicGain(int gain) override;

    // The calls as "name arg, arg", in order.
    QStringList calls;
    int observerCount = 0;
    int levelReads = 0;
};
