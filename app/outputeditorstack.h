#pragma once

#include <QStackedWidget>

// The small stack of output channel editors behind the graph: two editors and four empty
// places, the second editor on top. Each page is built straight into the stack, so no finished
// editor is moved into it afterwards (a move restyles and re-fonts every one of its widgets).
class OutputEditorStack : public QStackedWidget
{
    Q_OBJECT
public:
    explicit OutputEditorStack(QWidget* parent = nullptr);
};
