#include "platform/presentation_windows.h"

namespace lx {

namespace {

struct Rule {
    PresentationProgram program;
    WindowRole role;
    const char* cls;        // compared ignoring case, as window classes are
    bool versionFollows;    // the class is `cls` followed by a version number
    const char* titleStart; // empty: any title
    const char* titleEnd;
};

using P = PresentationProgram;
using R = WindowRole;

constexpr Rule Rules[] = {
    {P::Slidehost, R::Frame, "PPTFrameClass", false, "", ""},
    {P::Slidehost, R::Show, "screenClass", false, "", ""},
    // A document window is titled "<file name> - LibreOffice Impress" under the office's gen and gtk3
    // backends alike. Under gen its dialogs (the first start's "Tip of the Day") and hidden tool windows
    // carry the same class under other titles.
    {P::Impress, R::Frame, "libreoffice-impress", false, "", " - LibreOffice Impress"},
    // The show is "Presenting: <name without extension>", of class "LibreOffice 7.4" under gen and
    // "Soffice" under gtk3. The presenter console and the office's hidden windows share those classes.
    {P::Impress, R::Show, "LibreOffice ", true, "Presenting: ", ""},
    {P::Impress, R::Show, "Soffice", false, "Presenting: ", ""},
};

// Long enough for any file name, so the end of a title is really its end.
constexpr int WholeTitle = 4096;

bool classMatches(const Rule& rule, const QString& cls) {
    const QLatin1String want(rule.cls);
    if (!rule.versionFollows) return cls.compare(want, Qt::CaseInsensitive) == 0;
    return cls.size() > want.size() && cls.startsWith(want, Qt::CaseInsensitive) &&
           cls.at(want.size()).isDigit();
}

bool titleMatches(const Rule& rule, const QString& title) {
    return title.startsWith(QLatin1String(rule.titleStart)) && title.endsWith(QLatin1String(rule.titleEnd)) &&
           title.size() > int(qstrlen(rule.titleStart) + qstrlen(rule.titleEnd));
}

bool titleAny(const Rule& rule) {
    return !*rule.titleStart && !*rule.titleEnd;
}

} // namespace

std::optional<PresentationProgram> presentationProgramNamed(const QString& name) {
    if (name.compare(QLatin1String("slidehost"), Qt::CaseInsensitive) == 0) return P::Slidehost;
    if (name.compare(QLatin1String("impress"), Qt::CaseInsensitive) == 0) return P::Impress;
    return std::nullopt;
}

WindowRole windowRole(PresentationProgram program, const QString& cls, const QString& title) {
    for (const Rule& rule : Rules)
        if (rule.program == program && classMatches(rule, cls) &&
            (titleAny(rule) || titleMatches(rule, title)))
            return rule.role;
    return R::Other;
}

std::vector<WindowId> windowsInRole(WindowSystem& ws, PresentationProgram program, WindowRole role) {
    std::vector<WindowId> out;
    for (const auto& [id, cls] : ws.classedWindows()) {
        bool candidate = false, titleDecides = false;
        for (const Rule& rule : Rules)
            if (rule.program == program && rule.role == role && classMatches(rule, cls)) {
                candidate = true;
                titleDecides = titleDecides || !titleAny(rule);
            }
        // Titles are read only for the program's classes, and only where they decide.
        if (candidate && (!titleDecides || windowRole(program, cls, ws.windowText(id, WholeTitle)) == role))
            out.push_back(id);
    }
    return out;
}

} // namespace lx
