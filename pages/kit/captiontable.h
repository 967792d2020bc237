#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <utility>
#include <vector>

class QFont;
class QWidget;

// One caption of a page in both languages: which property of which widget gets the text, and
// the font point size per language (0 leaves the widget's font as it is, kDeliveredSize gives
// the language's font at the size the device delivers it).
struct Caption
{
    static constexpr int kDeliveredSize = -1;

    enum class Prop {
        Text,             // QLabel, QAbstractButton
        Title,            // QGroupBox
        Suffix,           // QSpinBox, QDoubleSpinBox
        SpecialValueText, // QAbstractSpinBox, shown at the minimum
        ItemText,         // QComboBox item `index`
        TabText,          // QTabWidget tab `index`
        ToolTip,          // any widget's tool tip
        FontOnly,         // the font alone
    };

    QWidget* widget;
    Prop prop;
    int index;
    const char* en; // UTF-8
    const char* cn; // UTF-8
    int enPoints;
    int cnPoints;
};

// Appends one caption to the table for each of the widgets: the "Mute" of a column of spin boxes.
void addCaptionToEach(std::vector<Caption>& table, std::initializer_list<QWidget*> widgets, Caption::Prop prop,
                      const char* en, const char* cn, int enPoints = 0, int cnPoints = 0);
// Appends the item texts of a combo box to the table, {en, cn} for item 0 on.
void addItemCaptions(std::vector<Caption>& table, QWidget* combo,
                     std::initializer_list<std::pair<const char*, const char*>> items, int enPoints = 0,
                     int cnPoints = 0);

// A page's language_run: sets every caption of the table, in order, for the language (0
// English, any other value Chinese). A caption with a size also gets a copy of the device's
// English or Chinese caption font at that size; one with a size for the other language only
// gets its form's font back.
void applyCaptions(const std::vector<Caption>& table, uchar language);
// The same, after giving every caption's widget the device's caption font of the language as
// delivered (pageFont): for pages whose captions all show in that font.
void applyCaptionsInPageFont(const std::vector<Caption>& table, uchar language);

// The device's caption font of the language at its delivered size; a page sets it on itself
// before its captions.
QFont pageFont(uchar language);
