/*
 * Turns a page's table of two-language captions into widget texts and fonts. A page fills the
 * table with addCaptionToEach, addItemCaptions or brace lists, then calls applyCaptions or
 * applyCaptionsInPageFont. Both walk the table in order through setCaptions, which picks each
 * caption's font and hands its text to setCaptionText.
 */
#include "captiontable.h"

#include "IDEVICE.h"
#include "pagepattern.h"
#include "topmolt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace {

void setCaptionText(const Caption& caption, const QString& text)
{
    QWidget* widget = caption.widget;
    // A property is set only when the widget casts to a class that carries it; a widget of another
    // class is passed over without effect.
    switch (caption.prop) {
    case Caption::Prop::Text:
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        break;
    case Caption::Prop::Title:
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(text);
        break;
    case Caption::Prop::Suffix:
        if (auto* box = qobject_cast<QSpinBox*>(widget))
            box->setSuffix(text);
        else if (auto* box = qobject_cast<QDoubleSpinBox*>(widget))
            box->setSuffix(text);
        break;
    case Caption::Prop::SpecialValueText:
        if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
            box->setSpecialValueText(text);
        break;
    case Caption::Prop::ItemText:
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setItemText(caption.index, text);
        break;
    case Caption::Prop::TabText:
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            tabs->setTabText(caption.index, text);
        break;
    case Caption::Prop::ToolTip:
        widget->setToolTip(text);
        break;
    // Nothing is set here; only the font step in setCaptions acts on such a caption.
    case Caption::Prop::FontOnly:
        break;
    }
}

} // namespace

void addCaptionToEach(std::vector<Caption>& table, std::initializer_list<QWidget*> widgets, Caption::Prop prop,
                      const char* en, const char* cn, int enPoints, int cnPoints)
{
    for (QWidget* widget : widgets)
        table.push_back({widget, prop, 0, en, cn, enPoints, cnPoints});
}

void addItemCaptions(std::vector<Caption>& table, QWidget* combo,
                     std::initializer_list<std::pair<const char*, const char*>> items, int enPoints, int cnPoints)
{
    // Item indexes follow list order from 0, so the pairs must line up with the combo box's items.
    int index = 0;
    for (const auto& [en, cn] : items)
        table.push_back({combo, Caption::Prop::ItemText, index++, en, cn, enPoints, cnPoints});
}

QFont pageFont(uchar language)
{
    const IDEVICE* device = topmolt->getDevice();
    // Language 0 picks the English font and any other value the Chinese one, the same test
    // setCaptions uses.
    return language == 0 ? device->getFontEn() : device->getFontCn();
}

namespace {

// Sets the texts and the fonts: a caption that names a size for the language takes the
// language's font at that size; one that names none takes the unsized font where one is given
// (the page's), else its form's font back where the other language names a size.
void setCaptions(const std::vector<Caption>& table, uchar language, const QFont* unsized)
{
    const bool english = language == 0;
    for (const Caption& caption : table) {
        if (!caption.widget)
            continue;
        const int points = english ? caption.enPoints : caption.cnPoints;
        // Take enPoints 12 and cnPoints 0 under applyCaptions: in English the widget gets the
        // English font at 12 points; in Chinese the next branch passes a null font, which the
        // header describes as giving back the form's font. With both sizes 0 and no unsized font,
        // the widget's font is left untouched.
        if (points != 0) {
            QFont font = pageFont(language);
            // kDeliveredSize keeps pageFont's own point size.
            if (points != Caption::kDeliveredSize)
                font.setPointSize(points);
            setCaptionFont(caption.widget, &font);
        } else if (unsized || caption.enPoints != 0 || caption.cnPoints != 0) {
            setCaptionFont(caption.widget, unsized);
        }
        // Every caption gets its text here, after its font, FontOnly ones included.
        setCaptionText(caption, QString::fromUtf8(english ? caption.en : caption.cn));
    }
}

} // namespace

void applyCaptions(const std::vector<Caption>& table, uchar language)
{
    setCaptions(table, language, nullptr);
}

void applyCaptionsInPageFont(const std::vector<Caption>& table, uchar language)
{
    const QFont font = pageFont(language);
    setCaptions(table, language, &font);
}
