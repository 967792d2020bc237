/*
 * Reads the screens of an X display with xcb before Qt starts, over one connection that the
 * Disconnect deleter closes on every return. readX11Screens sends its questions first: RandR 1.2
 * or later, then, for each X screen, the _NET_WORKAREA property where that atom exists, plus the
 * RandR screen resources and primary output. readMonitors turns the RandR answers into connected,
 * shown monitors, and an X screen without one becomes a monitor of its own. The primary monitor is
 * moved to the front, and each monitor then gets a density from physicalDotsPerInch and an
 * available size from availableArea.
 */
#include "x11screens.h"

#include <QByteArrayList>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Turns pixels per millimetre into dots per inch in physicalDotsPerInch.
constexpr qreal kMillimetresPerInch = 25.4;

struct FreeReply
{
    // xcb hands each reply over as malloc'd memory that the caller frees; Reply frees it on every
    // return path.
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The platform Qt tries first: only the first of a ';'-separated list, without its ':' options.
bool isX11(const QByteArray& platforms)
{
    // "XCB:opt;wayland" gives "xcb", so true; "wayland;xcb" gives "wayland", so false.
    return platforms.split(';').constFirst().split(':').constFirst().trimmed().toLower() == "xcb";
}

// The value of a command-line option of Qt's, which takes "-option" and "--option" alike.
std::optional<QByteArray> optionValue(int argc, char** argv, const char* option)
{
    std::optional<QByteArray> value;
    // Stopping at argc - 1 ignores an option given last without a value. The ++i below skips the
    // value so it is not read as an option, and a later occurrence overrides an earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray argument(argv[i]);
        // Dropping one dash turns "--display" into "-display", the form the callers pass.
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        if (argument == option)
            value = QByteArray(argv[++i]);
    }
    return value;
}

// An X screen (a virtual desktop of one or more monitors).
struct XScreen
{
    QSize pixels;
    QSizeF millimetres;
    // The cookies are pending requests, answered only later by workAreaValues and readMonitors.
    // They stay value-initialised when their request is not sent.
    xcb_get_property_cookie_t workArea;
    xcb_randr_get_screen_resources_current_cookie_t resources;
    xcb_randr_get_output_primary_cookie_t primary;
};

// A monitor that is connected and shown.
struct Monitor
{
    int xScreen;
    QRect geometry;
    QSizeF millimetres;
    // True for a rotation by 90 or 270 degrees, so that physicalDotsPerInch swaps the millimetres.
    bool turnedAQuarter;
    bool primary;
};

std::vector<quint32> workAreaValues(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    // No reply, or one that is not 32-bit cardinals, gives an empty vector, which availableArea
    // treats as having no work area.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(values, values + reply->value_len);
}

bool hasRandr12(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    const Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 3), nullptr));
    // Asks for 1.3, and accepts an answer of any major version above 1 or a minor version of 2 or
    // more.
    return version && (version->major_version > 1 || version->minor_version >= 2);
}

