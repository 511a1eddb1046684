/*
 * Gives the fuzz targets one application object for the whole process, a temporary folder to
 * watch, and the abort that ends a failed check.
 */
#include "support/fuzz_input.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace varo::fuzz {

void start_qt() {
    // QCoreApplication keeps a reference to argc and uses argv later, so both must live as long as
    // it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication application(argc, argv);
}

Surroundings::Surroundings() {
    qputenv("TMPDIR", folder_.path().toLocal8Bit());
}

void Surroundings::settle() {
    settled_ = entries();
}

QStringList Surroundings::entries() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

} // namespace varo::fuzz
