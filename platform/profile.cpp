#include "platform/profile.h"

#include "platform/system_reason.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lx::profile {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Hand-edited files quote values that hold blanks: one pair of matching quotes around the whole value
// is not part of it.
std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// One line of a document: its text without the line ending, and where the next line starts.
struct Line {
    size_t begin = 0, end = 0, next = 0;
    bool ended = false; // by a line feed; the last line may have none
};

// Walks the lines of `bytes`; a UTF-8 byte order mark before the first line is not part of its text.
template <class Visit> void forEachLine(const std::string& bytes, Visit visit) {
    size_t pos = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        Line l;
        l.begin = pos;
        l.next = nl == std::string::npos ? bytes.size() : nl + 1;
        l.end = nl == std::string::npos ? bytes.size() : nl;
        l.ended = nl != std::string::npos;
        if (l.end > l.begin && bytes[l.end - 1] == '\r') --l.end;
        if (!visit(l)) return;
        pos = l.next;
    }
}

// The section name of a header line ("[name]"), if the line is one.
std::optional<std::string_view> headerName(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.front() != '[') return std::nullopt;
    text.remove_prefix(1);
    const size_t close = text.find(']');
    return trim(text.substr(0, close));
}

// Where a key line of a section is; nothing for any other line.
struct KeyLine {
    std::string_view key;
    size_t valueBegin; // offset in the document of the value's first byte after the blanks
};
std::optional<KeyLine> keyLine(const std::string& bytes, const Line& l) {
    const std::string_view text(bytes.data() + l.begin, l.end - l.begin);
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(text.substr(0, eq));
    if (key.empty()) return std::nullopt;
    size_t v = l.begin + eq + 1;
    while (v < l.end && blank(bytes[v]))
        ++v;
    return KeyLine{key, v};
}

// In the first section named `section`: the line of `key` and the section's last key line.
struct Found {
    bool section = false;
    std::optional<Line> keyAt;
    size_t valueBegin = 0;
    Line lastKey; // the header when the section holds no key
};
Found find(const std::string& bytes, std::string_view section, std::string_view key) {
    Found found;
    bool inside = false;
    forEachLine(bytes, [&](const Line& l) {
        const std::string_view text(bytes.data() + l.begin, l.end - l.begin);
        if (auto name = headerName(text)) {
            if (inside) return false;
            if (sameName(*name, section)) {
                inside = found.section = true;
                found.lastKey = l;
            }
            return true;
        }
        if (!inside) return true;
        if (auto k = keyLine(bytes, l)) {
            found.lastKey = l;
            if (!found.keyAt && sameName(k->key, key)) {
                found.keyAt = l;
                found.valueBegin = k->valueBegin;
            }
        }
        return true;
    });
    return found;
}

std::string lineEnding(const std::string& bytes) {
    const size_t nl = bytes.find('\n');
    return nl != std::string::npos && nl > 0 && bytes[nl - 1] == '\r' ? "\r\n" : "\n";
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temporary files are named ".NAME.tmpPID-N"; those whose process is gone were left by an
// interrupted replace and are removed. A live process's file may be its replace under way.
void removeLeftovers(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.substr(0, stem.size()) != stem) continue;
        const std::string_view rest = name.substr(stem.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            digits = digits && c >= '0' && c <= '9';
            pid = pid * 10 + (c - '0');
        }
        for (char c : rest.substr(dash + 1))
            digits = digits && c >= '0' && c <= '9';
        if (!digits || rest.size() == dash + 1) continue;
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

std::optional<std::int32_t> parseInt(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i + 1 < s.size() && s[i] == '0' && lower(s[i + 1]) == 'x') {
        base = 16;
        i += 2;
    } else if (i < s.size() && (lower(s[i]) == 'x' || s[i] == '$')) {
        base = 16;
        ++i;
    }
    if (i == s.size()) return std::nullopt;
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = lower(s[i]);
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return std::nullopt;
        v = v * std::uint64_t(base) + std::uint64_t(d);
        if (v > limit) return std::nullopt;
    }
    return negative ? std::int32_t(-std::int64_t(v)) : std::int32_t(v);
}

Document::Document(std::string bytes) : bytes_(std::move(bytes)) {}

std::optional<std::string> Document::value(std::string_view section, std::string_view key) const {
    const Found f = find(bytes_, section, key);
    if (!f.keyAt) return std::nullopt;
    return std::string(
        unquote(trim(std::string_view(bytes_).substr(f.valueBegin, f.keyAt->end - f.valueBegin))));
}

