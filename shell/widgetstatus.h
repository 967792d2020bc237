#pragma once

#include "ICommStatus.h"
#include "ui_widgetstatus.h"

#include <QFont>
#include <QWidget>

// The one-line status display beside the tool bar's menu. It takes status texts from any
// thread (the reply handler and the port finder write from link threads) and shows them on
// the GUI thread, in the window's language: a switch shows the last text in the new language.
class CWidgetStatus : public QWidget, public Ui::WidgetStatus, public ICommStatus
{
    Q_OBJECT
public:
    explicit CWidgetStatus(QWidget* parent = nullptr);

    void setText(const QString& text) override;
    void setTexts(const QString& english, const QString& chinese, uchar language) override;

    // The window's language (0 English): the last text again in it, in its face.
    void showLanguage(uchar language);

signals:
    void notifyTextChanged(QString text);
    void notifyTextsChanged(QString english, QString chinese);

private slots:
    void onTextChanged(QString text);
    void onTextsChanged(QString english, QString chinese);

private:
    void showText();

    QFont formFont; // the Song face the Chinese texts are drawn in
    uchar language;
    QString englishText;
    QString chineseText;
};
