#include "application.h"

#include "IDEVICE.h"
#include "logcategories.h"
#include "RemoteDevice.h"
#include "formchtool.h"
#include "formprog.h"
#include "formsystemsetup.h"
#include "mainwindow.h"
#include "missingpicturewarnings.h"
#include "pagepointers.h"
#include "refreshcmd.h"
#include "widgetdevice.h"
#include "windowscale.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QLocale>
#include <QScreen>
#include <QTextCodec>

#include <algorithm>

namespace {

constexpr int kStartEqBand = 14;
constexpr uchar kEnglish = 0;

// The families the forms and the pages name, with the family from Debian's
// archive that stands in for each where it is not installed. The stand-ins give the texts the
// widths the forms were laid out for: Liberation Sans and Carlito and Caladea share Arial's,
// Calibri's and Cambria's metrics; AR PL UMing (a Song family) and WenQuanYi Zen Hei Mono (a
// Hei family) draw Latin letters half a character wide, as the Song and Hei families of
// Windows do. Arial Black has no metric twin: DejaVu Sans, which the forms ask for in bold,
// is as wide. The Chinese interface font and the display faces take WenQuanYi Micro Hei.
struct FamilyStandIn
{
    const char* family;
    const char* standIn;
};

const FamilyStandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Black", "DejaVu Sans"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
    {"宋体", "AR PL UMing CN"},
    {"新宋体", "AR PL UMing CN"},
    {"SimSun", "AR PL UMing CN"},
    {"Adobe 宋体 Std L", "AR PL UMing CN"},
    {"黑体", "WenQuanYi Zen Hei Mono"},
    {"微软雅黑", "WenQuanYi Micro Hei"},
    {"华文琥珀", "WenQuanYi Micro Hei"},
};

void publishPagePointers(const CWidgetDevice& container)
{
    formchtool = container.formchtool;
    testformprogmangent = container.formprog;
    formmikeparams = container.formmikeparams;
    testformdevicesetup = container.Formdevicesetup;
    formsubvol = container.formsubvol;
    testformsystemsetup = container.formsystemsetup;
    container.formprog->setControlTables(container.formsystemsetup);
}

// A status sink that throws a text on the link thread has it shown here, on the GUI thread.
void showStatusSinkFailures(QObject& context)
{
    auto* remote = dynamic_cast<CRemoteDevice*>(topmolt->getDevice());
    if (!remote)
        return;
    QObject::connect(remote, &CRemoteDevice::statusSinkFailed, &context, [](const QString& text) {
        userPrompt().message(IUserPrompt::Kind::Critical, nullptr, QStringLiteral("Error"), text);
    });
}

// While TZ is unset, every local-time conversion reads the zone file's status again. Start-up
// makes hundreds of them: the pixmap cache keys each style-sheet picture by its file time.
// Naming the system's zone file lets the C library read it once; the zone is the same.
void readTimeZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";

} // namespace

OpenGlLeftUnloaded::OpenGlLeftUnloaded()
    : standsIn(qEnvironmentVariableIsEmpty(kGlIntegration)), wasSetEmpty(qEnvironmentVariableIsSet(kGlIntegration))
{
    if (standsIn)
        qputenv(kGlIntegration, "none");
}

OpenGlLeftUnloaded::~OpenGlLeftUnloaded()
{
    if (!standsIn)
        return;
    if (wasSetEmpty)
        qputenv(kGlIntegration, QByteArray());
    else
        qunsetenv(kGlIntegration);
}

void setApplicationFonts()
{
    // A substitute is only asked for when the named family itself is not installed.
    for (const FamilyStandIn& standIn : kStandIns)
        QFont::insertSubstitution(QString::fromUtf8(standIn.family), QString::fromUtf8(standIn.standIn));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
}

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    std::unique_ptr<QApplication> toolkit;
    {
        const WindowScaleForScreens scaleForTheWindow(argc, argv, CMainWindow::kFixedSize);
        toolkit = std::make_unique<QApplication>(argc, argv);
    }
    setApplicationFonts();
    return toolkit;
}

QPoint openingPosition(const QRect& available, const QSize& window)
{
    const auto start = [](int areaStart, int areaLength, int length) {
        return areaStart + std::max(0, (areaLength - length) / 2);
    };
    return QPoint(start(available.x(), available.width(), window.width()),
                  start(available.y(), available.height(), window.height()));
}

std::unique_ptr<CMainWindow> startMainWindow()
{
    // Qt reads the integration when it makes the first window, this one.
    const OpenGlLeftUnloaded withoutOpenGl;
    // Numbers read and write one way on every system: a point and no group separator. Every
    // widget built from here on takes this locale, Qt's own spin boxes and validators included.
    QLocale::setDefault(QLocale::c());
    auto window = std::make_unique<CMainWindow>();
    publishPagePointers(*window->pageContainer());
    showStatusSinkFailures(*window);

    IDEVICE* device = topmolt->getDevice();
    device->notifyRefresh(refresh::cmd_surround_mode_init, 2, 0);
    device->notifyRefresh(refresh::cmd_surround_mode4, 0, 0);
    device->setEQIndex(kStartEqBand);
    device->notifyRefresh(refresh::cmd_refresh_all, 0, 0);

    // A move places the frame, title bar included, where the size counts the frame as well.
    window->move(openingPosition(QGuiApplication::primaryScreen()->availableGeometry(),
                                 window->frameGeometry().size()));
    // The first view before the window shows: the pages it hides then wait unpolished until
    // they first show. Both come before the window's first paint.
    formchtool->set_mike();
    window->show();
    device->SetLanguage(kEnglish);
    return window;
}

int reportThrownText(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const QString& text) {
        qCDebug(lcShell) << "Errrrrrrr QMessage error";
        if (qApp)
            userPrompt().message(IUserPrompt::Kind::Critical, nullptr, QStringLiteral("Error"), text);
        return 0;
    }
}

int runApplication(int& argc, char** argv)
{
    Q_INIT_RESOURCE(resources);
    readTimeZoneOnce();
    const MissingPictureWarnings pictureWarnings;
    // Declared out here so that an "Error" box can still show after the window is gone.
    std::unique_ptr<QApplication> toolkit;
    return reportThrownText([&] {
        // The device side comes first and uses no toolkit object.
        topmolt = new CTOPMOLT();
        QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());
        toolkit = startToolkit(argc, argv);
        const std::unique_ptr<CMainWindow> window = startMainWindow();
        return toolkit->exec();
    });
}
