#pragma once
// What the Impress bridge decides without the office: the show type of a presentation's settings,
// the version text, and which slide-show events a step raises.
#include <QString>
#include <optional>
#include <vector>

namespace lx::impress {

// Impress keeps a show's kind in two switches; the automation surface knows one number:
// full screen 1, full screen in an endless loop 3, in a window 4.
int showTypeOf(bool fullScreen, bool endless);
struct ShowSwitches {
    bool fullScreen = true;
    bool endless = false;
};
// The switches for a show type; none for a number that has no Impress counterpart.
std::optional<ShowSwitches> switchesFor(int showType);

// "LibreOffice Impress 7.4" from the office's product name and setup version.
QString versionText(const QString& productName, const QString& setupVersion);

// A presentation's name: the file name with its extension from the document's URL, else its title.
QString presentationName(const QString& url, const QString& title);

enum class ShowEvent { Slide, Build, Click };

// The events of one running show, in the order slidehost raises them. Impress reports the start of
// each slide; builds are counted here from the slide's click effects, since Impress reports none.
// Times are milliseconds of a monotonic clock: an own step expects its slide within a short while.
class ShowSteps {
public:
    // An own Next: a click, then a build while the slide has one left; the slide itself follows when
    // Impress reports it.
    std::vector<ShowEvent> next(qint64 now);
    // An own Previous: a build taken back raises nothing (true); a slide change follows when reported.
    bool previous(qint64 now);
    // Impress started showing slide `index` (from 0) that has `clicks` click effects.
    std::vector<ShowEvent> slideStarted(int index, int clicks, qint64 now);
    int buildsDone() const { return done_; }
    // The slide shown (from 0), -1 before the first.
    int slide() const { return index_; }

private:
    static constexpr qint64 kOwnStepMs = 1500;
    bool started_ = false;
    int index_ = -1;
    int clicks_ = 0;
    int done_ = 0;
    qint64 pendingNext_ = -1;
    qint64 pendingPrevious_ = -1;
};

} // namespace lx::impress
