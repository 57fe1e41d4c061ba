/*
 * Reads a presentation package into PresentationContent. readPresentationFile opens only regular
 * files and refuses legacy extensions, and readPresentation refuses the legacy binary signature
 * before walking the zip through Package. Package resolves each part's relationships and charges
 * every inflated part against one byte budget. It also caches relationship tables and per-slide
 * build counts, so a part shared by several slides is inflated once. The main part comes from the
 * root relationships: its sldId entries give the slide order, presProps gives the show type, and
 * each slide part gives its click builds, with every failure thrown as a FileError naming the
 * file.
 */
#include "slidehost/model/pptx_reader.h"

#include "platform/system_reason.h"
#include "slidehost/model/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lx::slidehost {

namespace {

// A relationship's type URI and its target, already resolved to a part name; the target is empty
// when it points outside the package.
struct Rel {
    QString type, target;
};

class Package {
public:
    Package(const QString& path, ZipArchive& zip) : path_(path), zip_(zip) {}

    [[noreturn]] void damaged(const QString& why) const {
        throw FileError(QStringLiteral("\"%1\" is damaged: %2.").arg(path_, why));
    }

    bool has(const QString& part) const { return zip_.contains(part); }

    // Every read counts against the package's budget; callers keep what they parsed, so no part is
    // inflated twice.
    QByteArray read(const QString& part) {
        // The cap is the smaller of the per-part limit and what is left of the package budget.
        // Example: with 60 MiB already spent, a part may inflate to at most 4 MiB.
        const qint64 left = kMaxPackageBytes - spent_;
        QString why;
        auto data = zip_.read(part, std::min(kMaxPartBytes, left), why);
        if (!data) {
            // A too-large failure while the remaining budget, not the per-part limit, was the cap
            // is reported as the whole package being too big; with 4 MiB left, a 5 MiB part gets
            // the package message.
            if (left < kMaxPartBytes && zip_.contains(part) && why.contains(QLatin1String("too large")))
                damaged(
                    QStringLiteral("its parts together are larger than %1 MiB").arg(kMaxPackageBytes >> 20));
            damaged(why);
        }
        // Only parts that were read successfully are charged.
        spent_ += data->size();
        return *data;
    }

    // A part's relationships, targets resolved to part names; none when it has no .rels part.
    QHash<QString, Rel> rels(const QString& part) {
        // Cached per part ignoring case; the entry is created before parsing, so a part without a
        // .rels part caches an empty table.
        const auto known = rels_.constFind(part.toLower());
        if (known != rels_.constEnd()) return *known;
        QHash<QString, Rel>& out = rels_[part.toLower()];
        const QString dir = folderOf(part);
        // Relationships of a/b/c.xml live in a/b/_rels/c.xml.rels; the empty part name gives
        // _rels/.rels, the package's own relationships.
        const QString relsPart =
            dir + QStringLiteral("_rels/") + part.mid(dir.size()) + QStringLiteral(".rels");
        if (!has(relsPart)) return out;
        QXmlStreamReader x(read(relsPart));
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("Relationship"))
                continue;
            const auto a = x.attributes();
            // Links outside the package are skipped, so every kept target is a part name or empty.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            // Keyed by the id that r:id attributes refer to; a repeated id keeps the last one.
            out.insert(a.value(QLatin1String("Id")).toString(),
                       Rel{a.value(QLatin1String("Type")).toString(),
                           resolve(dir, a.value(QLatin1String("Target")).toString())});
        }
        check(x, relsPart);
        return out;
    }

    void check(const QXmlStreamReader& x, const QString& part) const {
        if (x.hasError())
            damaged(QStringLiteral("%1 is not well-formed XML (line %2)").arg(part).arg(x.lineNumber()));
    }

    // Everything up to and including the last slash: "ppt/slides/slide1.xml" gives "ppt/slides/",
    // and a name without a slash gives an empty folder.
    static QString folderOf(const QString& part) { return part.left(part.lastIndexOf(u'/') + 1); }

    // A relationship target relative to `dir` as a part name; empty when it leaves the package.
    static QString resolve(const QString& dir, const QString& target) {
        // Percent-escapes are decoded first, so an escaped dot segment is handled like a plain
        // one.
        const QString t = QUrl::fromPercentEncoding(target.toUtf8());
        QStringList out;
        // A leading slash makes the target relative to the package root; otherwise it is joined to
        // the folder of the source part.
        const QString joined = t.startsWith(u'/') ? t.mid(1) : dir + t;
        for (const QString& s : joined.split(u'/', Qt::SkipEmptyParts)) {
            if (s == QLatin1String(".")) continue;
            // Example: from "ppt/slides/", "../media/a.png" gives "ppt/media/a.png"; from "ppt/",
            // "../../x" pops ppt, then finds nothing to pop and returns empty.
            if (s == QLatin1String("..")) {
                if (out.isEmpty()) return {};
                out.removeLast();
                continue;
            }
            out << s;
        }
        return out.join(u'/');
    }

    // Results of parts already parsed, by lower-case part name (zip names match ignoring case).
    QHash<QString, int> builds;

