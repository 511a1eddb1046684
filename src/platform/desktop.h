// Handing a file to the program that the desktop has for it.
#pragma once

#include <QString>

namespace varo {

class Desktop {
public:
    virtual ~Desktop() = default;

    /// False when the desktop has no program for this kind of file.
    virtual bool open_file(const QString& path) = 0;
};

} // namespace varo
