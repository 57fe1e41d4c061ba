#pragma once
#include <QDateTime>
#include <QString>

namespace lx {

class Paths {
public:
    virtual ~Paths() = default;
    // The user's Documents folder without a trailing "/"; empty when it cannot be determined.
    virtual QString documentsFolder() = 0;
    // Local date and time with milliseconds.
    virtual QDateTime now() = 0;
};

} // namespace lx
