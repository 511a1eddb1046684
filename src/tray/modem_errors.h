// The modem's error replies in words.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace varo {

/// Reads every digit of the reply as one number. A number that has no text gives "Unknown Error Number " and the
/// whole reply.
QString CMS_ERROR(QByteArrayView reply);

} // namespace varo
