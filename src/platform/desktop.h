// Handing a file to the program that the desktop has for it.
#pragma once

#include <QString>

#include <functional>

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

    /// Hands the file over and says what became of it. Where the program was still running when that was said, and
    /// ends later with an error, `failed_later` is called then.
    virtual Opened open_file(const QString& path, std::function<void()> failed_later) = 0;
};

} // namespace varo