void Document::set(std::string_view section, std::string_view key, std::string_view value) {
    const Found f = find(bytes_, section, key);
    if (f.keyAt) {
        bytes_.replace(f.valueBegin, f.keyAt->end - f.valueBegin, value);
        return;
    }
    const std::string eol = lineEnding(bytes_);
    const std::string line = std::string(key) + '=' + std::string(value) + eol;
    // A last line without a line feed gets one before anything follows it.
    auto endLastLine = [&] {
        if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += bytes_.back() == '\r' ? "\n" : eol;
    };
    if (!f.section) {
        endLastLine();
        bytes_ += '[' + std::string(section) + ']' + eol + line;
        return;
    }
    // After the section's last key line.
    if (!f.lastKey.ended) {
        endLastLine();
        bytes_ += line;
        return;
    }
    bytes_.insert(f.lastKey.next, line);
}

bool createFolders(const std::string& folder) {
    struct stat st;
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        const std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            // A parent may exist but be unreadable to list; only the last step decides.
            if (pos == std::string::npos) return false;
        }
    }
    if (::stat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;
    return S_ISDIR(st.st_mode);
}

bool replaceFile(const std::string& path, std::string_view bytes, const WriteFn& write) {
    // Write through a symbolic link, so the link stays a link.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        // A file without any write bit is read-only for everyone, root included.
        if ((old.st_mode & 0222) == 0) {
            errno = EACCES;
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) return false;
    }

    const std::string folder = folderOf(target);
    const std::string stem = "." + target.substr(target.rfind('/') + 1) + ".tmp";
    removeLeftovers(folder, stem);
    std::string tmp;
    int fd = -1;
    for (unsigned n = 0; fd < 0; ++n) {
        tmp = folder + "/" + stem + std::to_string(::getpid()) + '-' + std::to_string(n);
        // 0666 lets the umask decide a new file's permissions, as for any new file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    int error = 0;
    auto failed = [&] {
        if (!error) error = errno ? errno : EIO;
        return false;
    };
    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0 || failed();
        if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (ok && left > 0) {
        errno = 0;
        const ssize_t n = write ? write(fd, p, left) : ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            ok = failed();
            break;
        }
        p += n;
        left -= size_t(n);
    }
    ok = ok && (::fsync(fd) == 0 || failed());
    ok = (::close(fd) == 0 || failed()) && ok;
    ok = ok && (::rename(tmp.c_str(), target.c_str()) == 0 || failed());
    // The folder is not synced: until it reaches the disk a crash brings back the old file, which is
    // whole.
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = error;
    }
    return ok;
}

File::File(std::string path) : path_(std::move(path)) {
    // Never blocks: a FIFO opened without a writer would wait for one for ever.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            unreadable_ = true;
            problem_ = systemReason(errno);
        }
        return;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        unreadable_ = true;
        problem_ = systemReason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        unreadable_ = true;
        problem_ = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    } else if (std::size_t(st.st_size) > kMaxFileBytes) {
        unreadable_ = true;
        problem_ = tooLarge;
    }
    std::string bytes;
    char buf[8192];
    while (!unreadable_) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            unreadable_ = true;
            problem_ = systemReason(errno);
        }
        if (n <= 0) break;
        bytes.append(buf, size_t(n));
        if (bytes.size() > kMaxFileBytes) { // grew while being read
            unreadable_ = true;
            problem_ = tooLarge;
        }
    }
    ::close(fd);
    if (!unreadable_) doc_ = Document(std::move(bytes));
}

int File::readInt(std::string_view section, std::string_view key, int fallback) const {
    const auto v = doc_.value(section, key);
    if (!v) return fallback;
    return parseInt(*v).value_or(fallback);
}

bool File::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

std::string File::readString(std::string_view section, std::string_view key, std::string_view fallback,
                             std::size_t maxChars) const {
    std::string s = doc_.value(section, key).value_or(std::string(fallback));
    // Cut before the first byte of character number maxChars + 1, never inside a character.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (chars++ == maxChars) {
            s.resize(i);
            break;
        }
    }
    return s;
}

void File::setString(std::string_view section, std::string_view key, std::string_view value) {
    doc_.set(section, key, value);
}

void File::setInt(std::string_view section, std::string_view key, long long value) {
    setString(section, key, std::to_string(value));
}

void File::setBool(std::string_view section, std::string_view key, bool value) {
    setString(section, key, value ? "1" : "0");
}

bool File::save() {
    // A file that exists but cannot be read would lose its other lines.
    if (unreadable_) return false;
    if (!replaceFile(path_, doc_.bytes(), writeFn)) {
        problem_ = systemReason(errno);
        return false;
    }
    problem_.clear();
    return true;
}

bool File::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (unreadable_) return false;
    const Document before = doc_;
    setString(section, key, value);
    if (save()) return true;
    doc_ = before;
    return false;
}

bool File::writeInt(std::string_view section, std::string_view key, long long value) {
    return writeString(section, key, std::to_string(value));
}

bool File::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

} // namespace lx::profile
