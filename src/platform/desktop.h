// Handing a file to the program that the desktop has for it.
#pragma once

#include <QString>

namespace varo {

/// What became of a file handed to the desktop.
enum class Opened {
    yes,
    /// The desktop has no program for this kind of file.
    no_program,
    /// The desktop's program for it could not be started, or ended at once with an error.
    failed,
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual Opened open_file(const QString& path) = 0;
};

} // namespace varo
