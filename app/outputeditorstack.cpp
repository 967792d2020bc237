#include "outputeditorstack.h"

#include "widgetOutChannel.h"

namespace {
constexpr int kEditors = 2;
constexpr int kPages = 6;
} // namespace

OutputEditorStack::OutputEditorStack(QWidget* parent) : QStackedWidget(parent)
{
    for (int page = 0; page < kPages; ++page) {
        QWidget* built = page < kEditors ? new CWidgetOutChannel(this) : new QWidget(this);
        built->setObjectName(QStringLiteral("widgetOut%1").arg(page + 1));
        addWidget(built);
    }
}
