#include "multspinbox.h"

#include "captiontables.h"

#include <QStringList>

#include <algorithm>
#include <vector>

using namespace paramrules;

namespace {

// The rows of the type table: the types that share them, the suffix (none: the box keeps its
// own) and the rules.
struct TypeRow
{
    std::vector<int> types;
    std::optional<QString> suffix;
    ParamBoxRules rules;
};

// Rules for a fixed list of texts: raw k shows texts[k] (clamped), and a typed text equal to
// one of them gives its position, anything else 0.
ParamBoxRules choiceRules(std::function<QString(const CParamSpinBox&)> pattern, QStringList texts)
{
    auto toText = [texts](const CParamSpinBox&, int raw) { return texts[std::clamp(raw, 0, int(texts.size()) - 1)]; };
    auto fromText = [texts](const CParamSpinBox&, const QString& text) { return std::max(0, int(texts.indexOf(text))); };
    return {pattern, toText, fromText, int(texts.size()) - 1};
}

// The on/off pattern goes through the translation lookup of the base class's context.
QString onOffPattern(const CParamSpinBox&)
{
    return QSpinBoxCliced::tr("(off)?(OFF)?(ON)?(on)?");
}

ParamBoxRules onOffRules()
{
    ParamBoxRules rules = choiceRules(onOffPattern, {QStringLiteral("OFF"), QStringLiteral("ON")});
    rules.fromText = [](const CParamSpinBox&, const QString& text) {
        return text == QLatin1String("ON") || text == QLatin1String("on") ? 1 : 0;
    };
    return rules;
}

ParamBoxRules signRules()
{
    ParamBoxRules rules = choiceRules(fixedPattern(QStringLiteral("([+-])?")), {QStringLiteral("+"), QStringLiteral("-")});
    rules.fromText = [](const CParamSpinBox&, const QString& text) { return text == QLatin1String("+") ? 0 : 1; };
    return rules;
}

// A decimal integer with a unit: raw v shows v (an empty text for 0 where blankZero), typed
// text gives the integer of capture 1.
ParamBoxRules integerRules(const QString& pattern, int maximum, bool blankZero)
{
    auto toText = [blankZero](const CParamSpinBox&, int raw) {
        return blankZero && raw == 0 ? QString() : QString::number(raw);
    };
    auto fromText = [](const CParamSpinBox& box, const QString& text) { return firstGroupOrZero(box, text).toInt(); };
    return {fixedPattern(pattern), toText, fromText, maximum};
}

// "OFF", then 50 Hz to 1000 Hz in 50 Hz steps; typed with "Hz", "hz" or no unit.
ParamBoxRules stepFrequencyRules()
{
    QStringList texts{QStringLiteral("OFF")};
    for (int k = 1; k <= 20; ++k)
        texts << QString::number(50 * k) + QStringLiteral("Hz");
    const QString pattern = QStringLiteral(
        "(OFF)?(off)?"
        "(50Hz)?(100Hz)?(150Hz)?(200Hz)?(250Hz)?(300Hz)?(350Hz)?"
        "(400Hz)?(450Hz)?(500Hz)?(550Hz)?(600Hz)?(650Hz)?(700Hz)?(750Hz)?(800Hz)?(850Hz)?(900Hz)?(950Hz)?(1000Hz)?"
        "(50hz)?(100hz)?(150hz)?(200hz)?(250hz)?(300hz)?(350hz)?"
        "(400hz)?(450hz)?(500hz)?(550hz)?(600hz)?(650hz)?(700hz)?(750hz)?(800hz)?(850hz)?(900hz)?(950hz)?(1000hz)?"
        "(50)?(100)?(150)?(200)?(250)?(300)?(350)?"
        "(400)?(450)?(500)?(550)?(600)?(650)?(700)?(750)?(800)?(850)?(900)?(950)?(1000)?");
    ParamBoxRules rules = choiceRules(fixedPattern(pattern), texts);
    rules.fromText = [](const CParamSpinBox&, const QString& text) {
        for (int k = 1; k <= 20; ++k) {
            const QString number = QString::number(50 * k);
            if (text == number || text == number + QLatin1String("Hz") || text == number + QLatin1String("hz"))
                return k;
        }
        return 0;
    };
    return rules;
}

// 8 kHz to 16 kHz in 1 kHz steps; typed with "KHz", "khz" or no unit.
ParamBoxRules kilohertzRules()
{
    QStringList texts;
    for (int k = 0; k <= 8; ++k)
        texts << QString::number(k + 8) + QStringLiteral("KHz");
    const QString pattern = QStringLiteral("(8)?(9)?(10)?(11)?(12)?(13)?(14)?(15)?(16)?(KHz)?(khz)?");
    ParamBoxRules rules = choiceRules(fixedPattern(pattern), texts);
    rules.fromText = [](const CParamSpinBox&, const QString& text) {
        for (int k = 1; k <= 8; ++k) {
            const QString number = QString::number(k + 8);
            if (text == number || text == number + QLatin1String("KHz") || text == number + QLatin1String("khz"))
                return k;
        }
        return 0;
    };
    return rules;
}

ParamBoxRules filterCountRules()
{
    const QString pattern = QStringLiteral("(4 FILTERS)?(2 FILTERS)?(4 filters)?(2 filters)?");
    ParamBoxRules rules = choiceRules(fixedPattern(pattern), {QStringLiteral("4 FILTERS"), QStringLiteral("2 FILTERS")});
    rules.fromText = [](const CParamSpinBox&, const QString& text) {
        return text == QLatin1String("2 FILTERS") || text == QLatin1String("2 filters") ? 1 : 0;
    };
    return rules;
}

// Every reverb type name, each optional, in value order. The typed name of value 0 and 1 (the
// same text) gives 1.
ParamBoxRules reverbTypeRules()
{
    const QStringList names(REVERB_TYPE_TEXT.begin(), REVERB_TYPE_TEXT.end());
    QString pattern;
    for (const QString& name : names)
        pattern += QLatin1Char('(') + name + QStringLiteral(")?");
    ParamBoxRules rules = choiceRules(fixedPattern(pattern), names);
    rules.fromText = [names](const CParamSpinBox&, const QString& text) {
        const int k = int(names.indexOf(text, 1));
        return k < 1 ? 0 : k;
    };
    return rules;
}

// Tenths of a second with "s" after the number.
ParamBoxRules secondsRules()
{
    auto toText = [](const CParamSpinBox& box, int raw) { return localeFixed(box, raw / 10.0, 1) + QLatin1Char('s'); };
    auto fromText = [](const CParamSpinBox& box, const QString& text) {
        const std::optional<QString> number = firstGroup(box, text);
        return number ? truncated(10 * number->toDouble()) : box.value();
    };
    return {fixedPattern(QStringLiteral("((\\d)|(\\d\\.)|(\\d\\.\\d)|(\\ ))(s)?")), toText, fromText, 60};
}

// Half milliseconds: a number, optional blanks, then "ms", "毫秒" or (type 90, which keeps the
// suffix the form gave it) the box's own suffix.
ParamBoxRules halfMillisecondRules(int maximum, bool ownSuffix)
{
    ParamBoxRules rules = linearRules(QString(), 0, 2, 1, maximum, true);
    rules.pattern = [ownSuffix](const CParamSpinBox& box) {
        QString units = QStringLiteral("ms|毫秒");
        if (ownSuffix && !box.suffix().isEmpty())
            units += QLatin1Char('|') + QRegExp::escape(box.suffix());
        return QStringLiteral("(([0-9]+(\\.))?[0-9]*)(\\s*)(") + units + QStringLiteral(")?");
    };
    return rules;
}

// Levels from -20 to +20 dBu; typed as a signed integer of one or two digits.
ParamBoxRules dbuRules()
{
    auto toText = [](const CParamSpinBox& box, int raw) { return box.locale().toString(double(raw - 20), 'g', 6); };
    auto fromText = [](const CParamSpinBox& box, const QString& text) {
        QRegExp rx = box.pattern();
        if (rx.indexIn(text, 0) < 0)
            return box.value();
        const int sign = rx.cap(1) == QLatin1String("-") ? -1 : 1;
        return sign * rx.cap(2).toInt() + 20;
    };
    return {fixedPattern(QStringLiteral("(\\-)?(\\d{1,2})(\\s*)(dBu)?")), toText, fromText, 40};
}

// Types outside the table: no text, and typed text gives 0.
const ParamBoxRules kUnknownType{fixedPattern(QString()), [](const CParamSpinBox&, int) { return QString(); },
                                 [](const CParamSpinBox&, const QString&) { return 0; }, std::nullopt};

const QString kDecibelPattern = QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)(\\s*)(dB)");

