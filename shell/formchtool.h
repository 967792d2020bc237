#pragma once

#include "IDISPWIDGET.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "ui_formchtool.h"

#include <QWidget>

#include <array>

class IDEVICE;
class QAction;
class QMenu;

// The channel bar above the page area: chooses the channel view the window shows, switches
// the auxiliary outputs between centre plus subwoofer and pre outputs, and switches the
// language of the whole interface. It also keeps the four channel-pair link flags in step
// with the program image and shows which of its groups the front-panel function lock covers.
//
// Views 0 to 11 are the channels; 12 is the recorder and 13 delay and compressor.
class FormChTool : public QWidget, private Ui::FormChTool, public IDISPWIDGET
{
    Q_OBJECT

public:
    static constexpr unsigned kViewCount = 14;

    explicit FormChTool(QWidget* parent = nullptr);
    ~FormChTool() override;

    void toSetupUi(QWidget* parent);
    void channel_change(unsigned channel);
    // The start-up view: echo first, then music.
    void set_mike();
    void language_run();
    // Shows an aux-output mode on the bar: 0 centre and subwoofer, 1 pre outputs.
    void SetAuxoutMode(int mode);
    void loaddata();

    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

signals:
    void notifyRefresh(int cmd, int arg1, int arg2);
    void notifyTimeOut();

public slots:
    void onRefresh(int cmd, int arg1, int arg2);
    void onTimeOut();
    void SubAction_sub_clicked();
    void SubAction_sur_clicked();

private slots:
    void on_btnmusic_clicked();
    void on_btnmike_clicked();
    void on_Button_MIC_A_clicked();
    void on_btnmike_1_clicked();
    void on_Button_MIC_B_clicked();
    void on_Button_MUS_L_clicked();
    void on_Button_MUS_R_clicked();
    void on_btnsub_clicked();
    void on_btncenter_clicked();
    void on_echoButton_clicked();
    void on_btnmain_clicked();
    void on_Button_MAIN_L_clicked();
    void on_Button_MAIN_R_clicked();
    void on_Button_SURR_clicked();
    void on_Button_SURR_L_clicked();
    void on_Button_SURR_R_clicked();
    void on_revButton_clicked();
    void on_btnsurround_clicked();
    void on_Button_record_clicked();
    void on_pushButton_delay_compress_clicked();
    void on_checkBox_mus_L_clicked();
    void on_checkBox_mus_R_clicked();
    void on_checkBox_mic_A_clicked();
    void on_checkBox_mic_B_clicked();
    void on_checkBox_main_L_clicked();
    void on_checkBox_main_R_clicked();
    void on_checkBox_surr_L_clicked();
    void on_checkBox_surr_R_clicked();
    void on_btnChangeLanguage_clicked();

private:
    enum Pair { Music, Mic, Main, Surround, PairCount };

    // One linked channel pair: its two boxes, its flag, the program image byte that keeps
    // it, the view a change selects and the sender that tells the processor.
    struct LinkPair
    {
        QCheckBox* boxA;
        QCheckBox* boxB;
        int imageByte;
        unsigned view;
        void (*send)(IDEVICE& device, uchar flag);
        uchar flag = 0;
        ChangeCounter counter;
    };

    // What a view checks and which frames mark it.
    struct ViewLook
    {
        QPushButton* checked[2];
        QGroupBox* frame;
        QGroupBox* partnerFrame; // null for a single view
        int linkByte;            // program image byte of the pair; -1 for a single view
        QPushButton* sideSelector;
    };

    void buildAuxMenu();
    void buildTables();
    void chooseAuxMode(int mode);
    void linkBoxClicked(Pair pair, QCheckBox* clicked);
    void readLinkFlagsFromImage();
    void showLockState();
    void styleView(unsigned view);
    void setSurroundSelectorsVisible(bool visible);
    void sendLinkAndReread(LinkPair& pair);

    LanguageWatch language{237};
    // The aux-output mode the bar shows and sends (0 centre and subwoofer, 1 pre outputs).
    uchar auxoutmode = 0;
    ChangeCounter kc_AuxChannelMode;
    QMenu* SubMenu = nullptr;
    QAction* SubAction_sur = nullptr;
    QAction* SubAction_sub = nullptr;
    std::array<LinkPair, PairCount> pairs{};
    std::array<ViewLook, kViewCount> views{};
    std::array<QPushButton*, 8> sideSelectors{};
    std::array<QGroupBox*, kViewCount> frames{};
    LockOverlays overlays;
};
