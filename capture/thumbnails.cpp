#include "capture/thumbnails.h"

#include "app/form1.h"
#include "platform/interval_timer.h"

namespace lx {

Thumbnails::Thumbnails(Form1& form)
    : QObject(&form), f(form),
      // Enabled and disabled by the slots as their shows run.
      timer001_(new IntervalTimer(&form, QStringLiteral("ScreenShotTimer001"), 60, false)),
      timer002_(new IntervalTimer(&form, QStringLiteral("ScreenShotTimer002"), 60, false)) {
    timer001_->onTimer = f.handler([this] { ScreenShotTimer001Timer(); });
    timer002_->onTimer = f.handler([this] { ScreenShotTimer002Timer(); });
}
Thumbnails::~Thumbnails() = default;

void Thumbnails::GetMonitors() {}
void Thumbnails::clearPrimaryThumbnail() {}
void Thumbnails::ScreenShotTimer001Timer() {}
void Thumbnails::ScreenShotTimer002Timer() {}

} // namespace lx
