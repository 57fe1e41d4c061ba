#pragma once
// Top-level windows found by class, measured and moved by their OUTER rectangle (frame included).
#include <QImage>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace lx {

using WindowId = std::uint32_t;

struct OuterRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const OuterRect&, const OuterRect&) = default;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Every top-level window that has a class, with that class, mapped or not, from the top of the
    // stacking order down.
    virtual std::vector<std::pair<WindowId, QString>> classedWindows() = 0;
    // Those whose class equals `className` ignoring case.
    std::vector<WindowId> windowsOfClass(const QString& className);
    virtual OuterRect outerRect(WindowId w) = 0;
    // Sets the outer rectangle; the result is not reported.
    virtual void moveWindow(WindowId w, int left, int top, int width, int height) = 0;
    // The window's title, at most `maxChars` characters.
    virtual QString windowText(WindowId w, int maxChars = 255) = 0;
    // A 1:1 picture of the whole window, frame included; null image on failure.
    virtual QImage grabWindow(WindowId w) = 0;
};

} // namespace lx
