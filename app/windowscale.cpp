#include "windowscale.h"
#include "x11screens.h"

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

// The font density of every screen. Beside Qt's own density scaling (on, so that a screen's fonts
// follow its scale), it also leaves that scaling nothing to add: the scales are the ones given in
// kScreenScales.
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
    // Elsewhere (Wayland, offscreen) the platform's own scale stands.
    const std::optional<QByteArray> display = x11DisplayToStartOn(argc, argv);
    if (!display)
        return;
    QStringList scales;
    for (const X11Screen& screen : readX11Screens(*display))
        scales << QString::number(windowScaleFor(screen.dotsPerInch, screen.available, window + kFrameAllowance));
    qputenv(kScreenScales, scales.join(QLatin1Char(';')).toLatin1());
}

WindowScaleForScreens::~WindowScaleForScreens()
{
    if (!chooses)
        return;
    qunsetenv(kScreenScales);
    qunsetenv(kFontDotsPerInch);
}
