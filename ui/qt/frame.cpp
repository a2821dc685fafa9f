/*
 * Finds the real size of the window manager's frame and from it the client size that gives a
 * window its intended outer size. ScreenFrame reads X11's _NET_FRAME_EXTENTS property when built
 * with XCB and running on an X11 connection, and gives nothing otherwise. ClientSizeFor then
 * subtracts that frame in screen pixels before converting to device-independent pixels.
 */
#include "ui/qt/frame.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <QtMath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef MORVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace morvane {

#ifdef MORVANE_HAVE_XCB
namespace {

// XCB replies are allocated with malloc and must be released with free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    // Passing 1 for only_if_exists means the atom is looked up, not created, so a server where no
    // one uses the name answers XCB_ATOM_NONE.
    const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    // The length is counted in 32-bit units, so this asks for the four cardinals.
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // A window that is not yet framed has no such property, and its empty value fails the length
    // test.
    if (property == nullptr || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != 4 * sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    // The property gives left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence the reordered indexes.
    const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

}  // namespace
#endif

std::optional<QMargins> ScreenFrame(const QWidget& window) {
#ifdef MORVANE_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr && window.windowHandle() != nullptr) {
        return FrameExtents(x11->connection(), static_cast<xcb_window_t>(window.winId()));
    }
#else
    (void)window;
#endif
    return std::nullopt;
}

// Width 380 at scale 1.25 with a frame of 1 + 1 screen pixels: 475 − 2 = 473, and 473 / 1.25 =
// 378.4 rounds to 378. That client width gives 472.5 screen pixels, within one of the 475 asked
// for.
QSize ClientSizeFor(QSize outer, const QMargins& frame, double scale) {
    const auto client = [scale](int outer_length, int frame_length) {
        return qRound((qRound(outer_length * scale) - frame_length) / scale);
    };
    return {client(outer.width(), frame.left() + frame.right()),
            client(outer.height(), frame.top() + frame.bottom())};
}

}  // namespace morvane
