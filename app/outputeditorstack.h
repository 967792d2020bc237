#pragma once

#include <QStackedWidget>

class CWidgetOutChannel;

// The small stack of output channel editors behind the graph: two editor places and four
// empty ones, the second place on top. Only the editor on top can ever show (a corner of it
// shows through where the graph gives way to a menu or full page), so it is built with the
// stack; the editor below it is built on its first use, into its place.
class OutputEditorStack : public QStackedWidget
{
    Q_OBJECT
public:
    static constexpr int kEditors = 2;

    explicit OutputEditorStack(QWidget* parent = nullptr);

    // The editor of place 0 or 1, built now if it is not yet.
    CWidgetOutChannel* editor(int place);
};
