// The text of the main window's status line, on which progress and the outcome of exchanges are told.
#pragma once

#include <QObject>
#include <QString>

namespace varo {

class StatusLine : public QObject {
    Q_OBJECT

public:
    /// Replaces the text; "CLEAR", in any letter case, empties the line.
    void disp_line(const QString& text) {
        caption_ = text.compare(u"CLEAR", Qt::CaseInsensitive) == 0 ? QString() : "     " + text;
        emit changed(caption_);
    }

    const QString& caption() const { return caption_; }

signals:
    void changed(const QString& caption);

private:
    QString caption_ = "Status";
};

} // namespace varo