private:
    QString path_;
    ZipArchive& zip_;
    qint64 spent_ = 0;
    QHash<QString, QHash<QString, Rel>> rels_;
};

// Only the last segment of the type URI is compared: "officeDocument" matches any type ending in
// /officeDocument.
bool isType(const Rel& r, const char* last) {
    return r.type.endsWith(u'/' + QLatin1String(last));
}

// Streams elements of a part; `onStart` sees each start element with its depth below the root.
template <class F> void walk(Package& pkg, const QString& part, F onStart) {
    // Depth is taken before the increment, so the root is passed 0 and its children 1; XML errors
    // are checked only after the whole part is read.
    QXmlStreamReader x(pkg.read(part));
    int depth = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement)
            onStart(x, depth++);
        else if (t == QXmlStreamReader::EndElement)
            --depth;
    }
    pkg.check(x, part);
}

// The relationship id of an element (r:id), whichever prefix the file uses for the namespace.
QString relId(const QXmlStreamReader& x) {
    // Matched on the local name and a namespace URI ending in relationships, not on the prefix; an
    // element without one gives an empty id, which then finds no relationship.
    for (const auto& a : x.attributes())
        if (a.name() == QLatin1String("id") && a.namespaceUri().endsWith(QLatin1String("relationships")))
            return a.value().toString();
    return {};
}

// Click builds of one slide: its click effects in the timing tree, else its build list.
int parseBuilds(Package& pkg, const QString& part) {
    int clicks = 0, listed = 0;
    // Each depth holds the level of the open element of that kind, or -1 when none is open; an end
    // element that brings depth back to that level closes it.
    int timingDepth = -1, bldLstDepth = -1, fallbackDepth = -1;
    QXmlStreamReader x(pkg.read(part));
    int depth = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            --depth;
            if (depth == timingDepth) timingDepth = -1;
            if (depth == bldLstDepth) bldLstDepth = -1;
            if (depth == fallbackDepth) fallbackDepth = -1;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        const int d = depth++;
        const auto n = x.name();
        // Once a Fallback opens, nothing below it is looked at until it closes, so only the Choice
        // alternative is counted.
        if (fallbackDepth >= 0) continue; // the alternative already counted in its Choice
        if (n == QLatin1String("Fallback")) {
            fallbackDepth = d;
        } else if (n == QLatin1String("timing")) {
            timingDepth = d;
        } else if (timingDepth >= 0 && n == QLatin1String("bldLst")) {
            bldLstDepth = d;
        } else if (bldLstDepth >= 0 && d == bldLstDepth + 1) {
            ++listed;
        } else if (timingDepth >= 0 && n == QLatin1String("cTn") &&
                   x.attributes().value(QLatin1String("nodeType")) == QLatin1String("clickEffect")) {
            ++clicks;
        }
    }
    pkg.check(x, part);
    // Example: three click-effect cTn nodes and a bldLst with two entries give 3; with no click
    // effects the same slide gives the 2 listed.
    return clicks > 0 ? clicks : listed;
}

// Slides may share a part: it is read once.
int buildsOf(Package& pkg, const QString& part) {
    // Lower-case keys match the zip's case-insensitive lookup, so two spellings of one part share
    // the cached count.
    const QString key = part.toLower();
    const auto known = pkg.builds.constFind(key);
    if (known != pkg.builds.constEnd()) return *known;
    const int n = parseBuilds(pkg, part);
    pkg.builds.insert(key, n);
    return n;
}

int showTypeOf(Package& pkg, const QString& part) {
    // Stays 1 when presProps has no showPr or no recognised child; the last recognised child wins.
    int type = 1;
    int showPrDepth = -1;
    walk(pkg, part, [&](const QXmlStreamReader& x, int d) {
        const auto n = x.name();
        if (n == QLatin1String("showPr"))
            showPrDepth = d;
        else if (showPrDepth >= 0 && d == showPrDepth + 1) {
            if (n == QLatin1String("kiosk"))
                type = 3;
            else if (n == QLatin1String("browse"))
                type = 4;
            else if (n == QLatin1String("present"))
                type = 1;
        } else if (d <= showPrDepth)
            showPrDepth = -1;
    });
    return type;
}

} // namespace

