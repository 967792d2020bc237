#pragma once

#include <QtGlobal>

// Qt warns "Could not create pixmap from <path>" every time it polishes a widget whose style
// sheet names a picture the resource bundle does not hold. Some forms name such pictures on
// purpose (their panels show no image), so a run would repeat the same line hundreds of
// times. While an object of this class lives, each missing picture is reported once; every
// other message reaches the handler that was installed before, unchanged.
class MissingPictureWarnings
{
public:
    MissingPictureWarnings();
    ~MissingPictureWarnings();

    MissingPictureWarnings(const MissingPictureWarnings&) = delete;
    MissingPictureWarnings& operator=(const MissingPictureWarnings&) = delete;

private:
    QtMessageHandler previousHandler;
};
