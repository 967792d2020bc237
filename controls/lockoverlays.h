#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

struct ZTSTATES;

// The lock overlays of one page. An overlay is a plain widget (object name THR_...) placed
// above a group of controls; while the front-panel function lock holds that group, the
// overlay is shown. A locked group takes no input at all, whatever z-order the form gives:
// showing an overlay raises it and disables the sibling controls it covers (so they take no
// mouse, key or wheel input), hiding it enables exactly those controls again.
class LockOverlays
{
public:
    // Function-lock groups: status bytes 1, 2 and 3 of the status record.
    enum class Group { A, B, C };

    // Lets the overlay follow one bit of a group's lock mask in apply().
    void follow(QWidget* overlay, Group group, uchar mask);
    // The function lock as the status record holds it: with bit 0 of status byte 0 clear every
    // followed overlay hides, otherwise each shows while its bit is set.
    void apply(const ZTSTATES& status);
    // Shows or hides one overlay, followed or not.
    void setShown(QWidget* overlay, bool shown);
    // For an overlay whose geometry does not match its group: shown, it stays where the form
    // stacks it (no raise) and disables exactly these controls; hidden, it enables them again.
    void lockControls(QWidget* overlay, const QList<QWidget*>& controls);
    // Whether the function lock holds a bit of a group's mask.
    static bool isLocked(const ZTSTATES& status, Group group, uchar mask);

private:
    struct Entry
    {
        QPointer<QWidget> overlay;
        std::optional<Group> group;
        uchar mask = 0;
        QList<QPointer<QWidget>> disabledHere; // the controls this overlay disabled
        std::optional<QList<QPointer<QWidget>>> named; // the controls it locks, when named
    };

    Entry& entryFor(QWidget* overlay);
    void cover(Entry& entry);
    QList<QWidget*> lockedBy(const Entry& entry) const;
    void uncover(Entry& entry);
    bool disabledByOverlay(const QWidget* control, const Entry* except) const;

    QList<Entry> entries;
};
