/*
 * Checks that readPresentationFile and readPresentation report the slide count, the show type and
 * the click builds per slide, both for sample files and for zips built here, and that broken,
 * foreign or oversized inputs raise a FileError whose message names the problem and the path.
 * makeZip writes every local header, central directory entry and end record by hand from ZipPart
 * and Layout, so a case can declare a false size, flip CRC bits, shift offsets or use Zip64
 * fields. basicParts, setPart and the XML builders give a small valid package that each case then
 * edits. The model tests open files through Dispatch paths and check that opening a file again
 * returns the presentation already open.
 */
#include "slidehost/model/application.h"
#include "slidehost/model/pptx_reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lx;
using namespace lx::slidehost;

namespace {

// LX_SOURCE wins when it is set; otherwise the search climbs from the working directory to the
// first folder holding "samples", and falls back to "." at the filesystem root, so sample paths
// then resolve against the working directory.
QString sourceDir() {
    const QByteArray env = qgetenv("LX_SOURCE");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    for (QDir d = QDir::current();;) { // run by hand from inside the tree
        if (d.exists(QStringLiteral("samples"))) return d.path();
        if (!d.cdUp()) return QStringLiteral(".");
    }
}
QString sample(const char* name) {
    return sourceDir() + QStringLiteral("/samples/") + QString::fromUtf8(name);
}
QString fixture(const char* name) {
    return sourceDir() + QStringLiteral("/tests/fixtures/") + QString::fromUtf8(name);
}

// Appends the low `bytes` bytes of v, least significant first, as zip fields store them; e.g.
// le(b, 0x1234, 2) appends 0x34 then 0x12, and any higher bytes are dropped.
void le(QByteArray& b, quint64 v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Level 1 with negative window bits gives a bare deflate stream with no zlib header or trailer,
// which is what zip method 8 stores; the output is sized by deflateBound so that one Z_FINISH call
// finishes, then trimmed to total_out.
QByteArray rawDeflate(const QByteArray& in) {
    z_stream zs{};
    deflateInit2(&zs, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&zs, uLong(in.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// A zip written here, so tests can lie in any field.
struct ZipPart {
    QString name;
    QByteArray data;
    // Only the uncompressed size field takes this value; the compressed size written is always the
    // real packed length.
    qint64 declaredSize = -1; // -1: the true size
    // XORed into the computed CRC-32, so 0 keeps the true checksum and e.g. 1 changes only its
    // lowest bit.
    quint32 crcXor = 0;       // flips CRC bits
};

// How a test zip is laid out: shifted offsets to break it, or Zip64 records as some writers use.
struct Layout {
    // Both shifts change only the recorded offsets, never where the bytes lie: dirShift moves the
    // directory offset in the end record, localShift moves each entry's header offset in the
    // central directory.
    qint64 dirShift = 0, localShift = 0;
    // With zip64 the 32-bit size and offset fields hold 0xFFFFFFFF and the real values go into
    // Zip64 extra fields and records.
    bool zip64 = false;
};

// Each part appends a local header, its name, extra and packed data to body, and a matching entry
// to dir; the archive is body, then dir, then the end records.
QByteArray makeZip(const std::vector<ZipPart>& parts, const Layout& l = {}) {
    const quint64 big = 0xFFFFFFFF;
    QByteArray body, dir;
    for (const auto& p : parts) {
        const QByteArray packed = rawDeflate(p.data);
        // The CRC covers the uncompressed data, as the ZIP format requires.
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(p.data.constData()), uInt(p.data.size()))) ^
            p.crcXor;
        const quint64 size = p.declaredSize >= 0 ? quint64(p.declaredSize) : quint64(p.data.size());
        const QByteArray name = p.name.toUtf8();
        // The offset of this part's local header within body, plus localShift.
        const quint64 offset = quint64(qint64(body.size()) + l.localShift);
        QByteArray localExtra, centralExtra;
        if (l.zip64) {
            // Zip64 extra field id 1; the local one holds the uncompressed size and then the
            // compressed size (16 bytes), the central one adds the header offset (24 bytes).
            le(localExtra, 1, 2), le(localExtra, 16, 2), le(localExtra, size, 8);
            le(localExtra, quint64(packed.size()), 8);
            le(centralExtra, 1, 2), le(centralExtra, 24, 2), le(centralExtra, size, 8);
            le(centralExtra, quint64(packed.size()), 8), le(centralExtra, offset, 8);
        }
        QByteArray h;
        // Signature, version needed 45, flags 0, method 8 (deflate), time and date 0, CRC.
        le(h, 0x04034b50, 4), le(h, 45, 2), le(h, 0, 2), le(h, 8, 2), le(h, 0, 4), le(h, crc, 4);
        // Compressed size first, then uncompressed; under zip64 both are saturated so a reader
        // must take them from the extra field.
        le(h, l.zip64 ? big : quint64(packed.size()), 4), le(h, l.zip64 ? big : size, 4);
        le(h, quint64(name.size()), 2), le(h, quint64(localExtra.size()), 2);
        body += h + name + localExtra + packed;
        QByteArray c;
        // Central entry: version made by and version needed both 45, flags 0, method 8, time and
        // date 0, CRC.
        le(c, 0x02014b50, 4), le(c, 45, 2), le(c, 45, 2), le(c, 0, 2), le(c, 8, 2), le(c, 0, 4),
            le(c, crc, 4);
        le(c, l.zip64 ? big : quint64(packed.size()), 4), le(c, l.zip64 ? big : size, 4);
        // Name length, extra length, then comment length, disk number and internal attributes, all
        // 0.
        le(c, quint64(name.size()), 2), le(c, quint64(centralExtra.size()), 2), le(c, 0, 2), le(c, 0, 2);
        // External attributes 0 and the local header offset, saturated under zip64.
        le(c, 0, 2), le(c, 0, 4), le(c, l.zip64 ? big : offset, 4);
        dir += c + name + centralExtra;
    }
    // The directory really starts right after body; e.g. with dirShift 1 << 20 the recorded offset
    // points 1 MiB further, past the end of the file.
    const quint64 dirAt = quint64(qint64(body.size()) + l.dirShift);
    QByteArray end;
    if (l.zip64) {
        // The Zip64 end record is written right after the directory, and the locator that follows
        // it points back to it.
        const quint64 end64At = quint64(body.size() + dir.size());
        // Record size 44 counts the bytes that follow the size field; version fields 45, disk
        // numbers 0.
        le(end, 0x06064b50, 4), le(end, 44, 8), le(end, 45, 2), le(end, 45, 2), le(end, 0, 4), le(end, 0, 4);
        le(end, parts.size(), 8), le(end, parts.size(), 8), le(end, quint64(dir.size()), 8),
            le(end, dirAt, 8);
        // Locator: disk 0, offset of the Zip64 end record, one disk in total.
        le(end, 0x07064b50, 4), le(end, 0, 4), le(end, end64At, 8), le(end, 1, 4);
    }
    // Classic end record, always last; under zip64 its counts (0xFFFF), size and offset
    // (0xFFFFFFFF) send the reader to the Zip64 record.
    le(end, 0x06054b50, 4), le(end, 0, 2), le(end, 0, 2);
    le(end, l.zip64 ? 0xFFFF : parts.size(), 2), le(end, l.zip64 ? 0xFFFF : parts.size(), 2);
    le(end, l.zip64 ? big : quint64(dir.size()), 4), le(end, l.zip64 ? big : dirAt, 4), le(end, 0, 2);
    return body + dir + end;
}

// The p and r prefixes that every root element built here declares; kRelType is the prefix to
// which relsXml appends a short type such as "slide".
const char* kP = "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Each triple is Id, type suffix and Target; e.g. {"rId1", "slide", "slides/slide1.xml"} gives a
// Type ending in relationships/slide. Values go in unescaped.
QByteArray relsXml(const std::vector<std::array<QString, 3>>& rels) {
    QByteArray out = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& r : rels)
        out += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2%3\" Target=\"%4\"/>")
                   .arg(r[0], QString::fromLatin1(kRelType), r[1], r[2])
                   .toUtf8();
    return out + "</Relationships>";
}

// Slide i gets id 255 + i and r:id rId<i>, matching the relationship ids basicParts writes; e.g. 2
// slides give ids 256 and 257 with rId1 and rId2.
QByteArray presentationXml(int slides) {
    QByteArray ids;
    for (int i = 1; i <= slides; ++i)
        ids += QStringLiteral("<p:sldId id=\"%1\" r:id=\"rId%2\"/>").arg(255 + i).arg(i).toUtf8();
    return QByteArray("<p:presentation ") + kP + "><p:sldIdLst>" + ids + "</p:sldIdLst></p:presentation>";
}

// An empty cSld followed by `inner`, where tests put timing or comments.
QByteArray slideXml(const QByteArray& inner = {}) {
    return QByteArray("<p:sld ") + kP + "><p:cSld/>" + inner + "</p:sld>";
}

// A small valid package of `slides` slides; tests replace or drop parts of it.
std::vector<ZipPart> basicParts(int slides, const QByteArray& props = {}) {
    // Index 1 is always ppt/presentation.xml; the refusal test edits it by that index. The
    // presProps relationship is always written, even when no presProps part is added.
    std::vector<ZipPart> parts;
    parts.push_back({"_rels/.rels", relsXml({{"rId1", "officeDocument", "ppt/presentation.xml"}})});
    parts.push_back({"ppt/presentation.xml", presentationXml(slides)});
    std::vector<std::array<QString, 3>> rels;
    for (int i = 1; i <= slides; ++i)
        rels.push_back(
            {QStringLiteral("rId%1").arg(i), "slide", QStringLiteral("slides/slide%1.xml").arg(i)});
    rels.push_back({"rIdP", "presProps", "presProps.xml"});
    parts.push_back({"ppt/_rels/presentation.xml.rels", relsXml(rels)});
    if (!props.isEmpty()) parts.push_back({"ppt/presProps.xml", props});
    for (int i = 1; i <= slides; ++i)
        parts.push_back({QStringLiteral("ppt/slides/slide%1.xml").arg(i), slideXml()});
    return parts;
}

// Replaces the data of the first part with that name and keeps its position, declaredSize and
// crcXor; a new name is appended with the defaults.
void setPart(std::vector<ZipPart>& parts, const QString& name, const QByteArray& data) {
    for (auto& p : parts)
        if (p.name == name) {
            p.data = data;
            return;
        }
    parts.push_back({name, data});
}

// The element placed in showPr chooses the show type: the cases expect 1 for present or none, 3
// for kiosk and 4 for browse.
QByteArray showPr(const QByteArray& inner) {
    return QByteArray("<p:presentationPr ") + kP + "><p:showPr>" + inner + "</p:showPr></p:presentationPr>";
}

// Each click adds one clickEffect par and one withEffect par, and the cases expect only the first
// to count; e.g. clickTiming(3) gives 3 builds. The wraps surround the whole timing element.
QByteArray clickTiming(int clicks, const QByteArray& wrapBegin = {}, const QByteArray& wrapEnd = {}) {
    QByteArray pars;
    for (int i = 0; i < clicks; ++i)
        pars += "<p:par><p:cTn id=\"9\" nodeType=\"clickEffect\" presetClass=\"entr\"/></p:par>"
                "<p:par><p:cTn id=\"10\" nodeType=\"withEffect\" presetClass=\"entr\"/></p:par>";
    return wrapBegin + "<p:timing><p:tnLst><p:par><p:cTn nodeType=\"tmRoot\"><p:childTnLst>" + pars +
           "</p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>" + wrapEnd;
}

// Every file goes into one QTemporaryDir, which is removed with the Files object; write returns
// the path even if opening or writing failed.
class Files {
public:
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return path;
    }
    QString zip(const QString& name, const std::vector<ZipPart>& parts, const Layout& l = {}) {
        return write(name, makeZip(parts, l));
    }
    // EXPECT_EQ reports a failed mkfifo but the path is still returned.
    QString fifo(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    // The folder as encoded bytes, so a caller can append raw name bytes that are not UTF-8.
    QByteArray folder() const { return QFile::encodeName(dir_.path()); }

private:
    QTemporaryDir dir_;
};

// Yields "<read>" when the read succeeds; that text names neither problem nor path, so the
// caller's checks fail. Exceptions other than FileError propagate.
QString readFailure(const QString& path) {
    try {
        readPresentationFile(path);
    } catch (const FileError& e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

} // namespace

// builds[i] is the expected number of click builds of slide i + 1; a FileError becomes a failure
// with its message, and the loop goes on to the next case.
TEST(SlidehostReader, ReadsRealAndSampleFiles) {
    struct Case {
        QString path;
        int slides, showType;
        std::vector<int> builds;
    };
    const std::vector<Case> cases = {
        {fixture("lo74-plain-3-slides.pptx"), 3, 1, {0, 0, 0}},
        {fixture("lo74-builds-5-slides-slide2-two-click-builds.pptx"), 5, 1, {0, 2, 0, 0, 0}},
        {sample("speaker-3-slides.pptx"), 3, 1, {0, 0, 0}},
        {sample("speaker-5-slides-builds.pptx"), 5, 1, {0, 2, 0, 1, 0}},
        {sample("kiosk-4-slides.ppsx"), 4, 3, {0, 0, 0, 0}},
        {sample("window-2-slides.pptx"), 2, 4, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            const PresentationContent got = readPresentationFile(c.path);
            EXPECT_EQ(got.slides, c.slides);
            EXPECT_EQ(got.showType, c.showType);
            EXPECT_EQ(got.builds, c.builds);
        } catch (const FileError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// Every case is zipped to the same v.pptx, overwriting the previous case's file.
TEST(SlidehostReader, ReadsWhatOtherWritersVary) {
    Files f;
    struct Case {
        const char* what;
        std::vector<ZipPart> parts;
        int slides, showType;
        std::vector<int> builds;
        Layout layout = {};
    };
    std::vector<Case> cases;
    {
        // Slide3.xml gets 3 clicks and slide1.xml only a comment; with the list order below,
        // builds come out {3, 0, 0}. Kiosk gives show type 3.
        auto p = basicParts(3, showPr("<p:kiosk/>"));
        setPart(p, "ppt/slides/slide1.xml", slideXml("<!--first-->"));
        setPart(p, "ppt/slides/slide3.xml", slideXml(clickTiming(3)));
        // Order is the slide list's, not the part names': slide 1 of the list is slide3.xml.
        setPart(p, "ppt/_rels/presentation.xml.rels",
                relsXml({{"rId1", "slide", "slides/slide3.xml"},
                         {"rId2", "slide", "/ppt/slides/slide2.xml"},
                         {"rId3", "slide", "./slides/../slides/slide1.xml"},
                         {"rIdP", "presProps", "presProps.xml"}}));
        cases.push_back({"order, absolute and dotted targets, kiosk", p, 3, 3, {3, 0, 0}});
    }
    {
        // Prefix x is bound to the presentationml namespace, so show type 4 comes only if the
        // reader matches by namespace, not by the p prefix.
        auto p = basicParts(1, QByteArray("<x:presentationPr xmlns:x=\"http://schemas.openxmlformats.org/"
                                          "presentationml/2006/main\"><x:showPr><x:browse/></x:showPr>"
                                          "</x:presentationPr>"));
        cases.push_back({"another prefix, window", p, 1, 4, {0}});
    }
    {
        // Slide 1 has no click timing, only a build list with two entries, and is expected to give
        // 2 builds; slide 2 holds 2 clicks in the Choice and 2 in the Fallback and must give 2,
        // not 4.
        auto p = basicParts(2, showPr("<p:present/>"));
        setPart(
            p, "ppt/slides/slide1.xml",
            slideXml("<p:timing><p:bldLst><p:bldP spid=\"2\"/><p:bldP spid=\"3\"/></p:bldLst></p:timing>"));
        // Timing inside alternate content is counted once, not once per alternative.
        setPart(p, "ppt/slides/slide2.xml",
                slideXml(clickTiming(2,
                                     "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/"
                                     "markup-compatibility/2006\"><mc:Choice Requires=\"p14\">",
                                     "</mc:Choice><mc:Fallback>" + clickTiming(2) +
                                         "</mc:Fallback></mc:AlternateContent>")));
        cases.push_back({"build list fallback, alternate content", p, 2, 1, {2, 2}});
    }
    {
        auto p = basicParts(2);
        // Without package rels, and with presProps named but absent, the cases expect show type 1.
        std::erase_if(p, [](const ZipPart& z) { return z.name == "_rels/.rels"; });
        cases.push_back({"no presentation properties, no package rels", p, 2, 1, {0, 0}});
    }
    // Zero slides give an empty sldIdLst; an empty showPr gives show type 1 and no builds.
    cases.push_back({"no slides", basicParts(0, showPr("")), 0, 1, {}});
    cases.push_back({"Zip64 records", basicParts(2, showPr("<p:kiosk/>")), 2, 3, {0, 0}, {.zip64 = true}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const auto got = readPresentationFile(f.zip(QStringLiteral("v.pptx"), c.parts, c.layout));
            EXPECT_EQ(got.slides, c.slides);
            EXPECT_EQ(got.showType, c.showType);
            EXPECT_EQ(got.builds, c.builds);
        } catch (const FileError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST(SlidehostReader, RefusesBrokenAndForeignFilesWithATextNamingThem) {
    Files f;
    QFile sampleFile(sample("speaker-3-slides.pptx"));
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    const QByteArray good = sampleFile.readAll();

    // Takes the parts by value and returns them without the parts of that name.
    auto without = [](std::vector<ZipPart> p, const char* name) {
        std::erase_if(p, [&](const ZipPart& z) { return z.name == QLatin1String(name); });
        return p;
    };
    // Declares an uncompressed size of 0x7FFFFFFF for presentation.xml while its real data stays
    // small, so "too large" must come from the declared size.
    auto huge = basicParts(1);
    setPart(huge, "ppt/presentation.xml", presentationXml(1));
    huge[1].declaredSize = 0x7FFFFFFF;
    // Inflates far beyond the part limit while declaring a small size.
    auto bomb = basicParts(1);
    // Spaces deflate to a few bytes, so the file stays small while inflation passes kMaxPartBytes
    // by 1024 bytes; the declared 300 bytes means the limit must be checked on the inflated
    // output.
    bomb[1].data = presentationXml(1) + "<!--" + QByteArray(kMaxPartBytes + 1024, ' ') + "-->";
    bomb[1].declaredSize = 300;
    auto badCrc = basicParts(1);
    badCrc[1].crcXor = 1;
    auto badXml = basicParts(1);
    // cSld is never closed, so the slide is not well-formed.
    setPart(badXml, "ppt/slides/slide1.xml", "<p:sld><p:cSld></p:sld>");

    struct Case {
        const char* what;
        QString path;
        const char* want;
    };
    // The missing file gets a name in the temporary folder that is never written; the ".ppt" case
    // holds a valid package, so the extension alone leads to refusal, also in capitals. localShift
    // 7 points each central entry 7 bytes past its local header.
    const std::vector<Case> cases = {
        {"missing file", f.write("x", {}) + QStringLiteral("-gone.pptx"), "does not exist"},
        {"folder", sourceDir() + QStringLiteral("/samples"), "folder"},
        {"legacy extension", f.write("old.ppt", good), "legacy binary"},
        {"legacy show extension", f.write("old.PPS", "whatever"), "legacy binary"},
        {"binary content",
         f.write("disguised.pptx", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x')),
         "legacy binary or password-protected"},
        {"empty file", f.write("empty.pptx", {}), "not a presentation"},
        {"not a zip", f.write("text.pptx", QByteArray(5000, 'a')), "not a presentation"},
        {"truncated", f.write("cut.pptx", good.left(good.size() / 2)), "not a presentation"},
        {"end record cut", f.write("cut2.pptx", good.left(good.size() - 5)), "not a presentation"},
        {"directory offset past the end", f.zip("dir.pptx", basicParts(1), {.dirShift = 1 << 20}),
         "not a presentation"},
        {"local header offset wrong", f.zip("local.pptx", basicParts(1), {.localShift = 7}), "damaged"},
        {"huge declared size", f.zip("huge.pptx", huge), "too large"},
        {"inflates past the limit", f.zip("bomb.pptx", bomb), "too large"},
        {"checksum wrong", f.zip("crc.pptx", badCrc), "damaged"},
        {"no presentation part", f.zip("nopres.pptx", without(basicParts(1), "ppt/presentation.xml")),
         "ppt/presentation.xml"},
        {"slide part missing", f.zip("noslide.pptx", without(basicParts(2), "ppt/slides/slide2.xml")),
         "slide 2 is missing"},
        {"slide relationship missing",
         f.zip("norel.pptx", without(basicParts(1), "ppt/_rels/presentation.xml.rels")),
         "slide 1 is missing"},
        {"malformed XML", f.zip("xml.pptx", badXml), "not well-formed"},
        {"FIFO", f.fifo("pipe.pptx"), "not a regular file"},
        {"device", QStringLiteral("/dev/zero"), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = readFailure(c.path);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.want))) << text.toStdString();
        // Each message must also name the path that failed.
        EXPECT_TRUE(text.contains(c.path)) << text.toStdString();
    }
}

// The sample's builds are {0, 2, 0, 1, 0}: Next 1 goes to slide 2, Nexts 2 and 3 play its two
// builds, so the position is still 2, and Next 4 reaches slide 3.
TEST(SlidehostReader, OpenThroughTheModel) {
    auto app = std::make_shared<Application>();
    const Dispatch root(app, "/Application");
    const QString path = sample("speaker-5-slides-builds.pptx");
    const Dispatch p = root.object("Presentations").call("Open", {path}).toObject();
    EXPECT_EQ(p.get("Name"), Variant("speaker-5-slides-builds.pptx"));
    EXPECT_EQ(p.get("FullName"), Variant(QFileInfo(path).absoluteFilePath()));
    EXPECT_EQ(p.get("Slides.Count"), Variant(5));
    // Opening it again gives the open one.
    EXPECT_EQ(root.object("Presentations").call("Open", {path}).toObject(), p);
    EXPECT_EQ(root.get("Presentations.Count"), Variant(1));
    // Slide 2 has two click builds.
    p.call("SlideShowSettings.Run");
    const Dispatch view = p.object("SlideShowWindow.View");
    for (int i = 0; i < 3; ++i)
        view.call("Next");
    EXPECT_EQ(view.get("CurrentShowPosition"), Variant(2));
    view.call("Next");
    EXPECT_EQ(view.get("CurrentShowPosition"), Variant(3));

    // A failed open raises AutomationError prefixed with the method path and carrying the reader's
    // text, and adds nothing to Presentations.
    Files f;
    const QString legacy = f.write("old.ppt", "x");
    try {
        root.object("Presentations").call("Open", {legacy});
        ADD_FAILURE() << "opened a legacy file";
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.message().startsWith("Presentations.Open : ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("legacy binary")) << e.message().toStdString();
    }
    EXPECT_EQ(root.get("Presentations.Count"), Variant(1));
}

namespace {

// The package's bytes, counting how many of them the reader takes.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    // Total bytes returned by readData; negative (error) returns add nothing.
    qint64 taken = 0;

protected:
    // Every read through QIODevice ends here, including the device's own buffering, so taken
    // counts all bytes pulled from the buffer.
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = QBuffer::readData(data, max);
        taken += std::max<qint64>(n, 0);
        return n;
    }
};

} // namespace

// Slides may all name one part: it is inflated and parsed once. Parts that together exceed the
// package budget are refused, however few bytes the file has.
TEST(SlidehostReader, WorkIsBoundedWhateverThePackageNames) {
    // 15 MiB of padding plus 2 clicks: five such parts come to 75 MiB, over the 64 MiB budget,
    // while one shared part stays under it.
    const QByteArray big = slideXml(clickTiming(2) + "<!--" + QByteArray(15 << 20, ' ') + "-->");
    struct Case {
        const char* what;
        int slides;
        bool shared;
        const char* refusal; // empty: opens
    } cases[] = {
        {"one large part named by 100 slides", 100, true, ""},
        {"five large parts", 5, false, "its parts together are larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parts = basicParts(1);
        setPart(parts, "ppt/presentation.xml", presentationXml(c.slides));
        std::vector<std::array<QString, 3>> rels;
        for (int i = 1; i <= c.slides; ++i)
            rels.push_back({QStringLiteral("rId%1").arg(i), "slide",
                            c.shared ? QStringLiteral("slides/slide1.xml")
                                     : QStringLiteral("slides/slide%1.xml").arg(i)});
        setPart(parts, "ppt/_rels/presentation.xml.rels", relsXml(rels));
        // Shared: only slide1.xml is large and all relationships point to it; otherwise each slide
        // has its own large part.
        for (int i = 1; i <= (c.shared ? 1 : c.slides); ++i)
            setPart(parts, QStringLiteral("ppt/slides/slide%1.xml").arg(i), big);
        // The padding compresses well, so the zip is small; the refusal and the bound on `taken`
        // depend on inflated sizes and read counts, not on file size.
        QByteArray bytes = makeZip(parts);
        CountingBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        try {
            const PresentationContent got = readPresentation(file, QStringLiteral("amplified.pptx"));
            EXPECT_STREQ(c.refusal, "");
            EXPECT_EQ(got.slides, c.slides);
            EXPECT_EQ(got.builds, std::vector<int>(std::size_t(c.slides), 2));
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusal)) && *c.refusal)
                << e.message().toStdString();
        }
        // Each part's bytes are read once (plus the headers and directory).
        EXPECT_LT(file.taken, 2 * bytes.size());
    }
}

// File names are bytes: a name that is not UTF-8 opens, is shown as well as it can be, and opening
// it again gives the open one.
TEST(SlidehostReader, NameThatIsNotUtf8Opens) {
    Files f;
    QFile good(sample("speaker-3-slides.pptx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The last two bytes are not valid UTF-8; the name is kept as raw bytes.
    const QByteArray name = f.folder() + "/Vortrag-\xff\xfe.pptx";
    {
        QFile out;
        // POSIX open creates the file with the raw name bytes, with no QString conversion;
        // AutoCloseHandle closes the descriptor when `out` leaves the block, before the file is
        // read.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        out.write(good.readAll());
    }
    auto app = std::make_shared<Application>();
    const int id = app->openFile(name);
    const Dispatch root(app, "/Application");
    const Dispatch p = root.object("Presentations").call("Item", {1}).toObject();
    EXPECT_EQ(p.get("Slides.Count"), Variant(3));
    // FullName is the name as QFile::decodeName shows it.
    EXPECT_EQ(p.get("FullName"), Variant(QFile::decodeName(name)));
    EXPECT_EQ(app->openFile(name), id);
    EXPECT_EQ(root.get("Presentations.Count"), Variant(1));
}
