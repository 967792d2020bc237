#include "windowscale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cmath>

namespace {

// The density Qt draws a scale of 1 for.
constexpr qreal kBaseDotsPerInch = 96;

// Qt's own scaling variables: where the user set one, the scaling is theirs.
const char* const kUserScalingVariables[] = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_FONT_DPI",
};

// The font density Qt keeps from the first screen it makes for the rest of the process, so it is
// set before the screens are read. Beside Qt's own density scaling (on, so that a screen's
// fonts follow its scale), it also leaves that scaling nothing to add: the scales are the ones
// given in kScreenScales.
constexpr char kFontDotsPerInch[] = "QT_FONT_DPI";
constexpr char kScreenScales[] = "QT_SCREEN_SCALE_FACTORS";

bool userScalesThemselves()
{
    for (const char* variable : kUserScalingVariables) {
        if (qEnvironmentVariableIsSet(variable))
            return true;
    }
    return false;
}

} // namespace

int windowScaleFor(qreal dotsPerInch, const QSize& availableDevicePixels, const QSize& windowWithFrame)
{
    const auto fits = [&](int scale) {
        return windowWithFrame.width() * scale <= availableDevicePixels.width()
            && windowWithFrame.height() * scale <= availableDevicePixels.height();
    };
    int scale = std::max(1, int(std::lround(dotsPerInch / kBaseDotsPerInch)));
    while (scale > 1 && !fits(scale))
        --scale;
    return scale;
}

WindowScaleForScreens::WindowScaleForScreens(int argc, char** argv, const QSize& window)
    : chooses(!userScalesThemselves())
{
    if (!chooses)
        return;
    qputenv(kFontDotsPerInch, QByteArray::number(int(kBaseDotsPerInch)));
    QStringList scales;
    for (int scale : scalesOfScreens(argc, argv, window))
        scales << QString::number(scale);
    qputenv(kScreenScales, scales.join(QLatin1Char(';')).toLatin1());
}

WindowScaleForScreens::~WindowScaleForScreens()
{
    if (!chooses)
        return;
    qunsetenv(kScreenScales);
    qunsetenv(kFontDotsPerInch);
}

std::vector<int> WindowScaleForScreens::scalesOfScreens(int argc, char** argv, const QSize& window) const
{
    // The screens in device pixels, at their physical density (the font density set above
    // stands in for the logical one). The application object takes Qt's options out of the
    // argument list it is given: it gets a copy, so that the real one still finds them.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    std::vector<int> scales;
    {
        const QGuiApplication screens(count, arguments.data());
        for (const QScreen* screen : QGuiApplication::screens())
            scales.push_back(windowScaleFor(screen->physicalDotsPerInch(), screen->availableGeometry().size(),
                                            window + kFrameAllowance));
    }
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, false);
    return scales;
}
