#pragma once

#include <QComboBox>

// A combo box that builds its popup when the popup is first needed rather than on the first
// font or style change. QComboBox answers each such change by building its whole popup (a
// window with a list view, scroll bars and scrollers) and laying its items out, and every form
// sets fonts and style sheets on its combo boxes while it is built; most of those popups are
// never opened. While no popup exists, this class notes the change and lets QWidget handle it
// (repaint, geometry); the noted changes reach QComboBox the moment the popup or the size hint
// is asked for, so the popup, its font, its delegate and the size hints are those of a plain
// QComboBox given the same changes. Once the popup exists, every change goes straight through;
// so does a font change while no style sheet applies, as the popup's font depends on when it is
// built then.
class LazyPopupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LazyPopupComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool popupBuilt() const;
    bool styledBySheet() const;
    // Hands the noted changes to QComboBox, style first so that a popup built by it takes the
    // font change after.
    void applyHeldChanges();

    bool fontChangeHeld = false;
    bool styleChangeHeld = false;
};
