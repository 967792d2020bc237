/*
 * Fills a six-page stack with empty widgets, named widgetOut1 to widgetOut6, except place 1, which
 * gets an output channel editor at once; editor() swaps an empty place for an editor only when
 * first asked for it.
 */
#include "outputeditorstack.h"

#include "widgetOutChannel.h"

namespace {
constexpr int kPlaces = 6;
constexpr int kTopPlace = 1;

QString placeName(int place)
{
    return QStringLiteral("widgetOut%1").arg(place + 1);
}
} // namespace

OutputEditorStack::OutputEditorStack(QWidget* parent) : QStackedWidget(parent)
{
    for (int place = 0; place < kPlaces; ++place) {
        QWidget* built = place == kTopPlace ? new CWidgetOutChannel(this) : new QWidget(this);
        built->setObjectName(placeName(place));
        addWidget(built);
    }
    setCurrentIndex(kTopPlace);
}

CWidgetOutChannel* OutputEditorStack::editor(int place)
{
    if (auto* built = qobject_cast<CWidgetOutChannel*>(widget(place)))
        return built;
    // The page on top is set again by its index afterwards, so the same place stays on top even
    // when it is the place replaced.
    const int shown = currentIndex();
    QWidget* empty = widget(place);
    auto* built = new CWidgetOutChannel(this);
    built->setObjectName(placeName(place));
    removeWidget(empty);
    delete empty;
    insertWidget(place, built);
    setCurrentIndex(shown);
    return built;
}
