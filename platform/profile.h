#pragma once
// INI ("profile") files read and written key by key. Section and key names match ignoring ASCII case;
// a write changes only the value of its key (or appends the key to the end of its section, creating
// the section and the file when missing), and every other byte of the file stays as it was. Each write
// replaces the file atomically, so an interrupted write never leaves a torn file.
// Plain C++ and POSIX on purpose: no Qt, so the reader can be fuzzed on its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace lx::profile {

// A 32-bit signed integer as profile values hold it: optional sign, then "0x", "x" or "$" (either case
// of x) for hexadecimal, else decimal; the whole text must be the number and fit in 32 signed bits.
std::optional<std::int32_t> parseInt(std::string_view text);

// The bytes of a profile file with its lines understood.
class Document {
public:
    explicit Document(std::string bytes = {});

    // The value of `key` in `section` with surrounding blanks and then one pair of matching enclosing
    // double or single quotes removed; nothing when the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's value in place, or appends "key=value" to the end of the section, or appends
    // the section with the key to the end of the document. New lines use the document's line ending.
    void set(std::string_view section, std::string_view key, std::string_view value);

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The system's write call; tests replace it to interrupt a write part-way.
using WriteFn = std::function<ssize_t(int fd, const void* data, size_t size)>;

// Replaces the file at `path` with `bytes`: a temporary file in the same folder, written, flushed to
// disk and renamed over the old one, keeping its permissions. A file that is read-only (no write bit,
// even for root) or not a regular file is refused. False, with errno saying why, nothing changed and
// no temporary file left, when refused. Temporary files that an interrupted earlier replace left
// behind (their process is gone) are removed first.
bool replaceFile(const std::string& path, std::string_view bytes, const WriteFn& write = {});

// Creates `folder` and any missing parents; true when it exists afterwards (else errno says why).
bool createFolders(const std::string& folder);

// A settings file is far below this; anything larger is not read, and so never overwritten.
inline constexpr std::size_t kMaxFileBytes = 4u << 20;

// One profile file, opened for one operation. Reads see the file as it was opened plus this object's
// own changes; save() writes them all to the file at once.
class File {
public:
    // Reads the file when it is a regular file of at most kMaxFileBytes. Anything else in its place
    // (a FIFO, a device, a folder, a larger file, one that cannot be read) is never read into memory
    // nor overwritten: it reads as empty and problem() says why. A missing file is fine.
    explicit File(std::string path);

    bool unreadable() const { return unreadable_; }
    // Why the file could not be read, or the last save failed: "it is not a regular file", "permission
    // denied"; empty when nothing failed.
    const std::string& problem() const { return problem_; }

    int readInt(std::string_view section, std::string_view key, int fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    // Up to `maxChars` characters (code points); an existing empty value reads as empty.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                           std::size_t maxChars = 2047) const;

    // Changes a key in memory only.
    void setString(std::string_view section, std::string_view key, std::string_view value);
    void setInt(std::string_view section, std::string_view key, long long value);
    void setBool(std::string_view section, std::string_view key, bool value);
    // Replaces the file once with the changes so far; false (problem() says why) when refused, and then
    // the file is as it was.
    bool save();

    // A change saved at once: false when the system refuses it.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, long long value);
    bool writeBool(std::string_view section, std::string_view key, bool value);

    WriteFn writeFn; // empty: the system's write

private:
    std::string path_;
    Document doc_;
    bool unreadable_ = false; // exists but could not be read: never overwritten
    std::string problem_;
};

} // namespace lx::profile
