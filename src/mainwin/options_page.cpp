/*
 * Builds two alike folder groups, one for the dataset and one for the export, and keeps each path
 * in the options table. A place button resolves its path and checks the length before storing it,
 * while typed text is stored as soon as editing ends. Both ways meet in one setter that writes the
 * box and the table together, so there is no separate save step. The folder test works on the
 * stored path, not on the text in the box.
 */
#include "mainwin/options_page.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace varo {
std::optional<QString> place_path(Place place, const QString& sub_folder) {
    QString path;
    switch (place) {
    case Place::documents:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case Place::application_data:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case Place::common_application_data:
    case Place::common_documents: {
        // The sub-folder is handed to the lookup, so the path that comes back is complete and must
        // not have it appended again below.
        const std::optional<QString> shared = folder_for_all_users(
            place == Place::common_documents ? SharedPlace::documents : SharedPlace::application_data, sub_folder);
        if (!shared)
            return std::nullopt;
        return QDir::toNativeSeparators(*shared);
    }
    }
    // Reached only for the two places of the current user. With "D:/Docs" and "Varo2Data" this
    // gives D:\Docs\Varo2Data on Windows.
    return QDir::toNativeSeparators(path + '/' + sub_folder);
}

OptionsPage::OptionsPage(OptionsTable& options, Prompter& prompter)
    : options_(options), prompter_(prompter), data_(new QLineEdit), export_(new QLineEdit) {
    setObjectName("Page1");
    data_->setObjectName("Text1");
    export_->setObjectName("Text2");
    auto* column = new QVBoxLayout(this);
    // Called twice below, with true for the dataset group and false for the export group. The flag
    // picks the box, captions and object names here, and travels into the handlers to pick the
    // stored field.
    const auto folder_group = [&](bool data) {
        QLineEdit* box = data ? data_ : export_;
        // The path is kept as UTF-8 in a field of fixed width.
        take_only_what_fits(
            *box, [](const QString& path) { return path.toUtf8().size() <= Options::path_width; },
            QString("A path takes at most %1 bytes").arg(Options::path_width));
        // Qt sends editingFinished on Enter or when the box loses focus, so a half-typed path is
        // not stored on each key.
        connect(box, &QLineEdit::editingFinished, this, [this, data, box] { set_folder(data, box->text()); });
        auto* group = new QGroupBox(data ? "Dataset Folder" : "Excel Export Folder");
        auto* grid = new QGridLayout(group);
        QLabel* label = label_for(data ? "Path to Dataset Folder" : "Path to Excel Export Folder", box);
        label->setObjectName(data ? "Label1" : "Label2");
        grid->addWidget(label, 0, 0, 1, 5);
        grid->addWidget(box, 1, 0, 1, 5);
        const QString sub_folder = data ? "Varo2Data" : "Varo2Export";
        const std::tuple<QString, QString, Place> buttons[]{
            {data ? "My Documents " : "My Documents", data ? "Lbutt1" : "Lbutt4", Place::documents},
            {"My Application Data", data ? "Lbutt2" : "Lbutt8", Place::application_data},
            {"Common Application Data", data ? "Lbutt7" : "Lbutt5", Place::common_application_data},
            {data ? "Common  Documents " : "Common Documents", data ? "Lbutt9" : "Lbutt10", Place::common_documents}};
        int place = 0;
        for (const auto& [caption, name, where] : buttons)
            grid->addWidget(make_button(
                                caption, name,
                                [this, data, where, sub_folder] { choose_place(data, where, sub_folder); }, "folder"),
                            2, place++);
        // The loop leaves place at 4, so this button takes the fifth column. That is why the label
        // and the box above span five.
        grid->addWidget(make_button(
                            "Test Folder", data ? "Lbutt3" : "Lbutt6", [this, data] { test_folder(data); }, "zoom_in"),
                        2, place);
        column->addWidget(group);
    };
    folder_group(true);
    folder_group(false);
    auto* access = new QGroupBox("Access");
    auto* access_row = new QHBoxLayout(access);
    access_row->addWidget(make_button(
        "Set Access Level", "Command1", [this] { emit access_requested(); }, "key"));
    access_row->addStretch();
    column->addWidget(access);
    column->addStretch();
    activate();
}

void OptionsPage::activate() {
    data_->setText(options_.get().datapath);
    export_->setText(options_.get().exportpath);
}

// The length is counted in UTF-8 bytes, as for typed text: a path of 10 letters "é" counts as 20.
// A path that is too long, or a place that has none, leaves box and table untouched.
void OptionsPage::choose_place(bool data, Place place, const QString& sub_folder) {
    if (const std::optional<QString> path = place_path(place, sub_folder)) {
        if (path->toUtf8().size() <= Options::path_width)
            return set_folder(data, *path);
        return prompter_.tell({QString("The path %1\nis longer than the %2 bytes that the Options keep.\n\nThe path is "
                                       "left as it was.")
                                   .arg(*path)
                                   .arg(Options::path_width),
                               "Path too long", Icon::information});
    }
    // Only the two common places can come back without a path, so two wordings are enough here.
    prompter_.tell({QString("This computer has no %1 folder\nthat every user can write.\n\nThe path is left as it was.")
                        .arg(place == Place::common_documents ? "documents" : "application data"),
                    "No Common Folder", Icon::information});
}

// Setting the text from code does not send editingFinished, so this does not call itself again
// through the handler of the box.
void OptionsPage::set_folder(bool data, const QString& path) {
    (data ? data_ : export_)->setText(path);
    options_.update([&](Options& options) { (data ? options.datapath : options.exportpath) = path; });
}

// A folder that can be written ends the test at once. Otherwise the user is asked before anything
// is created, and a successful creation gives no further message.
void OptionsPage::test_folder(bool data) {
    const QString folder = (data ? options_.get().datapath : options_.get().exportpath).trimmed();
    if (is_folder_writeable(folder))
        return prompter_.tell({"The Folder Exists and Varo2 has write access to it", "Folder OK", Icon::information});
    if (!prompter_.ask({"The Folder " + folder + " does not exist\n\nWould you like to create this folder now ?",
                        "Folder does not exist",
                        Icon::question,
                        {},
                        Buttons::yes_no}))
        return;
    // An empty path must not reach mkpath; the short circuit in the next condition sees to that
    // and picks the other message. mkpath also creates missing parent folders.
    const bool valid = !folder.isEmpty();
    if (!valid || !QDir().mkpath(QDir::fromNativeSeparators(folder)))
        prompter_.tell({valid ? "The Folder " + folder + " could not be created\nThe New Folder has NOT been Created"
                              : "The Path Name is invalid\nThe New Folder has NOT been Created",
                        "Folder NOT Created", Icon::stop});
}

} // namespace varo
