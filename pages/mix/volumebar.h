#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "pagepattern.h"
#include "rowengine.h"

#include <QWidget>

#include <vector>

class QRotarySlider;
class QSpinBox;

// What the four hidden volume bars (microphone, centre, subwoofer, surround) share: knob
// groups of a mute button, a knob and a gain box, each volume and mute a kit row sent on the
// tick with the bar's own ids; a group's knob and box are disabled while its mute is 1; refresh
// 226 of a group's maximum number limits its knob and box; the captions follow the language.
// The bars are built and registered but never shown, so only their own widgets raise their
// counters. A bar class builds its form, then calls declare().
class VolumeBar : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    ~VolumeBar() override;

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    void loaddata();
    void language_run();

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);

protected:
    static constexpr int kNoMaximum = -1;

    struct Group
    {
        QAbstractButton* mute;
        QAbstractSlider* knob;
        QSpinBox* box;
        const uchar* muteValue;
        int maximumGroup; // the refresh 226 group that limits it, or kNoMaximum
    };

    VolumeBar(QWidget* parent, uchar startLanguage);

    // The rows in the tick's order (sent, never in the program image), the groups and the
    // captions; then the bar registers and shows its values.
    void declare(std::vector<ParamRow> rowList, std::vector<Group> groupList, std::vector<Caption> captionList);

    // The knob picture of the bar's knobs; the sweep setting each bar gives its own.
    static void setKnobPictures(std::initializer_list<QRotarySlider*> knobs);

    RowEngine rows;

private slots:
    void onRefresh(int cmd, int arg1, int arg2);

private:
    std::vector<Group> groups;
    std::vector<Caption> captions;
    LanguageWatch language;
};
