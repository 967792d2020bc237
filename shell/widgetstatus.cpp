/*
 * Keeps the last status text in English and in Chinese and shows one of them on lblStatus, chosen
 * by the stored language, which also picks the label's font. Texts arrive through signals, so the
 * slots that store and draw them run on the widget's thread.
 */
#include "widgetstatus.h"

#include "IDEVICE.h"
#include "topmolt.h"

namespace {

constexpr int kEnglishPointSize = 10;

} // namespace

CWidgetStatus::CWidgetStatus(QWidget* parent)
    : QWidget(parent), language(topmolt->getDevice()->GetLanguage()), englishText(QStringLiteral("Offline"))
{
    setupUi(this);
    // Saved before any change, so a switch away from English can restore the form's own font.
    formFont = lblStatus->font();
    // The status line lives on the GUI thread: a text set on a link thread is queued here.
    connect(this, &CWidgetStatus::notifyTextChanged, this, &CWidgetStatus::onTextChanged);
    connect(this, &CWidgetStatus::notifyTextsChanged, this, &CWidgetStatus::onTextsChanged);
    showLanguage(language);
}

void CWidgetStatus::setText(const QString& text)
{
    emit notifyTextChanged(text);
}

void CWidgetStatus::setTexts(const QString& english, const QString& chinese, uchar)
{
    emit notifyTextsChanged(english, chinese);
}

void CWidgetStatus::showLanguage(uchar newLanguage)
{
    language = newLanguage;
    if (language == 0) {
        QFont latin = topmolt->getDevice()->getFontEn();
        latin.setPointSize(kEnglishPointSize);
        lblStatus->setFont(latin);
    } else {
        lblStatus->setFont(formFont);
    }
    showText();
}

void CWidgetStatus::onTextChanged(QString text)
{
    // One text fills both slots, so a later language switch still shows it.
    onTextsChanged(text, text);
}

void CWidgetStatus::onTextsChanged(QString english, QString chinese)
{
    englishText = english;
    chineseText = chinese;
    showText();
}

void CWidgetStatus::showText()
{
    lblStatus->setText(QStringLiteral("  ") + (language == 0 ? englishText : chineseText));
}
