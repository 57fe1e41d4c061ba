/*
 * Checks the profile reader and writer from the outside: which texts parseInt accepts, File reads
 * with fallbacks, Document edits that touch only one key, batched saves, and replaceFile with its
 * permission and refusal rules. Each test writes raw bytes into a QTemporaryDir with spit and acts
 * through File, Document or replaceFile. It then compares the file's bytes with slurp, or the
 * folder listing with entries. Several tests swap File::writeFn to watch or break the low-level
 * writes. Tests that fork end their children with _exit so that the child never returns into the
 * test framework.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lx::profile;

namespace {

// Reads the whole file as raw bytes. If the path cannot be opened, nothing is extracted and the
// result is empty, which the no-file case of OneReplaceEqualsKeyByKey relies on.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Truncates the file and writes exactly these bytes. Binary mode lets CR LF pairs and non-UTF-8
// bytes reach the disk unchanged.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// Lists every name in the folder, dot-files included, so leftover temporary files such as
// .Lecternix.ini.tmp… show up. The order comes from QDir, so callers comparing several names sort
// first.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> out;
    for (const QString& e : QDir(QString::fromStdString(folder))
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        out.push_back(e.toStdString());
    return out;
}
// Keeps only the permission and special bits (mask 07777), so file-type bits stay out of
// comparisons. The stat result is not checked, so a missing path yields 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Each instance owns a fresh folder that is removed with it. path() names a file inside it, by
// default the profile whose temporary names the leftover test builds on.
struct TempFolder {
    QTemporaryDir dir;
    std::string path(const char* name = "Lecternix.ini") const {
        return dir.path().toStdString() + "/" + name;
    }
};

} // namespace

// Accepted forms are an optional sign, then decimal digits or hex introduced by 0x, 0X, x, X or $,
// with the result fitting int32. The sign applies to the magnitude, so -0x80000000 gives INT32_MIN
// while 0x80000000 overflows. Leading blanks, inner blanks, fractions, 0b, bare hex digits such as
// "4A4" and a sign after $ are all refused.
TEST(ProfileParseInt, FormsOfA32BitInteger) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"1188", 1188},
        {"0x4A4", 1188},
        {"0X4a4", 1188},
        {"x4A4", 1188},
        {"X4a4", 1188},
        {"$4A4", 1188},
        {"$4a4", 1188},
        {"0007", 7},
        {"+7", 7},
        {"-12", -12},
        {"-0x10", -16},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0x7FFFFFFF", 2147483647},
        {"-0x80000000", INT32_MIN},
        {"2147483648", std::nullopt},
        {"0x80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"12 3", std::nullopt},
        {" 12", std::nullopt},
        {"1.5", std::nullopt},
        {"0x4G", std::nullopt},
        {"4A4", std::nullopt},
        {"$-4", std::nullopt},
        {"0b101", std::nullopt},
    };
    // The quoted input is added to the failure message so an empty text is still visible.
    for (const auto& c : cases)
        EXPECT_EQ(parseInt(c.text), c.value) << '"' << c.text << '"';
}

// readInt keeps the fallback for a missing section or key, an empty or unparsable value and an
// overflow. Section and key names match in any case, and blanks around names and values are
// ignored. CRLF endings and a UTF-8 byte-order mark are tolerated. For a repeated key, and for a
// repeated section, the first occurrence wins.
TEST(ProfileRead, ValuesAndDefaults) {
    struct Case {
        const char* file;
        const char* key;
        int fallback;
        int expected;
    } ints[] = {
        {"[PowerPoint]\nwidth=0x4A4\n", "width", 1, 1188},
        {"[PowerPoint]\nwidth=$4A4\n", "width", 1, 1188},
        {"[PowerPoint]\nwidth=1188\n", "width", 1, 1188},
        {"[PowerPoint]\nwidth=abc\n", "width", 1188, 1188},
        {"[PowerPoint]\nwidth=\n", "width", 1188, 1188},
        {"[PowerPoint]\nwidth=99999999999\n", "width", 1188, 1188},
        {"[PowerPoint]\n", "width", 1188, 1188},
        {"", "width", 1188, 1188},
        {"[powerPOINT]\nWIDTH=5\n", "width", 1, 5},
        {"[ PowerPoint ]\n  width  =  800  \n", "width", 1, 800},
        {"[PowerPoint]\r\nwidth=800\r\n", "width", 1, 800},
        {"\xEF\xBB\xBF[PowerPoint]\nwidth=800\n", "width", 1, 800},
        {"[PowerPoint]\nkey1=65614\n", "key1", 78, 65614},
        {"[PowerPoint]\nwidth=1\nwidth=2\n", "width", 0, 1},
        // Keys of other sections and before any section are not the section's.
        {"width=7\n[Other]\nwidth=5\n[PowerPoint]\nheight=1\n[Other2]\nwidth=6", "width", 1188, 1188},
        {"[PowerPoint]\nwidth=5\n[Other]\n[PowerPoint]\nwidth=6\n", "width", 0, 5},
        {"[PowerPoint]\n;width=5\nwidth\n=5\n", "width", 3, 3},
        {"[PowerPoint]\nwidth=5", "width", 0, 5},
    };
    // The same path is rewritten for every case, and a new File is built each time so that it
    // reads that case's bytes.
    TempFolder t;
    for (const auto& c : ints) {
        spit(t.path(), c.file);
        EXPECT_EQ(File(t.path()).readInt("PowerPoint", c.key, c.fallback), c.expected) << c.file;
    }

    // readBool gives true for any nonzero integer in any accepted form ("2", "-1") and false for
    // zero, "0x0" included. Text that is not an integer, such as "abc", keeps the fallback.
    struct Bool {
        const char* value;
        bool fallback, expected;
    } bools[] = {{"1", false, true},  {"0", true, false}, {"2", false, true},  {"-1", false, true},
                 {"abc", true, true}, {"", false, false}, {"0x0", true, false}};
    for (const auto& c : bools) {
        spit(t.path(), std::string("[PowerPoint]\nInitialInfo=") + c.value + "\n");
        EXPECT_EQ(File(t.path()).readBool("PowerPoint", "InitialInfo", c.fallback), c.expected) << c.value;
    }
}

// An empty value is returned as empty; only a missing key yields the fallback. Blanks around the
// value are trimmed while inner spaces are kept.
TEST(ProfileRead, TextKeepsEmptyAndIsCutAtACharacter) {
    TempFolder t;
    spit(t.path(), "[PowerPoint]\nFiledir=\n");
    EXPECT_EQ(File(t.path()).readString("PowerPoint", "Filedir", "/docs/Lecternix"), "");
    spit(t.path(), "[PowerPoint]\n");
    EXPECT_EQ(File(t.path()).readString("PowerPoint", "Filedir", "/docs/Lecternix"), "/docs/Lecternix");
    spit(t.path(), "[PowerPoint]\nFiledir = /home/a b/Bilder \n");
    EXPECT_EQ(File(t.path()).readString("PowerPoint", "Filedir", ""), "/home/a b/Bilder");

    // 2047 characters, each of two bytes: nothing is cut; one more is cut whole.
    std::string two;
    // Builds 2048 copies of a two-byte UTF-8 character, 4096 bytes in all.
    for (int i = 0; i < 2048; ++i)
        two += "\xC3\xA4";
    spit(t.path(), "[PowerPoint]\nFiledir=" + two + "\n");
    // With the default size the text stops at 4094 bytes, on a character boundary, instead of
    // splitting the last character. Passing 4096 as the size returns all 4096 bytes.
    EXPECT_EQ(File(t.path()).readString("PowerPoint", "Filedir", ""), two.substr(0, 2 * 2047));
    EXPECT_EQ(File(t.path()).readString("PowerPoint", "Filedir", "", 4096), two);
}

// One pair of matching double or single quotes around the whole trimmed value is removed, and
// blanks inside the pair are kept. Backticks, mismatched quotes and quotes that do not sit at both
// ends stay. readInt parses the unquoted text, so "1250" and '0x4E2' both read 1250 (4·256 + 14·16
// + 2).
TEST(ProfileRead, OnePairOfEnclosingQuotesIsStripped) {
    struct Case {
        const char* line;
        const char* text; // as readString gives it
        int number;       // as readInt gives it, 1188 the default
    } cases[] = {
        {"Filedir=\"/home/me/my shots\"", "/home/me/my shots", 1188},
        {"Filedir='/home/me/my shots'", "/home/me/my shots", 1188},
        {"Filedir = \" padded \" ", " padded ", 1188},
        {"Filedir=\"1250\"", "1250", 1250},
        {"Filedir='0x4E2'", "0x4E2", 1250},
        {"Filedir=\"\"", "", 1188},
        {"Filedir=''", "", 1188},
        {"Filedir=\"\"\"", "\"", 1188},         // the outer pair only
        {"Filedir=\"\"x\"\"", "\"x\"", 1188},   // one pair only
        {"Filedir=\"", "\"", 1188},             // a lone quote stays
        {"Filedir=\"/a b'", "\"/a b'", 1188},   // not a matching pair
        {"Filedir=/a \"b\"", "/a \"b\"", 1188}, // not enclosing
        {"Filedir=\"/a\" b", "\"/a\" b", 1188},
        {"Filedir=`1250`", "`1250`", 1188},
    };
    TempFolder t;
    for (const auto& c : cases) {
        spit(t.path(), std::string("[PowerPoint]\n") + c.line + "\n");
        // A const File is enough for reading both forms of each value.
        const File f(t.path());
        EXPECT_EQ(f.readString("PowerPoint", "Filedir", "default"), c.text) << c.line;
        EXPECT_EQ(f.readInt("PowerPoint", "Filedir", 1188), c.number) << c.line;
    }
    // Writes stay as they are: the value is written without quotes around it.
    spit(t.path(), "[PowerPoint]\nwidth=\"1250\"\n");
    File f(t.path());
    EXPECT_EQ(f.readInt("PowerPoint", "width", 1188), 1250);
    // The rewrite puts the bare number in place of the quoted one.
    ASSERT_TRUE(f.writeInt("PowerPoint", "width", 1300));
    EXPECT_EQ(slurp(t.path()), "[PowerPoint]\nwidth=1300\n");
}

// Document::set edits in memory. A found key keeps its name's case and the blanks around '=', and
// loses trailing blanks after the value. A missing key goes after the section's last key line, in
// the file's line ending. A missing section goes at the end. Only the first matching section
// changes, and lines without '=' are kept. A last line without an ending keeps that shape when
// edited, but gets an ending before anything is appended after it.
TEST(ProfileWrite, ChangesOnlyItsKey) {
    struct Case {
        const char* before;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"", "width", "1", "[PowerPoint]\nwidth=1\n"},
        {"[PowerPoint]\nwidth=800\n", "width", "1", "[PowerPoint]\nwidth=1\n"},
        {"[POWERPOINT]\nWidth = 800  \n", "WIDTH", "1", "[POWERPOINT]\nWidth = 1\n"},
        {"[PowerPoint]\nwidth=800", "width", "1", "[PowerPoint]\nwidth=1"},
        {"[PowerPoint]\r\nwidth=800\r\nheight=2\r\n", "width", "1",
         "[PowerPoint]\r\nwidth=1\r\nheight=2\r\n"},
        {"[PowerPoint]\r\na=1\r\n", "width", "1", "[PowerPoint]\r\na=1\r\nwidth=1\r\n"},
        {"[PowerPoint]\na=1", "width", "1", "[PowerPoint]\na=1\nwidth=1\n"},
        {"[PowerPoint]", "width", "1", "[PowerPoint]\nwidth=1\n"},
        // A last line cut after its carriage return keeps its value.
        {"[PowerPoint]\nkey1=a\r", "width", "1", "[PowerPoint]\nkey1=a\r\nwidth=1\n"},
        {"[PowerPoint]\r\nFiledir=\r", "width", "1", "[PowerPoint]\r\nFiledir=\r\nwidth=1\r\n"},
        {"[Other]\r\nx=1\r", "width", "1", "[Other]\r\nx=1\r\n[PowerPoint]\r\nwidth=1\r\n"},
        {"[PowerPoint]\nwidth=", "width", "1", "[PowerPoint]\nwidth=1"},
        {"[PowerPoint]\nFiledir=/x\n", "Filedir", "", "[PowerPoint]\nFiledir=\n"},
        // Appended after the section's last key: blank lines and the next section stay after it.
        {"; notes\n[PowerPoint]\na=1\n; about a\n\n[Other]\nwidth=5\n", "width", "1",
         "; notes\n[PowerPoint]\na=1\nwidth=1\n; about a\n\n[Other]\nwidth=5\n"},
        {"[Other]\nx=1\n\n[PowerPoint]\n\n\n", "width", "1", "[Other]\nx=1\n\n[PowerPoint]\nwidth=1\n\n\n"},
        // A missing section goes to the end, in the file's own line ending.
        {"; c\r\n[Other]\r\nx=1", "width", "1", "; c\r\n[Other]\r\nx=1\r\n[PowerPoint]\r\nwidth=1\r\n"},
        {"[Other]\nx=1\n", "width", "1", "[Other]\nx=1\n[PowerPoint]\nwidth=1\n"},
        {"\xEF\xBB\xBF[PowerPoint]\nwidth=2\n", "width", "1", "\xEF\xBB\xBF[PowerPoint]\nwidth=1\n"},
        {"[PowerPoint]\nwidth=2\n[powerpoint]\nwidth=3\n", "width", "1",
         "[PowerPoint]\nwidth=1\n[powerpoint]\nwidth=3\n"},
        {"[PowerPoint]\n\tweird  line\nwidth\t=\t2\t\nCustom=keep me \n", "width", "1",
         "[PowerPoint]\n\tweird  line\nwidth\t=\t1\nCustom=keep me \n"},
    };
    // Every case starts from a fresh Document. It checks both the bytes and that value() reads
    // back what set() stored.
    for (const auto& c : cases) {
        Document d(c.before);
        d.set("PowerPoint", c.key, c.value);
        EXPECT_EQ(d.bytes(), c.after) << c.before;
        EXPECT_EQ(d.value("PowerPoint", c.key), c.value) << c.before;
    }
}

// Each write reaches the disk at once. Rewriting key1 updates it in place, so the order of first
// writes is kept. The folder ends with the profile alone, so no temporary file is left behind.
TEST(ProfileWrite, FileKeyByKey) {
    TempFolder t;
    File ini(t.path());
    EXPECT_TRUE(ini.writeBool("PowerPoint", "InitialInfo", false));
    EXPECT_TRUE(ini.writeInt("PowerPoint", "key1", 78));
    EXPECT_TRUE(ini.writeInt("PowerPoint", "Modifiers1", -3));
    EXPECT_TRUE(ini.writeString("PowerPoint", "Filedir", "/d/Lecternix"));
    EXPECT_TRUE(ini.writeInt("PowerPoint", "key1", 80));
    EXPECT_EQ(slurp(t.path()), "[PowerPoint]\nInitialInfo=0\nkey1=80\nModifiers1=-3\nFiledir=/d/Lecternix\n");
    EXPECT_EQ(File(t.path()).readInt("PowerPoint", "Modifiers1", 0), -3);
    EXPECT_EQ(entries(t.dir.path().toStdString()), std::vector<std::string>{"Lecternix.ini"});
}

// One save writes the bytes the key-by-key writes leave, in one replace: whatever the file held
// before, values that are not UTF-8 included.
TEST(ProfileSave, OneReplaceEqualsKeyByKey) {
    struct Key {
        const char* key;
        std::string value;
    };
    // The last key is the one read back at the end of each case.
    const std::vector<Key> keys = {{"InitialInfo", "0"},
                                   {"key1", "78"},
                                   {"Modifiers1", "3"},
                                   {"width", "1188"},
                                   {"height", "720"},
                                   {"EnableResizingAtStart", "1"},
                                   {"Filedir", "/home/a\xff\xfe b/Bilder\xe9"}};
    // In the second case the matched keys, including the upper-case FILEDIR with its spacing,
    // change in place. The new keys land after the section's last key line and before the blank
    // line that ends it.
    struct Case {
        const char* what;
        std::string before; // "-": no file
        std::string after;
    } cases[] = {
        {"no file", "-",
         "[PowerPoint]\nInitialInfo=0\nkey1=78\nModifiers1=3\nwidth=1188\nheight=720\n"
         "EnableResizingAtStart=1\nFiledir=/home/a\xff\xfe b/Bilder\xe9\n"},
        {"keys in another order, CRLF, other sections and lines kept",
         "; mine\r\n[Other]\r\nwidth=5\r\n[POWERPOINT]\r\nFILEDIR = /old\xff\r\nCustom=\xfe "
         "keep\r\nwidth=1\r\n\r\n",
         "; mine\r\n[Other]\r\nwidth=5\r\n[POWERPOINT]\r\nFILEDIR = /home/a\xff\xfe "
         "b/Bilder\xe9\r\nCustom=\xfe "
         "keep\r\nwidth=1188\r\nInitialInfo=0\r\nkey1=78\r\nModifiers1=3\r\nheight=720\r\n"
         "EnableResizingAtStart=1\r\n\r\n"},
        {"last line without an ending", "[PowerPoint]\nkey1=65614",
         "[PowerPoint]\nkey1=78\nInitialInfo=0\nModifiers1=3\nwidth=1188\nheight=720\n"
         "EnableResizingAtStart=1\nFiledir=/home/a\xff\xfe b/Bilder\xe9\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder byKey, once;
        // The comma operator runs both writes under the one if.
        if (c.before != "-") spit(byKey.path(), c.before), spit(once.path(), c.before);
        File a(byKey.path());
        for (const auto& k : keys)
            ASSERT_TRUE(a.writeString("PowerPoint", k.key, k.value));

        File b(once.path());
        std::set<int> files; // each replace writes through a file of its own
        // Wrapping writeFn records every descriptor that b writes through while still doing the
        // real write, so the save proceeds normally.
        b.writeFn = [&](int fd, const void* data, size_t size) {
            files.insert(fd);
            return ::write(fd, data, size);
        };
        // setString only changes the in-memory copy; the next check proves the file is untouched
        // until save().
        for (const auto& k : keys)
            b.setString("PowerPoint", k.key, k.value);
        EXPECT_EQ(slurp(once.path()), c.before == "-" ? "" : c.before) << "nothing written before save()";
        ASSERT_TRUE(b.save());
        // A single descriptor means all seven keys went out in one replace.
        EXPECT_EQ(files.size(), 1u);
        EXPECT_EQ(slurp(once.path()), c.after);
        EXPECT_EQ(slurp(byKey.path()), c.after);
        // Read back byte for byte.
        EXPECT_EQ(File(once.path()).readString("PowerPoint", "Filedir", ""), keys.back().value);
    }
}

// Temporary files left by a save that was killed are removed by the next one; those of a process
// still running are not.
TEST(ProfileSave, LeftoversOfAnInterruptedSaveAreRemoved) {
    TempFolder t;
    // The child exits at once and is reaped, so its pid names a process that is known to have
    // ended.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // Temporary names take the form .<profile>.tmp<pid>-<n>. dead belongs to the finished child,
    // own to this test process and alive to its parent, which is still running.
    const std::string dead = ".Lecternix.ini.tmp" + std::to_string(gone) + "-0";
    const std::string own = ".Lecternix.ini.tmp" + std::to_string(::getpid()) + "-3";
    const std::string alive = ".Lecternix.ini.tmp" + std::to_string(::getppid()) + "-0";
    // The decoys are a tmp name with no numeric pid, another profile's tmp name and an unrelated
    // file, each 64 KiB. All of them must survive.
    for (const std::string& name : {dead, own, alive, std::string(".Lecternix.ini.tmpx-1"),
                                    std::string(".Other.ini.tmp1-0"), std::string("keep.txt")})
        spit(t.path(name.c_str()), std::string(1 << 16, 'x'));
    File ini(t.path());
    ini.setInt("PowerPoint", "width", 1);
    ASSERT_TRUE(ini.save());
    // Expected survivors: the files named by dead and own are gone, while alive stays with the
    // decoys and the new profile.
    std::vector<std::string> want = {".Lecternix.ini.tmpx-1", ".Other.ini.tmp1-0", alive, "Lecternix.ini",
                                     "keep.txt"};
    // Both lists are sorted because entries gives no order.
    std::sort(want.begin(), want.end());
    std::vector<std::string> got = entries(t.dir.path().toStdString());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

// Only a regular file of a sane size is read; anything else is neither read nor overwritten, and
// says why. Opening never waits (a FIFO without a writer would block for ever).
TEST(ProfileRead, OnlyARegularFileIsReadAndNothingElseIsOverwritten) {
    TempFolder t;
    ASSERT_EQ(::mkfifo(t.path("fifo.ini").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", t.path("zero.ini").c_str()), 0);
    ASSERT_EQ(::mkdir(t.path("folder.ini").c_str(), 0700), 0);
    // The header "[PowerPoint]\nwidth=900\n" is 23 bytes. That makes limit.ini exactly
    // kMaxFileBytes, which is read, and large.ini kMaxFileBytes + 23, which is refused.
    spit(t.path("large.ini"), "[PowerPoint]\nwidth=900\n" + std::string(kMaxFileBytes, ';'));
    spit(t.path("limit.ini"), "[PowerPoint]\nwidth=900\n" + std::string(kMaxFileBytes - 23, ';'));
    struct Case {
        const char* name;
        const char* problem; // empty: read
    } cases[] = {{"fifo.ini", "it is not a regular file"},
                 {"zero.ini", "it is not a regular file"},
                 {"folder.ini", "it is a folder"},
                 {"large.ini", "it is larger than 4 MiB"},
                 {"limit.ini", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        File ini(t.path(c.name));
        EXPECT_EQ(ini.problem(), c.problem);
        // unreadable() is true exactly when problem() is non-empty.
        EXPECT_EQ(ini.unreadable(), *c.problem != 0);
        EXPECT_EQ(ini.readInt("PowerPoint", "width", 1), *c.problem ? 1 : 900);
        // A refused file also refuses to save, and its reason is unchanged after the attempt.
        ini.setInt("PowerPoint", "width", 2);
        EXPECT_EQ(ini.save(), *c.problem == 0);
        EXPECT_EQ(ini.problem(), c.problem);
    }
    struct stat st {};
    // Afterwards the FIFO and the symlink are still what they were, and large.ini keeps its size,
    // so nothing was overwritten.
    EXPECT_TRUE(::stat(t.path("fifo.ini").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_TRUE(::lstat(t.path("zero.ini").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp(t.path("large.ini")).size(), kMaxFileBytes + 23);
}

// A refused save says why, in the system's words.
TEST(ProfileSave, RefusalGivesTheReason) {
    TempFolder t;
    spit(t.path("ro.ini"), "[PowerPoint]\n");
    // The folder stays writable; only the file's own write bits make this save fail.
    ASSERT_EQ(::chmod(t.path("ro.ini").c_str(), 0444), 0);
    spit(t.path("file"), "x");
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {{t.path("ro.ini"), "permission denied"},
                 {t.path("file") + "/x.ini", "not a directory"},
                 {t.path("missing") + "/x.ini", "no such file or directory"}};
    for (const auto& c : cases) {
        File ini(c.path);
        ini.setInt("PowerPoint", "width", 1);
        EXPECT_FALSE(ini.save()) << c.path;
        EXPECT_EQ(ini.problem(), c.reason) << c.path;
    }
}

TEST(ProfileReplace, KeepsOldFileWhenInterrupted) {
    TempFolder t;
    const std::string old = "[PowerPoint]\nwidth=800\n; hand-made\n";
    spit(t.path(), old);
    const std::string folder = t.dir.path().toStdString();

    // The system refuses the rest of the write half-way: the write fails and leaves no trace.
    File ini(t.path());
    // Writes half the bytes, then reports EIO, so the replace fails partway through.
    ini.writeFn = [](int fd, const void* data, size_t size) -> ssize_t {
        if (::write(fd, data, size / 2) < 0) return -1;
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(ini.writeInt("PowerPoint", "width", 1188));
    EXPECT_EQ(slurp(t.path()), old);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"Lecternix.ini"});

    // The process dies half-way through the write: the old file is whole.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        replaceFile(t.path(), std::string(4096, 'x'), [](int fd, const void* data, size_t size) -> ssize_t {
            (void)!::write(fd, data, size / 2);
            ::_exit(0);
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(slurp(t.path()), old);

    // And a completed write replaces it whole.
    EXPECT_TRUE(File(t.path()).writeInt("PowerPoint", "width", 1188));
    EXPECT_EQ(slurp(t.path()), "[PowerPoint]\nwidth=1188\n; hand-made\n");
}

TEST(ProfileReplace, PermissionsAndRefusals) {
    TempFolder t;
    const std::string path = t.path();

    // Replacing keeps the existing file's mode, so 0640 stays 0640 rather than taking the umask
    // default.
    spit(path, "[PowerPoint]\n");
    ::chmod(path.c_str(), 0640);
    EXPECT_TRUE(File(path).writeInt("PowerPoint", "width", 1));
    EXPECT_EQ(modeOf(path), mode_t(0640));

    // Read-only refuses everyone, root included (only the write bits tell it to root).
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(File(path).writeInt("PowerPoint", "width", 2));
    EXPECT_EQ(slurp(path), "[PowerPoint]\nwidth=1\n");
    ::chmod(path.c_str(), 0644);

    // A link stays a link; its target gets the change.
    const std::string link = t.path("link.ini");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_TRUE(File(link).writeInt("PowerPoint", "width", 3));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp(path), "[PowerPoint]\nwidth=3\n");

    // A new file gets the usual permissions of new files.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(File(t.path("new.ini")).writeInt("PowerPoint", "width", 4));
    ::umask(mask);
    EXPECT_EQ(modeOf(t.path("new.ini")), mode_t(0644));

    // No folder to write in; a folder where the file should be.
    EXPECT_FALSE(File(t.path("missing/x.ini")).writeInt("PowerPoint", "width", 5));
    EXPECT_FALSE(File(t.path("Lecternix.ini/x.ini")).writeInt("PowerPoint", "width", 5));
    // folder.ini becomes a directory, so the write must fail rather than replace it.
    ASSERT_TRUE(createFolders(t.path("folder.ini")));
    EXPECT_FALSE(File(t.path("folder.ini")).writeInt("PowerPoint", "width", 5));
}

// createFolders succeeds for nested missing parents, a trailing slash and an already existing
// folder. It fails when a part of the path is a regular file, and for an empty path.
TEST(ProfileFolders, CreatesMissingParents) {
    TempFolder t;
    EXPECT_TRUE(createFolders(t.path("a/b/c")));
    EXPECT_TRUE(QDir(QString::fromStdString(t.path("a/b/c"))).exists());
    EXPECT_TRUE(createFolders(t.path("a/b/c/")));
    EXPECT_TRUE(createFolders(t.path("a")));
    spit(t.path("file"), "x");
    EXPECT_FALSE(createFolders(t.path("file")));
    EXPECT_FALSE(createFolders(t.path("file/sub")));
    EXPECT_FALSE(createFolders(""));
}
