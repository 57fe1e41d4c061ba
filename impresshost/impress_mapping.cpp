#include "impresshost/impress_mapping.h"

#include <QUrl>

namespace lx::impress {

int showTypeOf(bool fullScreen, bool endless) {
    if (!fullScreen) return 4;
    return endless ? 3 : 1;
}

std::optional<ShowSwitches> switchesFor(int showType) {
    switch (showType) {
    case 1:
        return ShowSwitches{true, false};
    case 3:
        return ShowSwitches{true, true};
    case 4:
        return ShowSwitches{false, false};
    default:
        return std::nullopt;
    }
}

QString versionText(const QString& productName, const QString& setupVersion) {
    const QString product =
        productName.trimmed().isEmpty() ? QStringLiteral("LibreOffice") : productName.trimmed();
    const QString version = setupVersion.trimmed();
    return version.isEmpty() ? product + QStringLiteral(" Impress")
                             : product + QStringLiteral(" Impress ") + version;
}

QString presentationName(const QString& url, const QString& title) {
    if (!url.isEmpty()) {
        const QString name = QUrl(url).fileName();
        if (!name.isEmpty()) return name;
    }
    return title;
}

std::vector<ShowEvent> ShowSteps::next(qint64 now) {
    if (started_ && done_ < clicks_) {
        ++done_;
        return {ShowEvent::Click, ShowEvent::Build};
    }
    pendingNext_ = now;
    return {ShowEvent::Click};
}

bool ShowSteps::previous(qint64 now) {
    if (done_ > 0) {
        --done_;
        return true;
    }
    pendingPrevious_ = now;
    return false;
}

std::vector<ShowEvent> ShowSteps::slideStarted(int index, int clicks, qint64 now) {
    const auto recent = [now](qint64& at) {
        const bool r = at >= 0 && now - at <= kOwnStepMs;
        at = -1;
        return r;
    };
    // The same slide reported again (the start of a show is seen twice).
    if (started_ && index == index_) return {};
    const bool first = !started_;
    const bool back = !first && index < index_;
    const bool ownNext = recent(pendingNext_);
    const bool ownPrevious = recent(pendingPrevious_);
    started_ = true;
    index_ = index;
    clicks_ = clicks;
    // Back onto a slide shows it fully built, as a presenter's step back does.
    done_ = back ? clicks : 0;
    // A step made in the show itself is a click too, unless it went back.
    if (first || ownNext || ownPrevious || back) return {ShowEvent::Slide};
    return {ShowEvent::Click, ShowEvent::Slide};
}

} // namespace lx::impress
