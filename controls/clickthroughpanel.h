#pragma once

#include <QObject>

class QWidget;

// A panel that only holds other widgets and draws nothing of its own takes the mouse and the
// wheel only where one of its shown children lies; elsewhere they reach what lies beneath it,
// as the user sees it. It follows its children as they show, hide, move and resize. It must
// not outlive the panel; a page keeps it as a member, gone before the page's widgets.
class ClickThroughPanel : public QObject
{
public:
    explicit ClickThroughPanel(QWidget& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToChildren();

    QWidget& panel;
};
