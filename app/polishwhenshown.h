#pragma once

#include <QObject>

class QWidget;

// Holds back the style polish of the widgets of one window that are hidden when Qt would
// polish them, and polishes each when it first shows. Under the window's style sheet,
// polishing a widget works out its rules, palette, font and pictures; most of the window's
// pages, panels and overlays are hidden at start-up, and many never show in a session.
//
// A widget that shows later is polished as Qt polishes a window that shows: the widget first,
// then its children in order, leaving out those that stay hidden. It took its size unpolished,
// so it is then told that its style changed, as Qt tells a widget whose sheet changes: what it
// lays out from its style (a spin box its text field, for one) follows the polished style.
class PolishWhenShown : public QObject
{
public:
    explicit PolishWhenShown(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(const QWidget& widget) const;
    void polishShownPart(QWidget& root);

    QWidget& window;
};