const std::vector<TypeRow>& typeTable()
{
    static const std::vector<TypeRow> table = {
        {{0, 40}, QString(), onOffRules()},
        {{1, 54, 57, 58, 59, 60, 61, 87}, QStringLiteral("dB"), linearRules(kDecibelPattern, 60, 2, 1, 60, true)},
        {{2, 55, 88}, QString(), signRules()},
        {{41, 42, 45, 47, 48, 49, 50, 51, 52, 53, 62, 84, 85, 86}, QStringLiteral("%"),
         integerRules(QStringLiteral("(\\d{0,3})(\\s*)(%)?"), 100, false)},
        {{43, 83}, QString(), stepFrequencyRules()},
        {{44}, QString(), kilohertzRules()},
        {{46}, QStringLiteral("0ms"), integerRules(QStringLiteral("(\\d{0,2})(\\s*)(0ms)?"), 64, true)},
        {{81}, QStringLiteral("0ms"), integerRules(QStringLiteral("(\\d{0,2})(\\s*)(0ms)?"), 25, true)},
        {{56}, QString(), filterCountRules()},
        {{80}, QString(), reverbTypeRules()},
        {{82}, QString(), secondsRules()},
        {{89}, QStringLiteral("毫秒"), halfMillisecondRules(10, false)},
        {{90}, std::nullopt, halfMillisecondRules(60, true)},
        {{160}, QStringLiteral("dBu"), dbuRules()},
    };
    return table;
}

const TypeRow* rowOf(int type)
{
    for (const TypeRow& row : typeTable()) {
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end())
            return &row;
    }
    return nullptr;
}

} // namespace

CMultSpinBox::CMultSpinBox(QWidget* parent) : CParamSpinBox(rowOf(0)->rules, parent)
{
    setType(0);
}

void CMultSpinBox::setType(int newType)
{
    type = newType;
    const TypeRow* row = rowOf(type);
    if (!row) {
        setRules(kUnknownType);
        return;
    }
    setRules(row->rules);
    setMaximum(*row->rules.maximum);
    if (row->suffix)
        setSuffix(*row->suffix);
    renewValidator();
}
