/*
 * Each parameter box keeps a pointer to a rules object and converts raw values to text and back
 * only through it, while typed text is checked against a validator built from the rules' pattern.
 * The paramrules helpers build those rules; the linear ones show (raw - zeroRaw) / stepsPerUnit,
 * and the capture readers match with the validator's pattern, so a box sees a new pattern only
 * after renewValidator.
 */
#include "parambox.h"

#include <QRegExpValidator>

#include <algorithm>
#include <cmath>
#include <limits>

// Only the address is kept, so the rules object must live as long as the box; the boxes pass
// namespace-scope or static table objects.
CParamSpinBox::CParamSpinBox(const ParamBoxRules& initialRules, QWidget* parent)
    : QSpinBoxCliced(parent), rules(&initialRules)
{
    // Made first, as validate() and pattern() use the validator without a check.
    renewValidator();
    if (initialRules.maximum)
        setMaximum(*initialRules.maximum);
}

QValidator::State CParamSpinBox::validate(QString& text, int& pos) const
{
    if (isSpecialText(text))
        return QValidator::Acceptable;
    return validator->validate(text, pos);
}

int CParamSpinBox::valueFromText(const QString& text) const
{
    if (isSpecialText(text))
        return minimum();
    return rules->fromText(*this, text);
}

QString CParamSpinBox::textFromValue(int raw) const
{
    return rules->toText(*this, raw);
}

QRegExp CParamSpinBox::pattern() const
{
    return validator->regExp();
}

void CParamSpinBox::setRules(const ParamBoxRules& newRules)
{
    rules = &newRules;
}

void CParamSpinBox::renewValidator()
{
    delete validator;
    // The pattern function is given this box, so it may depend on the box's state, such as its
    // suffix; call this again after that state changes.
    validator = new QRegExpValidator(QRegExp(rules->pattern(*this)), this);
}

namespace paramrules {

const QString& decibelPattern()
{
    static const QString pattern = QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)(\\s*)(dB)");
    return pattern;
}

std::function<QString(const CParamSpinBox&)> fixedPattern(const QString& pattern)
{
    return [pattern](const CParamSpinBox&) { return pattern; };
}

std::optional<QString> firstGroup(const CParamSpinBox& box, const QString& text)
{
    QRegExp rx = box.pattern();
    if (rx.indexIn(text, 0) < 0)
        return std::nullopt;
    return rx.cap(1);
}

QString firstGroupOrZero(const CParamSpinBox& box, const QString& text)
{
    return firstGroup(box, text).value_or(QStringLiteral("0.0"));
}

QString fixed(double x, int decimals)
{
    return QString::number(x, 'f', decimals);
}

QString cFormatted(const char* format, double x)
{
    return QString::asprintf(format, x);
}

QString plainZero(const QString& text)
{
    return text == QLatin1String("0.0") ? QStringLiteral("0") : text;
}

int truncated(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // NaN returns 0 above because clamp cannot bound it; here 3e10 becomes 2147483647 and -7.9
    // becomes -7.
    return int(std::trunc(std::clamp(x, lowest, highest)));
}

ParamBoxRules linearRules(const QString& pattern, int zeroRaw, int stepsPerUnit, int decimals,
                          std::optional<int> maximum, bool zeroAsPlain)
{
    auto toText = [=](const CParamSpinBox&, int raw) {
        // A falling scale (negative steps) gives -0.0 at its zero; it shows as 0.0.
        const double shown = double(raw - zeroRaw) / stepsPerUnit + 0.0;
        const QString text = fixed(shown, decimals);
        // With zeroRaw 60 and stepsPerUnit 2, raw 61 shows "0.5", and raw 60 shows "0" where
        // zeroAsPlain, else "0.0".
        return zeroAsPlain ? plainZero(text) : text;
    };
    auto fromText = [=](const CParamSpinBox& box, const QString& text) {
        const std::optional<QString> number = firstGroup(box, text);
        if (!number || *number == QLatin1String("-"))
            return box.value();
        // With zeroRaw 60 and stepsPerUnit 2, "-3.5 dB" gives 53, and "-3.7 dB" gives trunc(52.6)
        // = 52, as truncation goes toward zero.
        return truncated(stepsPerUnit * number->toDouble() + zeroRaw);
    };
    return {fixedPattern(pattern), toText, fromText, maximum};
}

} // namespace paramrules
