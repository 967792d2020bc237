#pragma once

#include "spinboxcliced.h"

#include <QRegExp>
#include <QString>

#include <functional>
#include <optional>

class QRegExpValidator;
class CParamSpinBox;

// How one kind of parameter box reads: the pattern typed text must follow, the text a raw
// value shows, the raw value a typed text gives, and the maximum the box sets itself.
struct ParamBoxRules
{
    std::function<QString(const CParamSpinBox& box)> pattern;
    std::function<QString(const CParamSpinBox& box, int raw)> toText;
    std::function<int(const CParamSpinBox& box, const QString& text)> fromText;
    // Empty where the form sets the range.
    std::optional<int> maximum;
};

// An integer spin box whose value is a raw parameter number, as the parameter image stores
// it and the commands carry it, shown and typed in physical units by its rules. Pages only
// set and read the raw value. The toolkit passes validate() and valueFromText() the whole
// edited text, prefix and suffix included, so patterns allow the suffix the form sets. A
// special value text reads as the minimum, before any rule.
// No meta-object of its own: style sheets and type queries see QSpinBoxCliced.
class CParamSpinBox : public QSpinBoxCliced
{
public:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int raw) const override;

    // A copy of the validator's pattern, free to match with.
    QRegExp pattern() const;

protected:
    CParamSpinBox(const ParamBoxRules& initialRules, QWidget* parent);
    // Conversions follow these rules from now on; validator and range stay as they are.
    void setRules(const ParamBoxRules& rules);
    // Releases the validator at once and makes a new one from the rules' pattern.
    void renewValidator();

private:
    const ParamBoxRules* rules;
    // Not installed on the line edit: validate() asks it.
    QRegExpValidator* validator = nullptr;
};

// The building blocks the rule tables are written with.
namespace paramrules {

// A signed decimal number followed by "dB", capture 1 being the number.
const QString& decibelPattern();

// A pattern that does not depend on the box.
std::function<QString(const CParamSpinBox&)> fixedPattern(const QString& pattern);

// Capture 1 of the first match of the box's pattern in text; nothing when it is not found.
std::optional<QString> firstGroup(const CParamSpinBox& box, const QString& text);
// Capture 1 as above, or "0.0" when the pattern is not found.
QString firstGroupOrZero(const CParamSpinBox& box, const QString& text);

// x in fixed notation with a point and no group separator, whatever the locale.
QString fixed(double x, int decimals);
// printf-style formatting in the C locale.
QString cFormatted(const char* format, double x);
// A formatted "0.0" reads "0".
QString plainZero(const QString& text);

// Truncation toward zero, held inside the int range (the toolkit bounds the result anyway,
// but a long typed number must not overflow the conversion).
int truncated(double x);

// Decibel-style boxes: raw = trunc(stepsPerUnit x shown + zeroRaw), shown with `decimals`
// decimals in the box's locale. Typed text keeps the value when the pattern is not found or
// its first capture is a lone minus sign.
ParamBoxRules linearRules(const QString& pattern, int zeroRaw, int stepsPerUnit, int decimals = 1,
                          std::optional<int> maximum = std::nullopt, bool zeroAsPlain = false);

} // namespace paramrules
