#pragma once

#include "IDISPWIDGET.h"
#include "captiontable.h"
#include "channelpair.h"
#include "clickthroughpanel.h"
#include "lockoverlays.h"
#include "outchannellayout.h"
#include "outchanneledit.h"
#include "outchannelshared.h"
#include "outchanneltick.h"
#include "pagepattern.h"
#include "ui_widgetoutchannel.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

// The output channel editor: parametric and graphic EQ, crossover filters, input trims,
// microphone input selection and music input gains of the device's current channel. The page
// container builds three; all of them follow every refresh and tick, and only the visible
// one is edited (its slots act only while their widget has focus). The page lays out, loads
// and shows; its slots are an OutChannelEditor's, and its tick serves the edits through an
// OutChannelTick. Both share the page's strips and edits (outchannelshared.h).
class CWidgetOutChannel : public QWidget, public IDISPWIDGET, private Ui::WidgetOutChannel
{
    Q_OBJECT
public:
    explicit CWidgetOutChannel(QWidget* parent = nullptr);
    ~CWidgetOutChannel() override;

    // Only emit: the device may call refresh on the link thread.
    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // Places the parametric EQ panel, its row captions and the two EQ buttons for a channel
    // view 0 to 13.
    void updateUI(int type);
    void toSetupUi(QWidget* parent);

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();

private slots:
    // Bound by name by the form.
    void on_radioButton_peq_clicked();
    void on_radioButton_geq_clicked();
    void on_btnOutEQReset_clicked();

private:
    void findStrips();
    void buildCaptions();
    void applyStripSheets();

    void language_run();
    // What the tick's layout step shows besides what a refresh or a view change may move:
    // the channel, the image's microphone link and sing/dance mode, the link button and the
    // function lock. The step runs again when one of them differs from its last run.
    struct LayoutInputs
    {
        int ch = -1;
        uchar micLink = 0;
        bool micLinkChecked = false;
        uchar operMode = 0;
        std::array<uchar, 4> lock{};
        bool operator==(const LayoutInputs& other) const;
    };
    LayoutInputs layoutInputs(int ch) const;
    void layoutChannel(int ch);
    void followLocks(const ChannelLayout& layout);
    void stackPanelsAbovePage();

    void setupChannel();
    void displayRefresh();
    void showBandStrips();
    void syncFilterCaptions();
    void applyAuxMode(const AuxModeRule& rule, uchar mode);
    void loadProgramBytes();
    void readTrims();

    void loaddata();
    void SetData_HPandLP();
    void SetPEQType(int band, int type);
    QString get_str(int value) const;

    // Widgets of a channel group and the page's own widgets, set once after the form.
    OutChannelControls controls;
    std::vector<Caption> captions;
    ChannelLayouts layouts;
    LockOverlays overlays;
    // The band panel is raised over the page's other rows on every view; between its band strips
    // the mouse reaches the rows beneath it.
    std::unique_ptr<ClickThroughPanel> peqClickThrough;

    LanguageWatch language{237};
    LayoutInputs laidOut;
    bool layoutStale = true; // a refresh or a view change may have moved what the step places
    OutChannelEdits edits;
    uchar dsk_analogBgmGain = 0;
    uchar dsk_analogDvdGain = 0;
    uchar dsk_btGain = 0;
    uchar dsk_hdmiGain = 0;
    uchar dsk_upanGain = 0;
    // The form shows the crossover rows of mode 0 (centre and subwoofer) until a mode arrives.
    uchar AuxChannelMode = 0;
    OutChannelEditor editor{*this, controls, edits};
    OutChannelTick tick{*this, editor, edits};
    ShownChannel shownChannel{[this] { return tick.pendingCount(); },
                              [this](int channel) {
                                  edits.m_nChannel = channel;
                                  tick.flushPending(channel, -1, -1, true);
                              }};

    friend class OutChannelProbe; // tests read the members they check
};