PresentationContent readPresentationFile(const QString& path) {
    // Converted to the local 8-bit encoding so the byte overload does the work.
    return readPresentationFile(QFile::encodeName(path));
}

PresentationContent readPresentationFile(const QByteArray& nativePath) {
    // The readable name serves only the messages; the bytes are what is opened.
    const QString path = QFile::decodeName(nativePath);
    // Opened once, without waiting: a FIFO or a device in its place is refused, not waited on.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file or a missing folder on the path gets its own text; any other errno is
        // described through systemReason.
        if (errno == ENOENT || errno == ENOTDIR)
            throw FileError(QStringLiteral("\"%1\" cannot be opened: the file does not exist.").arg(path));
        throw FileError(QStringLiteral("\"%1\" cannot be opened: %2.")
                            .arg(path, QString::fromStdString(systemReason(errno))));
    }
    QFile f;
    // Once open, QFile owns the descriptor and closes it, so later throws need no cleanup; only
    // this failure closes it by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(QStringLiteral("\"%1\" cannot be opened: %2.").arg(path, f.errorString()));
    }
    struct stat st {};
    // If fstat fails, st stays zeroed and the next test refuses the file as not regular.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError(QStringLiteral("\"%1\" cannot be opened: it is a folder.").arg(path));
    if (!S_ISREG(st.st_mode))
        throw FileError(QStringLiteral("\"%1\" cannot be opened: it is not a regular file.").arg(path));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ppt") || suffix == QLatin1String("pps") || suffix == QLatin1String("pot"))
        throw FileError(QStringLiteral("\"%1\" is a legacy binary presentation: slidehost cannot open this "
                                       "format. Save it as .pptx or .ppsx.")
                            .arg(path));
    return readPresentation(f, path);
}

PresentationContent readPresentation(QIODevice& device, const QString& path) {
    // The first eight bytes are compared with a fixed signature; the read position this leaves
    // does not matter because ZipArchive seeks for every read.
    if (device.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        throw FileError(QStringLiteral("\"%1\" is a legacy binary or password-protected presentation: "
                                       "slidehost cannot open this format.")
                            .arg(path));
    ZipArchive zip(device);
    if (!zip.isOpen())
        throw FileError(
            QStringLiteral("\"%1\" is not a presentation slidehost can read: %2.").arg(path, zip.error()));
    Package pkg(path, zip);

    // Used when the root relationships name no officeDocument target; a later matching
    // relationship replaces an earlier one.
    QString main = QStringLiteral("ppt/presentation.xml");
    for (const Rel& r : pkg.rels(QString()))
        if (isType(r, "officeDocument") && !r.target.isEmpty()) main = r.target;
    if (!pkg.has(main))
        throw FileError(
            QStringLiteral("\"%1\" is not a presentation slidehost can read: it has no %2.").arg(path, main));

    QStringList slideIds;
    // Slide order is the order of sldId elements in the main part, and their number is the slide
    // count; each id must resolve below.
    walk(pkg, main, [&](const QXmlStreamReader& x, int) {
        if (x.name() == QLatin1String("sldId")) slideIds << relId(x);
    });
    const auto rels = pkg.rels(main);

    PresentationContent c;
    c.slides = int(slideIds.size());
    // presProps is found through the main part's relationships, else next to the main part; if
    // that part is absent the show type stays 1.
    QString props = Package::folderOf(main) + QStringLiteral("presProps.xml");
    for (const Rel& r : rels)
        if (isType(r, "presProps")) props = r.target;
    c.showType = pkg.has(props) ? showTypeOf(pkg, props) : 1;

    for (qsizetype i = 0; i < slideIds.size(); ++i) {
        const auto it = rels.constFind(slideIds[i]);
        // An id with no relationship, one pointing outside the package or one naming an absent
        // part fails the whole file, naming the slide counted from 1.
        if (it == rels.constEnd() || it->target.isEmpty() || !pkg.has(it->target))
            pkg.damaged(QStringLiteral("slide %1 is missing").arg(i + 1));
        c.builds.push_back(buildsOf(pkg, it->target));
    }
    return c;
}

} // namespace lx::slidehost
