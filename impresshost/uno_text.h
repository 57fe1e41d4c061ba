#pragma once
// Text between Qt and UNO: both are UTF-16.
#include <QString>
#include <rtl/ustring.hxx>

namespace lx::impress {

using ::rtl::OUString;

inline OUString toUno(const QString& s) {
    return OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), sal_Int32(s.size()));
}
inline QString fromUno(const OUString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getStr()), s.getLength());
}

} // namespace lx::impress
