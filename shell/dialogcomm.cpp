/*
 * A test panel whose buttons call the device directly. The slider and the Gain button set the
 * input music gain. The offline button sends online state 0, and the search button starts the port
 * finder. The online button does nothing.
 */
#include "dialogcomm.h"

#include "DeviceSearcher.h"
#include "IDEVICE.h"
#include "topmolt.h"
#include "ui_dialogcomm.h"

namespace {
// The gain the Gain button sends, whatever the slider shows; the slider does not move with it.
constexpr int kTestGain = 30;
}

DialogComm::DialogComm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogComm>())
{
    ui->setupUi(this);
}

DialogComm::~DialogComm() = default;

void DialogComm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void DialogComm::on_horizontalSlider_valueChanged(int value)
{
    topmolt->getDevice()->setInMusicGain(value);
}

void DialogComm::on_BtnGain_clicked()
{
    topmolt->getDevice()->setInMusicGain(kTestGain);
}

void DialogComm::on_BtnOffine_clicked()
{
    topmolt->getDevice()->sendOnline(0);
}

void DialogComm::on_BtnOnline_clicked() {}

// The finder reports through its status sink and raises the rx flag when a port answers.
void DialogComm::on_BtnSearch_clicked()
{
    topmolt->devSearcher()->startSearch();
}
