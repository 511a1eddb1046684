// The access levels, and the one that is in force.
#pragma once

#include <QObject>

namespace varo {

enum class AccessLevel { user = 1, owner = 2, operator_ = 3, technician = 4, manufacturer = 5 };

class Access : public QObject {
    Q_OBJECT

public:
    AccessLevel level() const { return level_; }

    /// For this run only; `options.accesslev` is what the next start takes.
    void set_level(AccessLevel level) {
        level_ = level;
        emit level_set();
    }

signals:
    void level_set();

private:
    AccessLevel level_ = AccessLevel::user;
};

} // namespace varo
