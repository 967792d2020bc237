#pragma once

#include "IDISPWIDGET.h"
#include "lockoverlays.h"
#include "pagepattern.h"
#include "qtowntexts.h"
#include "ui_widgetdevice.h"
#include "usereventfilter.h"

#include <QWidget>

#include <memory>

// The main window's content: its form builds every page once, in the order in which the
// pages then receive every refresh and tick. The container registers after them, so it lays
// out a view only after every page has handled the channel change or menu command. It
// switches the channel views, toggles the menu pages, shows the link state on the
// online/offline button and starts a connect or a disconnect from it.
class CWidgetDevice : public QWidget, public Ui_WidgetDevice, public IDISPWIDGET
{
    Q_OBJECT
public:
    static constexpr int kViewCount = 14; // channel views 0 to 13

    explicit CWidgetDevice(QWidget* parent = nullptr);
    ~CWidgetDevice() override;

    virtual void setInputEnabled(bool enabled);
    // Works on the calling thread; only commands raised on the GUI thread concern it.
    void refresh(int cmd, int arg1, int arg2) override;
    void timeOut() override;

    // Lays out the view of one channel; arg only goes to the debug line.
    void setMode(int view, int arg);

    int currentView() const { return currentViewNumber; }
    uchar auxOutputMode() const { return auxOutMode; }

public slots:
    void offline_click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void toggleMenuPage(int page);
    void showChannelView(int view);
    void placeLockVeil(int view);
    void showLinkState();
    void showLanguage();
    QList<QWidget*> parameterPages() const;
    QList<QWidget*> volumeBars() const;
    QList<QWidget*> menuPages() const;

    int lastLink = -5;
    int blink = 0;
    uchar currentViewNumber = 2;
    uchar lastChannelView = 1;
    uchar auxOutMode = 0;
    QUserEventFilter inputFilter;
    LockOverlays overlays;
    LanguageWatch language;
    QtOwnTexts qtOwnTexts;
    std::unique_ptr<FormMainVol> programsModeBar;
};
