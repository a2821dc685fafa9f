// The window manager's frame as it really is on the screen.
#pragma once

#include <QMargins>
#include <QSize>
#include <optional>

class QWidget;

namespace morvane {

// The frame that the window manager drew around `window`, in screen pixels,
// where the platform says so exactly (X11's _NET_FRAME_EXTENTS); nothing
// elsewhere, or before the window is framed.
std::optional<QMargins> ScreenFrame(const QWidget& window);

// The client size that makes a window of `outer` device-independent pixels
// with a frame of `frame` screen pixels, at `scale` screen pixels to one
// device-independent pixel. The toolkit counts the frame in whole
// device-independent pixels, which on a scaled display makes openbox's
// one-pixel border a whole one and the window short of its size; counted in
// screen pixels the window comes out exact wherever the scale allows, and
// within one screen pixel where it does not.
QSize ClientSizeFor(QSize outer, const QMargins& frame, double scale);

}  // namespace morvane
