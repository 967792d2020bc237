/*
 * Runs the shared volume bar. declare() installs the rows, groups and captions, registers with the
 * device, connects the refresh signal and loads the values. Each tick applies the captions after a
 * language change, enables each group's controls by its mute byte and sends raised rows. Device
 * refreshes arrive through refresh(), which only emits, and reach onRefresh() through that
 * connection.
 */
#include "volumebar.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "rotaryslider.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QSpinBox>

namespace {

constexpr int kKnobPicture = 1;
constexpr uchar kMuted = 1;

} // namespace

VolumeBar::VolumeBar(QWidget* parent, uchar startLanguage) : QWidget(parent), language(startLanguage) {}

VolumeBar::~VolumeBar()
{
    topmolt->getDevice()->removeDispWidget(this);
}

void VolumeBar::declare(std::vector<ParamRow> rowList, std::vector<Group> groupList, std::vector<Caption> captionList)
{
    rows.setRows(std::move(rowList));
    rows.bind(this);
    groups = std::move(groupList);
    captions = std::move(captionList);
    topmolt->getDevice()->registerDispWidget(this);
    connect(this, &VolumeBar::notifyRefresh, this, &VolumeBar::onRefresh);
    loaddata();
}

void VolumeBar::setKnobPictures(std::initializer_list<QRotarySlider*> knobs)
{
    for (QRotarySlider* knob : knobs)
        knob->setpixmap(kKnobPicture);
}

void VolumeBar::refresh(int cmd, int arg1, int arg2)
{
    emit notifyRefresh(cmd, arg1, arg2);
}

void VolumeBar::timeOut()
{
    if (language.changed())
        language_run();
    for (const Group& group : groups) {
        // Only a mute byte of exactly 1 disables the group; any other value enables it.
        const bool audible = *group.muteValue != kMuted;
        group.knob->setEnabled(audible);
        group.box->setEnabled(audible);
    }
    rows.send();
}

void VolumeBar::onRefresh(int cmd, int arg1, int arg2)
{
    if (cmd != refresh::CMD_MAX_VALUE)
        return;
    for (const Group& group : groups) {
        // arg2 names the group to limit, and arg1 is the new maximum for both its knob and its
        // box.
        if (group.maximumGroup == arg2) {
            group.box->setMaximum(arg1);
            group.knob->setMaximum(arg1);
        }
    }
}

void VolumeBar::loaddata()
{
    rows.load();
}

void VolumeBar::language_run()
{
    applyCaptions(captions, language.language());
}
