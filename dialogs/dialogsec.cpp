#include "dialogsec.h"

#include "IDEVICE.h"
#include "logopicture.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QImage>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// The bitmap: 132 columns by 32 rows in four pages of eight rows, one byte per column and
// page, the top row of a page in bit 0.
constexpr int kColumns = 132;
constexpr int kPages = 4;
constexpr int kRowsPerPage = 8;
constexpr int kLightestDarkGrey = 252; // lighter greys stay blank on the unit's display

// Nine blocks of 64 bytes: the 528 bitmap bytes and 48 zero bytes after them.
constexpr int kBlocks = 9;
constexpr int kBlockSize = std::tuple_size<LogoBitmap>::value;

// Positions outside a small picture count as white, so it lands in the top-left corner.
bool isDark(const QImage& picture, int x, int y)
{
    return picture.valid(x, y) && qGray(picture.pixel(x, y)) <= kLightestDarkGrey;
}

} // namespace

Dialogsec::Dialogsec(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &Dialogsec::notifyRefresh, this, &Dialogsec::onRefresh);
    connect(this, &Dialogsec::notifyTimeOut, this, &Dialogsec::onTimeOut);
    connect(&pictureRead, &QFutureWatcher<LogoPicture>::finished, this, &Dialogsec::showPicture);
    std::fill(std::begin(logo_ack), std::end(logo_ack), 0);
    std::fill(std::begin(logo_data), std::end(logo_data), 0);
    logo_sending = 0;

    using P = Caption::Prop;
    captions = {
        {btnfileopen, P::Text, 0, "Open File", "打开文件", 0, 0},
        {btnOkk, P::Text, 0, "Modify", "修改", 0, 0},
        {btnCancell, P::Text, 0, "Close", "关闭", 0, 0},
    };
    onTimeOut();
}

Dialogsec::~Dialogsec()
{
    topmolt->getDevice()->removeDispWidget(this);
}

// May run on the link thread: only hand the event over to the GUI thread.
void Dialogsec::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void Dialogsec::timeOut()
{
    emit notifyTimeOut();
}

void Dialogsec::onTimeOut()
{
    if (language.changed())
        applyCaptions(captions, language.language());
}

void Dialogsec::setLogoBit(unsigned int n, unsigned char on)
{
    if (n >= unsigned(kLogoBufferSize) * 8)
        return;
    const unsigned char mask = static_cast<unsigned char>(0x80 >> (n % 8));
    if (on)
        logo_data[n / 8] |= mask;
    else
        logo_data[n / 8] &= static_cast<unsigned char>(~mask);
}

void Dialogsec::on_btnfileopen_clicked()
{
    const QString filter = topmolt->getDevice()->GetLanguage() == 0
        ? QStringLiteral("Picture Files (*.bmp;*.jpg;*.png;*.JPEG)")
        : QStringLiteral("打开图形文件 (*.bmp;*.jpg;*.png;*.JPEG)");
    const QString fileName = userPrompt().openFileName(this, QString(), QString(), filter);
    if (fileName.isEmpty())
        return;

    // Read off the window's thread; the button waits for the picture on its way.
    btnfileopen->setEnabled(false);
    pictureFileName = fileName;
    const QSize corner = QSize(kColumns, kPages * kRowsPerPage).expandedTo(label_6->size());
    pictureRead.setFuture(QtConcurrent::run(readLogoPicture, fileName, corner, topmolt->getDevice()->GetLanguage()));
}

void Dialogsec::showPicture()
{
    btnfileopen->setEnabled(true);
    const LogoPicture picture = pictureRead.result();
    if (!picture.refusal.isEmpty()) {
        userPrompt().message(IUserPrompt::Kind::Warning, this, QStringLiteral("Read File"),
                             QStringLiteral("Cannot read file %1: %2.").arg(pictureFileName, picture.refusal));
        return;
    }
    convertPicture(picture.corner);
    // Only what the label shows is kept.
    label_6->setPixmap(QPixmap::fromImage(
        picture.corner.copy(QRect(QPoint(0, 0), label_6->size()).intersected(picture.corner.rect()))));
}

// Every bit is written, so nothing of an earlier picture remains; alpha plays no part.
void Dialogsec::convertPicture(const QImage& picture)
{
    for (int page = 0; page < kPages; ++page) {
        for (int x = 0; x < kColumns; ++x) {
            for (int row = kRowsPerPage - 1; row >= 0; --row) {
                const unsigned int bit = 8 * unsigned(kColumns * page + x) + 7 - unsigned(row);
                setLogoBit(bit, isDark(picture, x, kRowsPerPage * page + row) ? 1 : 0);
            }
        }
    }
}

void Dialogsec::on_btnOkk_clicked()
{
    // A second click while blocks are out would let their late answers complete it.
    btnOkk->setEnabled(false);
    std::fill(std::begin(logo_ack), std::end(logo_ack), 0);
    IDEVICE* device = topmolt->getDevice();
    device->Set_delaytime(100);
    inputBlocked = true;
    CTOPMOLT::sleep(50);
    logo_sending = kSending;
    blocksAwaited = 0;
    for (int block = 0; block < kBlocks; ++block) {
        LogoBitmap bytes;
        const unsigned char* first = logo_data + kBlockSize * block;
        std::copy(first, first + kBlockSize, bytes.begin());
        if (device->Send_CMD_SET_LOGO(block, bytes))
            ++blocksAwaited;
    }
    if (blocksAwaited == 0)
        endUpload(); // offline, or the link took nothing: no answer will come
    CTOPMOLT::sleep(50);
    device->Set_delaytime(0);
    inputBlocked = false;
    if (successDue) {
        successDue = false;
        reportSuccess();
    }
}

void Dialogsec::on_btnCancell_clicked()
{
    hide();
}

// Every answer to a block, and every block the link gave up on, raises refresh 18 once.
void Dialogsec::onRefresh(int cmd, int arg1, int)
{
    if (cmd != refresh::CMD_SET_LOGO)
        return;
    if (arg1 >= 0 && arg1 < kAckFlags)
        logo_ack[arg1] = kAcknowledged;
    if (blocksAwaited > 0)
        --blocksAwaited;

    if (allBlocksAcknowledged()) {
        const bool completesUpload = logo_sending == kSending;
        std::fill(std::begin(logo_ack), std::end(logo_ack), 0);
        // Idle before the box: its event loop runs further refreshes.
        endUpload();
        if (completesUpload && inputBlocked)
            successDue = true;
        else if (completesUpload)
            reportSuccess();
    } else if (logo_sending == kSending && blocksAwaited == 0) {
        endUpload(); // a block went unanswered: the user repeats the upload
    }
}

bool Dialogsec::allBlocksAcknowledged() const
{
    return std::all_of(logo_ack, logo_ack + kBlocks,
                       [](unsigned char flag) { return flag == kAcknowledged; });
}

void Dialogsec::reportSuccess()
{
    userPrompt().message(IUserPrompt::Kind::Information, this, QStringLiteral("LOGO"),
                         QStringLiteral("操作成功!          "));
}

void Dialogsec::endUpload()
{
    logo_sending = 0;
    blocksAwaited = 0;
    btnOkk->setEnabled(true);
}
