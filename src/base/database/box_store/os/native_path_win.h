#pragma once

#include <QDir>
#include <QString>
#include <string>

namespace box_store::win32 {

// A path as the Win32 calls take it: UTF-16 with backslashes. Box paths are joined with '/'
// onto a store home that has native separators; Win32 accepts both, but one kind keeps the
// paths in error texts and comparisons consistent.
inline std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

}  // namespace box_store::win32