// The shown monitors of each X screen, in the server's order; the preferred X screen's primary
// one (RandR's primary output, else its first) marked.
std::vector<Monitor> readMonitors(xcb_connection_t* connection, const std::vector<XScreen>& xScreens,
                                  int preferredScreen)
{
    std::vector<Monitor> monitors;
    for (int number = 0; number < int(xScreens.size()); ++number) {
        const XScreen& xScreen = xScreens[std::size_t(number)];
        // Both replies are awaited before the check, so the primary output's answer is collected
        // even when resources are missing.
        const Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
            xcb_randr_get_screen_resources_current_reply(connection, xScreen.resources, nullptr));
        const Reply<xcb_randr_get_output_primary_reply_t> primary(
            xcb_randr_get_output_primary_reply(connection, xScreen.primary, nullptr));
        if (!resources)
            continue;
        const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
        const int outputCount = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
        std::vector<xcb_randr_get_output_info_cookie_t> outputCookies;
        // All output-info requests are sent before any is awaited, in one round trip rather than
        // one per output.
        for (int i = 0; i < outputCount; ++i)
            outputCookies.push_back(xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp));
        std::vector<Reply<xcb_randr_get_output_info_reply_t>> shown;
        std::vector<xcb_randr_output_t> shownOutputs;
        std::vector<xcb_randr_get_crtc_info_cookie_t> crtcCookies;
        for (int i = 0; i < outputCount; ++i) {
            Reply<xcb_randr_get_output_info_reply_t> output(
                xcb_randr_get_output_info_reply(connection, outputCookies[std::size_t(i)], nullptr));
            // Outputs that are disconnected or have no CRTC are not shown and are skipped.
            if (!output || output->connection != XCB_RANDR_CONNECTION_CONNECTED || output->crtc == XCB_NONE)
                continue;
            crtcCookies.push_back(xcb_randr_get_crtc_info(connection, output->crtc, output->timestamp));
            shownOutputs.push_back(outputs[i]);
            shown.push_back(std::move(output));
        }
        // Where this X screen's monitors begin, used to spot its first shown monitor.
        const std::size_t firstOfScreen = monitors.size();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Reply<xcb_randr_get_crtc_info_reply_t> crtc(
                xcb_randr_get_crtc_info_reply(connection, crtcCookies[i], nullptr));
            if (!crtc)
                continue;
            // On the preferred screen, the first shown monitor is marked provisionally. RandR's
            // primary output takes the mark later, and the loop clears it from the others. With
            // outputs A and B, B primary, A is marked and then cleared when B is added.
            const bool isPrimary = number == preferredScreen
                && (monitors.size() == firstOfScreen || (primary && primary->output == shownOutputs[i]));
            if (isPrimary) {
                for (Monitor& monitor : monitors)
                    monitor.primary = false;
            }
            // The geometry is the CRTC's, in the X screen's pixels as shown, rotation applied.
            monitors.push_back({number, QRect(crtc->x, crtc->y, crtc->width, crtc->height),
                                QSizeF(shown[i]->mm_width, shown[i]->mm_height),
                                (crtc->rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270)) != 0,
                                isPrimary});
        }
    }
    return monitors;
}

std::ptrdiff_t monitorsOf(const std::vector<Monitor>& monitors, int xScreen)
{
    return std::count_if(monitors.begin(), monitors.end(),
                         [xScreen](const Monitor& monitor) { return monitor.xScreen == xScreen; });
}

// A monitor that gives no size of its own has its X screen's density, along its pixels as shown.
qreal densityOf(const Monitor& monitor, const XScreen& xScreen)
{
    // Without its own millimetres, a monitor gets the X screen's millimetres per pixel times its
    // pixels. Example: an X screen of 3840 px on 1016 mm and a monitor 1920 px wide gives 508 mm,
    // which is 96 dpi.
    if (!monitor.millimetres.isEmpty())
        return physicalDotsPerInch(monitor.geometry.size(), monitor.millimetres, monitor.turnedAQuarter);
    const QSize pixels = monitor.geometry.size();
    return physicalDotsPerInch(pixels,
                               QSizeF(pixels.width() * xScreen.millimetres.width() / xScreen.pixels.width(),
                                      pixels.height() * xScreen.millimetres.height() / xScreen.pixels.height()),
                               false);
}

} // namespace

std::optional<QByteArray> x11DisplayToStartOn(int argc, char** argv)
{
    // With no other choice made, X11 is assumed unless the session says Wayland.
    QByteArray platforms = qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland" : "xcb";
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        platforms = qgetenv("QT_QPA_PLATFORM");
    if (const std::optional<QByteArray> chosen = optionValue(argc, argv, "-platform"))
        platforms = *chosen;
    if (!isX11(platforms))
        return std::nullopt;
    // An empty value lets xcb_connect take the display named by DISPLAY.
    return optionValue(argc, argv, "-display").value_or(QByteArray());
}

