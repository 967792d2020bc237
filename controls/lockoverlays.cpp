/*
 * Keeps one entry per overlay, made on first mention, holding the group and mask it follows, any
 * named controls and the controls it disabled. apply tests the function-lock bit and the group's
 * mask byte from the status record and shows or hides each followed overlay; showing disables what
 * the overlay locks, and hiding enables those again unless another overlay still holds them.
 */
#include "lockoverlays.h"

#include "DataConf.h"

namespace {

uchar groupMask(const ZTSTATES& status, LockOverlays::Group group)
{
    switch (group) {
    case LockOverlays::Group::A:
        return status.front_locka;
    case LockOverlays::Group::B:
        return status.front_lockb;
    case LockOverlays::Group::C:
        return status.front_lockc;
    }
    return 0;
}

constexpr uchar kFunctionLockOn = 0x01;

} // namespace

void LockOverlays::follow(QWidget* overlay, Group group, uchar mask)
{
    Entry& entry = entryFor(overlay);
    entry.group = group;
    entry.mask = mask;
}

void LockOverlays::lockControls(QWidget* overlay, const QList<QWidget*>& controls)
{
    Entry& entry = entryFor(overlay);
    entry.named = QList<QPointer<QWidget>>(controls.begin(), controls.end());
}

void LockOverlays::apply(const ZTSTATES& status)
{
    for (Entry& entry : entries) {
        // Overlays never passed to follow, or since deleted, keep whatever setShown last did.
        if (!entry.group || !entry.overlay)
            continue;
        setShown(entry.overlay, isLocked(status, *entry.group, entry.mask));
    }
}

bool LockOverlays::isLocked(const ZTSTATES& status, Group group, uchar mask)
{
    return (status.front_status & kFunctionLockOn) && (groupMask(status, group) & mask);
}

void LockOverlays::setShown(QWidget* overlay, bool shown)
{
    Entry& entry = entryFor(overlay);
    if (shown) {
        if (!entry.named)
            overlay->raise();
        overlay->show();
        cover(entry);
    } else {
        overlay->hide();
        uncover(entry);
    }
}

LockOverlays::Entry& LockOverlays::entryFor(QWidget* overlay)
{
    for (Entry& entry : entries) {
        if (entry.overlay == overlay)
            return entry;
    }
    // A new entry follows no group, so apply leaves it alone until follow is called.
    entries.append(Entry{overlay, std::nullopt, 0, {}, std::nullopt});
    return entries.last();
}

// Disables the named controls, or else the siblings under the overlay. A control the page
// disabled itself stays the page's business and is not enabled again on unlocking; one that
// several shown overlays cover is enabled when the last of them hides.
void LockOverlays::cover(Entry& entry)
{
    for (QWidget* control : lockedBy(entry)) {
        if (!control || entry.disabledHere.contains(control))
            continue;
        // Example: overlays A and B cover one button; A disables it, B finds it disabled by A and
        // records it too; hiding A leaves it off as B still holds it, and hiding B then enables
        // it.
        if (control->testAttribute(Qt::WA_Disabled) && !disabledByOverlay(control, &entry))
            continue;
        control->setEnabled(false);
        entry.disabledHere.append(control);
    }
}

QList<QWidget*> LockOverlays::lockedBy(const Entry& entry) const
{
    QList<QWidget*> controls;
    // Named controls replace the geometric search entirely, even when the list is empty.
    if (entry.named) {
        for (const QPointer<QWidget>& control : *entry.named)
            controls.append(control);
        return controls;
    }
    QWidget* overlay = entry.overlay;
    QWidget* parent = overlay->parentWidget();
    if (!parent)
        return controls;
    // Only direct children of the overlay's parent that overlap its rectangle count, both in
    // parent coordinates; the overlay itself and child windows are left out.
    const QRect covered = overlay->geometry();
    for (QWidget* sibling : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling != overlay && !sibling->isWindow() && sibling->geometry().intersects(covered))
            controls.append(sibling);
    }
    return controls;
}

void LockOverlays::uncover(Entry& entry)
{
    for (const QPointer<QWidget>& control : qAsConst(entry.disabledHere)) {
        if (control && !disabledByOverlay(control, &entry))
            control->setEnabled(true);
    }
    // Cleared even for controls left disabled, so the next cover looks at them afresh.
    entry.disabledHere.clear();
}

bool LockOverlays::disabledByOverlay(const QWidget* control, const Entry* except) const
{
    for (const Entry& entry : entries) {
        if (&entry != except && entry.disabledHere.contains(const_cast<QWidget*>(control)))
            return true;
    }
    return false;
}
