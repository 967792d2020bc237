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

using TypedText = std::function<int(const CParamSpinBox&, const QString&)>;

// Rules for a fixed list of texts: raw k shows texts[k] (clamped, as a form may set a larger
// maximum after the type), the maximum is the last position.
ParamBoxRules choiceRules(const QString& pattern, const QStringList& texts, TypedText fromText)
{
    auto toText = [texts](const CParamSpinBox&, int raw) { return texts[std::clamp(raw, 0, int(texts.size()) - 1)]; };
    return {fixedPattern(pattern), toText, std::move(fromText), int(texts.size()) - 1};
}

// Typed text: 1 for one of the spellings, 0 for anything else.
TypedText oneFor(const QStringList& spellings)
{
    return [spellings](const CParamSpinBox&, const QString& text) { return spellings.contains(text) ? 1 : 0; };
}

// The on/off pattern goes through the translation lookup of the base class's context.
ParamBoxRules onOffRules()
{
    ParamBoxRules rules = choiceRules(QString(), {QStringLiteral("OFF"), QStringLiteral("ON")},
                                      oneFor({QStringLiteral("ON"), QStringLiteral("on")}));
    rules.pattern = [](const CParamSpinBox&) { return QSpinBoxCliced::tr("(off)?(OFF)?(ON)?(on)?"); };
    return rules;
}

ParamBoxRules signRules()
{
    return choiceRules(QStringLiteral("([+-])?"), {QStringLiteral("+"), QStringLiteral("-")},
                       [](const CParamSpinBox&, const QString& text) { return text == QLatin1String("+") ? 0 : 1; });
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

// Typed text: k (1 to last) for number(k) alone or followed by one of the units; anything else 0.
TypedText stepFor(int last, int (*numberOf)(int k), const QStringList& units)
{
    return [=](const CParamSpinBox&, const QString& text) {
        for (int k = 1; k <= last; ++k) {
            const QString number = QString::number(numberOf(k));
            if (text == number || (text.startsWith(number) && units.contains(text.mid(number.size()))))
                return k;
        }
        return 0;
    };
}

// "OFF", then 50 Hz to 1000 Hz in 50 Hz steps.
ParamBoxRules stepFrequencyRules()
{
    auto hertzOf = [](int k) { return 50 * k; };
    QStringList texts{QStringLiteral("OFF")};
    for (int k = 1; k <= 20; ++k)
        texts << QString::number(hertzOf(k)) + QStringLiteral("Hz");
    const QString pattern = QStringLiteral(
        "(OFF)?(off)?"
        "(50Hz)?(100Hz)?(150Hz)?(200Hz)?(250Hz)?(300Hz)?(350Hz)?"
        "(400Hz)?(450Hz)?(500Hz)?(550Hz)?(600Hz)?(650Hz)?(700Hz)?(750Hz)?(800Hz)?(850Hz)?(900Hz)?(950Hz)?(1000Hz)?"
        "(50hz)?(100hz)?(150hz)?(200hz)?(250hz)?(300hz)?(350hz)?"
        "(400hz)?(450hz)?(500hz)?(550hz)?(600hz)?(650hz)?(700hz)?(750hz)?(800hz)?(850hz)?(900hz)?(950hz)?(1000hz)?"
        "(50)?(100)?(150)?(200)?(250)?(300)?(350)?"
        "(400)?(450)?(500)?(550)?(600)?(650)?(700)?(750)?(800)?(850)?(900)?(950)?(1000)?");
    return choiceRules(pattern, texts, stepFor(20, hertzOf, {QStringLiteral("Hz"), QStringLiteral("hz")}));
}

// 8 kHz to 16 kHz in 1 kHz steps.
ParamBoxRules kilohertzRules()
{
    auto kilohertzOf = [](int k) { return k + 8; };
    QStringList texts;
    for (int k = 0; k <= 8; ++k)
        texts << QString::number(kilohertzOf(k)) + QStringLiteral("KHz");
    const QString pattern = QStringLiteral("(8)?(9)?(10)?(11)?(12)?(13)?(14)?(15)?(16)?(KHz)?(khz)?");
    return choiceRules(pattern, texts, stepFor(8, kilohertzOf, {QStringLiteral("KHz"), QStringLiteral("khz")}));
}

ParamBoxRules filterCountRules()
{
    return choiceRules(QStringLiteral("(4 FILTERS)?(2 FILTERS)?(4 filters)?(2 filters)?"),
                       {QStringLiteral("4 FILTERS"), QStringLiteral("2 FILTERS")},
                       oneFor({QStringLiteral("2 FILTERS"), QStringLiteral("2 filters")}));
}

// Every reverb type name, each optional, in value order. The name of values 0 and 1 (the same
// text) gives 1.
ParamBoxRules reverbTypeRules()
{
    const QStringList names(REVERB_TYPE_TEXT.begin(), REVERB_TYPE_TEXT.end());
    QString pattern;
    for (const QString& name : names)
        pattern += QLatin1Char('(') + name + QStringLiteral(")?");
    return choiceRules(pattern, names, [names](const CParamSpinBox&, const QString& text) {
        return std::max(0, int(names.indexOf(text, 1)));
    });
}

// Tenths of a second with "s" after the number.
ParamBoxRules secondsRules()
{
    auto toText = [](const CParamSpinBox&, int raw) { return fixed(raw / 10.0, 1) + QLatin1Char('s'); };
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

// Levels from -20 to +20 dBu; typed as a signed integer of one or two digits. The digits may
// still be missing, so that a minus sign typed over the value of a box at 0 dBu or more is
// taken as the start of a number; a sign alone keeps the value.
ParamBoxRules dbuRules()
{
    auto toText = [](const CParamSpinBox&, int raw) { return QString::number(double(raw - 20), 'g', 6); };
    auto fromText = [](const CParamSpinBox& box, const QString& text) {
        QRegExp rx = box.pattern();
        if (rx.indexIn(text, 0) < 0 || rx.cap(2).isEmpty())
            return box.value();
        const int sign = rx.cap(1) == QLatin1String("-") ? -1 : 1;
        return sign * rx.cap(2).toInt() + 20;
    };
    return {fixedPattern(QStringLiteral("(\\-)?(\\d{0,2})(\\s*)(dBu)?")), toText, fromText, 40};
}

// Types outside the table: no text, and typed text gives 0.
const ParamBoxRules kUnknownType{fixedPattern(QString()), [](const CParamSpinBox&, int) { return QString(); },
                                 [](const CParamSpinBox&, const QString&) { return 0; }, std::nullopt};

const std::vector<TypeRow>& typeTable()
{
    static const std::vector<TypeRow> table = {
        {{0, 40}, QString(), onOffRules()},
        {{1, 54, 57, 58, 59, 60, 61, 87}, QStringLiteral("dB"), linearRules(decibelPattern(), 60, 2, 1, 60, true)},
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