std::vector<X11Screen> readX11Screens(const QByteArray& display)
{
    int preferredScreen = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), &preferredScreen));
    xcb_connection_t* const c = connection.get();
    // xcb_connect returns a connection object even on failure, so the check goes by its error
    // state.
    if (xcb_connection_has_error(c))
        return {};

    // Every question is asked before the first answer is awaited, as far as they allow.
    xcb_prefetch_extension_data(c, &xcb_randr_id);
    constexpr char kWorkArea[] = "_NET_WORKAREA";
    // With only_if_exists set, the atom is NONE when no client has created it, and then no work
    // area is asked for.
    const xcb_intern_atom_cookie_t workAreaAtom = xcb_intern_atom(c, true, sizeof kWorkArea - 1, kWorkArea);
    const bool randr = hasRandr12(c);
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, workAreaAtom, nullptr));
    const bool workAreaKnown = atom && atom->atom != XCB_ATOM_NONE;
    std::vector<XScreen> xScreens;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t& root = *it.data;
        XScreen xScreen{QSize(root.width_in_pixels, root.height_in_pixels),
                        QSizeF(root.width_in_millimeters, root.height_in_millimeters),
                        {},
                        {},
                        {}};
        if (workAreaKnown)
            xScreen.workArea = xcb_get_property(c, false, root.root, atom->atom, XCB_ATOM_CARDINAL, 0, 4);
        if (randr) {
            xScreen.resources = xcb_randr_get_screen_resources_current(c, root.root);
            xScreen.primary = xcb_randr_get_output_primary(c, root.root);
        }
        xScreens.push_back(xScreen);
    }

    // Without RandR, the loop below makes every X screen one monitor.
    std::vector<Monitor> monitors = randr ? readMonitors(c, xScreens, preferredScreen) : std::vector<Monitor>();
    // An X screen without a shown monitor is one screen of its own.
    for (int number = 0; number < int(xScreens.size()); ++number) {
        if (monitorsOf(monitors, number) == 0) {
            const XScreen& xScreen = xScreens[std::size_t(number)];
            monitors.push_back({number, QRect(QPoint(), xScreen.pixels), xScreen.millimetres, false,
                                number == preferredScreen});
        }
    }
    // The stable partition keeps the server's order and only moves the primary monitor to the
    // front.
    std::stable_partition(monitors.begin(), monitors.end(), [](const Monitor& monitor) { return monitor.primary; });

    std::vector<std::vector<quint32>> workAreas;
    for (const XScreen& xScreen : xScreens)
        workAreas.push_back(workAreaKnown ? workAreaValues(c, xScreen.workArea) : std::vector<quint32>());
    const bool relyOnWorkArea = !qEnvironmentVariableIsEmpty("QT_RELY_ON_NET_WORKAREA_ATOM");
    std::vector<X11Screen> screens;
    for (const Monitor& monitor : monitors) {
        const XScreen& xScreen = xScreens[std::size_t(monitor.xScreen)];
        // A monitor that is alone on its X screen has a desktop work area that belongs to it
        // alone, so that area is trusted.
        const bool alone = monitorsOf(monitors, monitor.xScreen) == 1;
        screens.push_back({densityOf(monitor, xScreen),
                           availableArea(monitor.geometry, workAreas[std::size_t(monitor.xScreen)],
                                         alone || relyOnWorkArea)
                               .size()});
    }
    return screens;
}

qreal physicalDotsPerInch(const QSize& pixels, const QSizeF& millimetres, bool turnedAQuarter)
{
    const QSizeF shown = turnedAQuarter ? millimetres.transposed() : millimetres;
    if (shown.isEmpty())
        return 0;
    // Example: 1920 x 1080 px on 508 x 286 mm gives about 3.78 px/mm on each axis, and 3.78 x 25.4
    // is about 96 dpi.
    return (pixels.height() / shown.height() + pixels.width() / shown.width()) * (kMillimetresPerInch * 0.5);
}

QRect availableArea(const QRect& screen, const std::vector<quint32>& workArea, bool trustWorkArea)
{
    if (!trustWorkArea || workArea.size() < 4)
        return screen;
    // Example: a screen at (1920, 0, 1920, 1080) within a work area (0, 0, 3840, 1050) gives
    // (1920, 0, 1920, 1050).
    return screen & QRect(int(workArea[0]), int(workArea[1]), int(workArea[2]), int(workArea[3]));
}
