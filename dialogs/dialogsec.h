#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "logopicture.h"
#include "pagepattern.h"
#include "ui_dialogsec.h"

#include <QDialog>
#include <QFutureWatcher>

#include <vector>

class QImage;

// The processor's start-up logo: turns a picture file into the 132 x 32 monochrome bitmap the
// unit shows, previews the picture, and uploads the bitmap in nine blocks of command 0x12.
// Success is reported once all nine blocks of the upload are acknowledged. A picture is read
// off the window's thread and checked before it is decoded (see logopicture.h); a file that is
// not taken is refused with the reason. Its captions follow the language.
class Dialogsec : public QDialog, private Ui::Dialogsec, public IDISPWIDGET
{
    Q_OBJECT

public:
    explicit Dialogsec(QWidget* parent);
    ~Dialogsec() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

private slots:
    void on_btnfileopen_clicked();
    void on_btnOkk_clicked();
    void on_btnCancell_clicked();
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

protected:
    static constexpr int kAckFlags = 10;
    static constexpr int kLogoBufferSize = 1000;
    static constexpr unsigned char kAcknowledged = 10;
    static constexpr unsigned char kSending = 16;

    // Bit n counted from the most significant end of byte 0; n beyond the buffer is ignored.
    void setLogoBit(unsigned int n, unsigned char on);

    unsigned char logo_ack[kAckFlags];
    unsigned char logo_data[kLogoBufferSize];
    unsigned char logo_sending;

private:
    void showPicture();
    void convertPicture(const QImage& picture);
    bool allBlocksAcknowledged() const;
    void endUpload();
    void reportSuccess();

    QFutureWatcher<LogoPicture> pictureRead;
    QString pictureFileName;

    // Blocks of the running upload whose answer (or failure) has not come back yet.
    int blocksAwaited = 0;
    // While the send blocks input, a completed upload's box waits for the block to end: the
    // blocked window would swallow the clicks on its button.
    bool inputBlocked = false;
    bool successDue = false;

    // The buttons' captions follow the language while the dialog is open.
    std::vector<Caption> captions;
    LanguageWatch language;
};
