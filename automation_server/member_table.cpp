/*
 * Parses automation object paths and resolves collection item arguments. parseObjectPath splits a
 * path into segments and classifies it as the Application, the Presentations collection, or an
 * object below one presentation id, calling host::disconnected for any other shape. itemIndex
 * turns a one-based number or a case-insensitive name into a zero-based index.
 */
#include "automation_server/member_table.h"

namespace lx::server {

// Example: "/Presentation/3/SlideShowWindow/2/View" yields id 3, number 2, kind View;
// "/Presentation/x" fails because x does not read as a number.
ObjectPath parseObjectPath(const QString& path) {
    const QStringList seg = path.split(u'/', Qt::SkipEmptyParts);
    using Kind = ObjectPath::Kind;
    ObjectPath p;
    if (seg.size() == 1 && seg[0] == QLatin1String("Application")) return p;
    if (seg.size() == 1 && seg[0] == QLatin1String("Presentations")) return p.kind = Kind::Presentations, p;
    bool ok = false;
    if (seg.size() < 2 || seg[0] != QLatin1String("Presentation")) host::disconnected();
    p.id = seg[1].toInt(&ok);
    if (!ok) host::disconnected();
    // below counts segments after the id: 0 for the presentation itself, up to 3 for a view.
    const qsizetype below = seg.size() - 2;
    const QString part = below > 0 ? seg[2] : QString();
    // A number that does not read is 0, which names no slide and no run.
    if (below == 0) {
        p.kind = Kind::Presentation;
    } else if (below == 1 && part == QLatin1String("Slides")) {
        p.kind = Kind::Slides;
    } else if (below == 2 && part == QLatin1String("Slide")) {
        p.kind = Kind::Slide;
        p.number = seg[3].toInt();
    } else if (below == 1 && part == QLatin1String("SlideShowSettings")) {
        p.kind = Kind::Settings;
    } else if ((below == 2 || (below == 3 && seg[4] == QLatin1String("View"))) &&
               part == QLatin1String("SlideShowWindow")) {
        p.kind = below == 2 ? Kind::Window : Kind::View;
        p.number = seg[3].toInt();
    } else {
        host::disconnected();
    }
    return p;
}

int itemIndex(const Variant& arg, int count, const QString& collection,
              const std::function<QString(int)>& nameAt) {
    // A string that reads as a number, such as " 2 ", takes the numeric path; any other string is
    // matched against names ignoring case. Numbers must lie in 1..count and come back zero-based:
    // 3 of 5 gives 2.
    if (const auto* s = std::get_if<QString>(&arg.value())) {
        bool numeric = false;
        s->trimmed().toInt(&numeric);
        if (!numeric) {
            for (int i = 0; i < count; ++i)
                if (nameAt(i).compare(*s, Qt::CaseInsensitive) == 0) return i;
            host::fail(QStringLiteral("%1.Item : Item %2 not found in the %3 collection.")
                           .arg(collection, *s, collection));
        }
    }
    const int i = arg.toInt();
    if (i < 1 || i > count) host::outOfRange(collection + QStringLiteral(".Item"), i, count);
    return i - 1;
}

} // namespace lx::server
